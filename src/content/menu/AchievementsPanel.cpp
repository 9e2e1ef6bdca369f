// The achievements: a button on the main panel with the badge, and the list of the six goals
// with their rewards over the menu.
//
// The manager sits on the main panel's button, not on the list: it refreshes whenever it is
// enabled, and so the badge is right each time the main panel shows, before the list was ever
// opened. The list only changes by a claim made in it, which updates its own entry.
#include <array>
#include <string>

#include "content/menu/MenuKit.h"
#include "content/menu/MenuPanels.h"
#include "menus/AchievementsManager.h"
#include "menus/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content::menu {

using fw::Color;
using fw::ui::RectLayout;

namespace {

struct Goal {
    const char* title;  // the goal in the player's words
    int reward;         // coins
};

// Achievement numbers 1 to 6 (0 has no goal); rewards grow with the effort a goal takes.
constexpr std::array<Goal, 6> kGoals = {{
    {"Ride for 10 minutes in all", 1000},
    {"Unlock the third bicycle with a video", 1500},
    {"Ride for 20 minutes in all", 2500},
    {"Open level 5", 3000},
    {"Earn 50000 coins from level rewards", 10000},
    {"Open level 15", 15000},
}};

const Color kRow = Color::Rgb(255, 255, 255, 22);
const Color kOpaquePanel = Color::Rgb(18, 40, 70);  // kPanel, so the menu does not show between the rows
const Color kClaimed = Color::Rgb(60, 170, 90);
const Color kBadge = Color::Rgb(225, 50, 50);

constexpr float kRowHeight = 80.0f;  // canvas units
constexpr float kRowGap = 8.0f;
constexpr float kFirstRowTop = -108.0f;

Achievements BuildEntry(fw::Transform* box, int number, const Goal& goal, AchievementsManager& manager) {
    const float top = kFirstRowTop - static_cast<float>(number - 1) * (kRowHeight + kRowGap);
    fw::GameObject* row = fw::ui::MakePanel(box, "Entry" + std::to_string(number),
                                            RectLayout::At({0.5f, 1}, {0, top}, {960, kRowHeight}), kRow);
    fw::Transform* r = &row->transform();
    fw::GameObject* disc = fw::ui::MakePanel(r, "Number", RectLayout::At({0, 0.5f}, {14, 0}, {58, 58}), kButtonQuiet,
                                             SpriteOf("circle", "circle"));
    fw::ui::MakeText(&disc->transform(), "Label", RectLayout::Fill(), std::to_string(number), 32);
    fw::ui::MakeText(r, "Title", RectLayout::At({0, 0.5f}, {90, 0}, {500, 70}), goal.title, 28,
                     fw::TextAlignment::MiddleLeft);
    fw::ui::MakePanel(r, "CoinIcon", RectLayout::At({1, 0.5f}, {-330, 0}, {40, 40}), Color::White(),
                      SpriteOf("coin", "coin"));
    fw::ui::MakeText(r, "Reward", RectLayout::At({1, 0.5f}, {-200, 0}, {124, 60}), std::to_string(goal.reward), 32,
                     fw::TextAlignment::MiddleLeft);

    fw::GameObject* claim = Button(r, "ClaimButton", RectLayout::At({1, 0.5f}, {-14, 0}, {170, 62}), &manager,
                                   "ClaimAchievement", number, "CLAIM");
    claim->SetActive(false);
    fw::GameObject* claimed =
        fw::ui::MakePanel(r, "ClaimedImage", RectLayout::At({1, 0.5f}, {-14, 0}, {170, 62}), kClaimed);
    fw::ui::MakeText(&claimed->transform(), "Label", RectLayout::Fill(), "CLAIMED", 28);
    claimed->SetActive(false);

    Achievements entry;
    entry.claimButton = claim;
    entry.claimedImage = claimed;
    entry.reward = goal.reward;
    return entry;
}

}  // namespace

void BuildAchievementsPanel(fw::Transform* canvas, MainMenu& menu) {
    // The button, under the walkthrough's dimming like the other buttons it should not lead to.
    fw::Transform* main = &menu.mainPanel->transform();
    fw::GameObject* holder =
        fw::ui::MakeRect(main, "Achievements", RectLayout::At({0.5f, 0.5f}, {-160, -155}, {300, 90}));
    if (menu.tutorialScreen) holder->transform().SetSiblingIndex(menu.tutorialScreen->transform().GetSiblingIndex());
    auto* manager = holder->AddComponent<AchievementsManager>();
    Button(&holder->transform(), "AchievementsButton", RectLayout::Fill(), manager, "OpenPanel", {}, "ACHIEVEMENTS",
           kButtonQuiet);
    fw::GameObject* badge =
        fw::ui::MakePanel(&holder->transform(), "Notification", RectLayout::At({1, 1}, {16, 16}, {44, 44}), kBadge,
                          SpriteOf("circle", "circle"));
    badge->GetComponent<fw::Image>()->raycastTarget = false;
    fw::ui::MakeText(&badge->transform(), "Label", RectLayout::Fill(), "!", 30);
    badge->SetActive(false);

    fw::GameObject* dim = fw::ui::MakePanel(canvas, "AchievementsPanel", RectLayout::Fill(), kDim);
    fw::GameObject* box =
        fw::ui::MakePanel(&dim->transform(), "Box", RectLayout::At({0.5f, 0.5f}, {0, 0}, {1000, 650}), kOpaquePanel);
    fw::Transform* b = &box->transform();
    fw::ui::MakeText(b, "Title", RectLayout::At({0.5f, 1}, {0, -24}, {600, 70}), "ACHIEVEMENTS", 52);
    Button(b, "CloseButton", RectLayout::At({1, 1}, {-16, -16}, {70, 70}), manager, "ClosePanel", {}, "X",
           kButtonQuiet);

    manager->achievements.resize(kGoals.size() + 1);  // index 0 has no goal and no entry
    for (size_t k = 0; k < kGoals.size(); ++k)
        manager->achievements[k + 1] = BuildEntry(b, static_cast<int>(k + 1), kGoals[k], *manager);
    manager->notification = badge;
    manager->panel = dim;
    dim->SetActive(false);
}

}  // namespace content::menu
