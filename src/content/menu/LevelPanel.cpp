// The level screen of the menu, reached from the bicycle screen in level mode: the counter, a
// grid of the 20 level buttons with their locks, and the walkthrough's dimming over it.
#include <exception>
#include <string>

#include "content/DataFolder.h"
#include "content/LevelCatalog.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MenuPanels.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/VehicleSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::menu {
namespace {

using fw::ui::RectLayout;

constexpr int kColumns = 5;                   // 4 rows of 5
const fw::Vec2 kLevelButton{140.0f, 100.0f};  // canvas units
const fw::Vec2 kGap{24.0f, 20.0f};            // canvas units between two buttons
const fw::Vec2 kGridCentre{0.0f, -40.0f};     // canvas units from the screen's centre, under the title
constexpr float kRing = 12.0f;                // canvas units the walkthrough's ring stands out

// Only the levels the data folder lists can be ridden; a folder that cannot be read has none.
int ExistingLevels() {
    try {
        return static_cast<int>(LoadLevelCatalog(DataFolder()).levelsPrefabs.size());
    } catch (const std::exception& e) {
        fw::log::Error("The level screen finds no levels: {}", e.what());
        return 0;
    }
}

// Where level j sits, from the grid's centre, in reading order.
fw::Vec2 LevelPlace(int j) {
    const int rows = (kLevelCount + kColumns - 1) / kColumns;
    const float col = static_cast<float>(j % kColumns) - (kColumns - 1) * 0.5f;
    const float row = static_cast<float>(j / kColumns) - (rows - 1) * 0.5f;
    return {col * (kLevelButton.x + kGap.x), -row * (kLevelButton.y + kGap.y)};
}

// A numbered level button; its first child is the lock, shown while it is locked.
fw::GameObject* LevelButton(fw::Transform* grid, LevelSelection* selection, int j, bool exists) {
    const std::string number = std::to_string(j + 1);
    fw::GameObject* b = Button(grid, ("Level" + number).c_str(), RectLayout::At({0.5f, 0.5f}, LevelPlace(j), kLevelButton),
                               selection, "SelectLevel", j, number.c_str());
    fw::Transform* t = &b->transform();
    fw::Transform* label = t->Find("Label");
    label->GetComponent<fw::Text>()->fontSize = 48;
    fw::GameObject* lock = fw::ui::MakePanel(t, "Lock", RectLayout::At({1, 1}, {-6, -6}, {38, 38}), fw::Color::White(),
                                             SpriteOf("lock", "lock"));
    lock->GetComponent<fw::Image>()->raycastTarget = false;
    lock->transform().SetAsFirstSibling();
    if (!exists) {
        // The number moves up to make room for the word under it.
        fw::ui::Apply(*label->gameObject().GetComponent<fw::RectTransform>(), RectLayout::Fill(0, 24, 0, 0));
        fw::ui::MakeText(t, "Soon", RectLayout::At({0.5f, 0}, {0, 6}, {kLevelButton.x, 28}), "SOON", 22,
                         fw::TextAlignment::MiddleCenter, fw::Color::Black());
    }
    return b;
}

}  // namespace

void BuildLevelPanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* levels = fw::ui::MakePanel(canvas, "LevelSelectionPanel", RectLayout::Fill(), kBackdrop);
    fw::Transform* root = &levels->transform();
    auto* selection = levels->AddComponent<LevelSelection>();
    selection->vehicleSelectionPanel = menu.vehicleSelectionPanel;
    selection->existingLevels = ExistingLevels();

    // Title, counter and grid keep together in the middle however tall or wide the window is.
    fw::GameObject* content = fw::ui::MakeRect(root, "Content", RectLayout::At({0.5f, 0.5f}, {0, 0}, {1280, 720}));
    fw::Transform* c = &content->transform();
    fw::ui::MakeText(c, "Title", RectLayout::At({0.5f, 1}, {0, -25}, {900, 90}), "CHOOSE A LEVEL", 60);
    fw::GameObject* counter = fw::ui::MakeText(c, "LevelsText", RectLayout::At({0.5f, 1}, {0, -115}, {600, 50}),
                                               "Levels 1 / 20", 38);
    selection->levelsText = counter->GetComponent<fw::Text>();
    fw::GameObject* grid = fw::ui::MakeRect(c, "LevelGrid", RectLayout::At({0.5f, 0.5f}, kGridCentre, {1, 1}));
    for (int j = 0; j < kLevelCount; ++j) {
        fw::GameObject* b = LevelButton(&grid->transform(), selection, j, j < selection->existingLevels);
        selection->levelButtons.push_back(b->GetComponent<fw::Button>());
        if (j == 0) b->GetComponent<fw::Button>()->focusFirst = true;  // always open, the keys start there
    }
    Button(root, "BackButton", RectLayout::At({0, 0}, {40, 40}, {180, 90}), selection, "Back", {}, "BACK", kButtonQuiet);

    // The walkthrough dims everything but level 1, which the screen lifts above the dimming;
    // the ring stands where level 1 is.
    fw::GameObject* dim = fw::ui::MakePanel(root, "TutorialScreen", RectLayout::Fill(), kDim);
    const fw::Vec2 first = kGridCentre + LevelPlace(0);
    fw::GameObject* ring = fw::ui::MakePanel(&dim->transform(), "Highlight",
                                             RectLayout::At({0.5f, 0.5f}, first, kLevelButton + 2.0f * kRing), kHighlight);
    ring->GetComponent<fw::Image>()->raycastTarget = false;
    const float underGrid = kGridCentre.y + LevelPlace(kLevelCount - 1).y - kLevelButton.y * 0.5f - 36;
    fw::ui::MakeText(&dim->transform(), "Hint", RectLayout::At({0.5f, 0.5f}, {0, underGrid}, {700, 50}),
                     "TAP LEVEL 1 FOR YOUR FIRST RIDE", 32);
    dim->SetActive(false);
    selection->tutorialScreen = dim;
    selection->playButton = &selection->levelButtons.front()->transform();

    levels->SetActive(false);
    if (auto* vehicles = menu.vehicleSelectionPanel->GetComponent<VehicleSelection>())
        vehicles->levelSelectionPanel = levels;
}

}  // namespace content::menu
