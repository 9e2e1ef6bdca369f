#include "content/GamePlayPanels.h"

#include <tuple>

#include "content/PanelKit.h"
#include "menus/coldisable.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "ride/GameManager.h"

namespace content {
namespace {

using fw::Color;
using fw::ui::RectLayout;

const fw::Vec2 kWideButton{300, 96};
const fw::Vec2 kRowButton{240, 90};

fw::Text* Line(fw::Transform* parent, const char* name, RectLayout rect, const std::string& text, int size,
               fw::TextAlignment alignment = fw::TextAlignment::MiddleCenter) {
    return fw::ui::MakeText(parent, name, rect, text, size, alignment)->GetComponent<fw::Text>();
}

fw::GameObject* Picture(fw::Transform* parent, const char* name, RectLayout rect, const char* shape) {
    fw::GameObject* g = fw::ui::MakePanel(parent, name, rect, Color::White(), panels::Icon(shape));
    g->GetComponent<fw::Image>()->raycastTarget = false;
    return g;
}

/// "CAPTION  (coin) 1234" on one line of a box, at `y` from its top; returns the number.
fw::Text* CoinLine(fw::Transform* box, const char* name, const char* caption, float y) {
    Line(box, (std::string(name) + "Caption").c_str(), RectLayout::At({0.5f, 1}, {-150, y}, {260, 60}), caption, 36,
         fw::TextAlignment::MiddleRight);
    Picture(box, (std::string(name) + "Coin").c_str(), RectLayout::At({0.5f, 1}, {16, y - 5}, {50, 50}), "coin");
    return Line(box, name, RectLayout::At({0.5f, 1}, {170, y}, {240, 60}), "0", 44, fw::TextAlignment::MiddleLeft);
}

fw::GameObject* StartButton(fw::Transform* box, GameManager& game, const char* op, fw::Value arg) {
    return panels::LabelButton(box, "StartButton", RectLayout::At({0.5f, 0}, {0, 36}, kWideButton), &game, op,
                               std::move(arg), "START");
}

void BuildMissionPanel(fw::Transform* canvas, GameManager& game, const std::string& title) {
    fw::Transform* box = nullptr;
    fw::GameObject* panel = panels::DimmedBox(canvas, "MissionPanel", {760, 380}, title.c_str(), box);
    // Down a little, so the box and the countdown's place above it both have room.
    panel->transform().Find("Box")->gameObject().GetComponent<fw::RectTransform>()->anchoredPosition = {0, -80};
    game.objectiveText = Line(box, "ObjectiveText", RectLayout::At({0.5f, 1}, {0, -112}, {680, 110}),
                              "Finish first to win three stars.", 34);
    // The box goes the moment START is pressed: the countdown runs over the dimmed world, and
    // START cannot be pressed a second time into a second countdown.
    fw::GameObject* start = StartButton(box, game, "CountTextCoroutine", {});
    auto* hide = box->gameObject().AddComponent<coldisable>();
    start->GetComponent<fw::Button>()->onClick.push_back({hide, "Set1", {}});
    panel->SetActive(false);
    game.missionPanel = panel;
}

void BuildFreeRidePanel(fw::Transform* canvas, GameManager& game) {
    fw::Transform* box = nullptr;
    fw::GameObject* panel = panels::DimmedBox(canvas, "MissionPanelFreeMode", {760, 380}, "FREE RIDE", box);
    Line(box, "Body", RectLayout::At({0.5f, 1}, {0, -112}, {680, 110}),
         "Ride anywhere for 3:20. Grab coins and gifts, try every jump.", 34);
    StartButton(box, game, "StartGame", 0);
    panel->SetActive(false);
    game.missionPanelFreeMode = panel;
}

void BuildPausePanel(fw::Transform* canvas, GameManager& game) {
    fw::Transform* box = nullptr;
    fw::GameObject* panel = panels::DimmedBox(canvas, "PausePanel", {560, 500}, "PAUSED", box);
    float y = -130;
    for (auto [name, op, label] : {std::tuple{"ResumeButton", "Resume", "RESUME"},
                                   std::tuple{"RestartButton", "Restart", "RESTART"},
                                   std::tuple{"HomeButton", "Home", "MENU"}}) {
        fw::GameObject* b = panels::LabelButton(box, name, RectLayout::At({0.5f, 1}, {0, y}, {360, 96}), &game, op, {}, label);
        if (std::string(op) == "Home") b->GetComponent<fw::Image>()->color = panels::kButtonQuiet;  // the way out, quieter
        y -= 112;
    }
    panel->SetActive(false);
    game.pausePanel = panel;
}

void BuildCompletePanel(fw::Transform* canvas, GameManager& game) {
    fw::Transform* box = nullptr;
    fw::GameObject* panel = panels::DimmedBox(canvas, "MissionCompletePanel", {900, 640}, "LEVEL COMPLETE", box);
    // Three stars in a row under the title, each shown as the count reaches it.
    for (int i = 0; i < 3; ++i) {
        fw::GameObject* star = fw::ui::MakePanel(box, "Star" + std::to_string(i),
                                                 RectLayout::At({0.5f, 1}, {(i - 1) * 130.0f, -112}, {110, 110}),
                                                 Color::White(), game.starGray);
        auto* image = star->GetComponent<fw::Image>();
        image->raycastTarget = false;
        star->SetActive(false);
        game.stars.push_back(image);
    }
    // First place: a trophy with the words; otherwise what it takes to go on.
    fw::GameObject* first = fw::ui::MakeRect(box, "FirstPosAnim", RectLayout::At({0.5f, 1}, {0, -236}, {380, 70}));
    Picture(&first->transform(), "Trophy", RectLayout::At({0, 0.5f}, {0, 0}, {64, 64}), "trophy");
    Line(&first->transform(), "Text", RectLayout::Fill(74, 0, 0, 0), "1ST PLACE!", 48)->color = Color::Rgb(255, 214, 64);
    first->SetActive(false);
    game.firstPosAnim = first;
    fw::Text* notFirst = Line(box, "UnlockNextLevelText", RectLayout::At({0.5f, 1}, {0, -236}, {800, 70}),
                              "Finish first to unlock the next level", 32);
    notFirst->gameObject().SetActive(false);
    game.unlockNextLevelText = &notFirst->gameObject();

    game.levelCompleteRewardText = CoinLine(box, "LevelCompleteRewardText", "REWARD", -320);
    game.coinsTextGameComplete = CoinLine(box, "CoinsTextGameComplete", "BALANCE", -390);
    // The control that is not always offered in the middle, so the row stays balanced without it.
    const auto buttons = panels::ButtonRow(box, &game, {{"HomeButton", "Home", "MENU"},
                                                        {"NextButton", "Next", "NEXT"},
                                                        {"RestartButton", "Restart", "RESTART"}},
                                           kRowButton, 36, 36);
    buttons[0]->GetComponent<fw::Image>()->color = panels::kButtonQuiet;
    buttons[1]->GetComponent<fw::Button>()->focusFirst = true;  // the keys go on to the next level
    game.nextButton = buttons[1];
    panel->SetActive(false);
    game.missionCompletePanel = panel;
}

void BuildFailPanel(fw::Transform* canvas, GameManager& game) {
    fw::Transform* box = nullptr;
    fw::GameObject* panel = panels::DimmedBox(canvas, "MissionFailPanel", {900, 440}, "MISSION FAILED", box);
    // The level's fall-out reason; the free ride's time-out writes its own.
    fw::Text* reason = Line(box, "ReasonText", RectLayout::At({0.5f, 1}, {0, -118}, {800, 70}), "Out of lives", 44);
    reason->color = Color::Rgb(255, 120, 100);
    game.reasonText = reason;
    game.coinsTextGameover = CoinLine(box, "CoinsTextGameover", "BALANCE", -220);
    const auto buttons = panels::ButtonRow(box, &game, {{"HomeButton", "Home", "MENU"},
                                                        {"SkipLevelButton", "WatchVideoToSkipLevel", "SKIP LEVEL"},
                                                        {"RestartButton", "Restart", "RESTART"}},
                                           kRowButton, 36, 36);
    buttons[0]->GetComponent<fw::Image>()->color = panels::kButtonQuiet;
    buttons[2]->GetComponent<fw::Button>()->focusFirst = true;  // the keys try again
    game.skipLevelObj = buttons[1];
    panel->SetActive(false);
    game.missionFailPanel = panel;
}

/// The first ride's overlay: one hint page for each riding control, shown by the tutorial.
void BuildTutorial(fw::Transform* canvas, GameManager& game) {
    fw::GameObject* screen = fw::ui::MakePanel(canvas, "TutorialScreen", RectLayout::Fill(), panels::kDim);
    static const char* const kHints[] = {
        "Hold PEDAL to ride forward",  "Hold BRAKE to slow down",   "Hold LEFT to steer left",
        "Hold RIGHT to steer right",   "Tap BOOST for a burst of speed",
    };
    for (int i = 0; i < 5; ++i) {
        fw::GameObject* page = fw::ui::MakeRect(&screen->transform(), "TutorialPage" + std::to_string(i),
                                                RectLayout::At({0.5f, 0.5f}, {0, 60}, {760, 120}));
        Line(&page->transform(), "Text", RectLayout::Fill(), kHints[i], 44)->outline = true;
        page->SetActive(false);
        game.tutorialButtons.push_back(page);
    }
    screen->SetActive(false);
    game.tutorialScreen = screen;
}

}  // namespace

void BuildGamePlayPanels(GameManager& game, const std::string& title) {
    fw::GameObject* canvas = panels::ExpandedCanvas("GamePlayPanels", 20);
    fw::Transform* c = &canvas->transform();
    BuildTutorial(c, game);
    BuildMissionPanel(c, game, title);
    BuildFreeRidePanel(c, game);
    BuildPausePanel(c, game);
    BuildCompletePanel(c, game);
    BuildFailPanel(c, game);
    // The countdown over everything, above the start panel's box; empty until it counts.
    fw::Text* count = Line(c, "CountText", RectLayout::At({0.5f, 0.5f}, {0, 230}, {420, 200}), "", 160);
    count->outline = true;
    count->color = Color::Rgb(255, 214, 64);
    game.countText = count;
}

}  // namespace content
