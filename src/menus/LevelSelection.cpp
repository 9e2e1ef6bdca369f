#include "menus/LevelSelection.h"

#include <string>

#include "audio/ButtonClick.h"
#include "menus/MainMenu.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "progress/DatabaseManager.h"

using fw::PlayerPrefs;

namespace {

constexpr const char* kRideScene = "GamePlay";
constexpr int kTotalLevels = 20;     // the fixed total of the counter
constexpr int kFifthLevel = 4;       // reaching it makes achievement 4 claimable
constexpr int kFifteenthLevel = 14;  // reaching it makes achievement 6 claimable
constexpr float kScaleStep = 0.1f;   // scale added or taken per pop-in step
constexpr int kGrowSteps = 12;       // 0 up to 1.2
constexpr int kShrinkSteps = 4;      // back to 0.8
constexpr int kSettleSteps = 2;      // up to 1.0

void Show(const fw::Ref<fw::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// An achievement's goal is reached: claimable, unless its reward was paid already.
void MarkAvailable(int achievement) {
    const std::string name = "Achievement" + std::to_string(achievement);
    if (PlayerPrefs::GetInt(name + "Claimed", 0) == 0) PlayerPrefs::SetInt(name + "Available", 1);
}

}  // namespace

FW_REFLECT(LevelSelection) {
    d.Field("vehicleSelectionPanel", &LevelSelection::vehicleSelectionPanel);
    d.Field("loadingPanel", &LevelSelection::loadingPanel);
    d.Field("levelButtons", &LevelSelection::levelButtons);
    d.Field("levelsText", &LevelSelection::levelsText);
    d.Field("playButton", &LevelSelection::playButton);
    d.Field("tutorialScreen", &LevelSelection::tutorialScreen);
    d.Property(
        "wait", [](const LevelSelection& l) { return l.wait.seconds; },
        [](LevelSelection& l, float seconds) { l.wait.seconds = seconds; });
    d.Field("existingLevels", &LevelSelection::existingLevels);
    d.Op("CheckUnlockLevels", &LevelSelection::CheckUnlockLevels);
    d.Op("ButtonsAnim", &LevelSelection::StartButtonsAnim);
    d.Op("SelectLevel", &LevelSelection::SelectLevel);
    d.Op("Back", &LevelSelection::Back);
}

// The walkthrough points at one level: lifted out of the grid to the top of this screen, so it
// is drawn over the dimming and takes the press.
void LevelSelection::Awake() {
    if (!MainMenu::isTutorial) return;
    if (playButton) {
        if (auto* rect = playButton->gameObject().GetComponent<fw::RectTransform>())
            rect->SetParentKeepingPlace(&transform());
        else
            playButton->SetParent(&transform());
        playButton->SetAsLastSibling();
        playButton->gameObject().SetActive(true);
    }
    Show(tutorialScreen, true);
}

void LevelSelection::OnEnable() { CheckUnlockLevels(); }

void LevelSelection::CheckUnlockLevels() {
    DatabaseManager* store = DatabaseManager::instance.Get();
    const int a = store ? store->GetLevelsUnlocked() : 0;
    if (levelsText) levelsText->text = "Levels " + std::to_string(a + 1) + " / " + std::to_string(kTotalLevels);
    for (size_t j = 0; j < levelButtons.size(); ++j) {
        fw::Button* button = levelButtons[j].Get();
        if (!button) continue;
        const int level = static_cast<int>(j);
        const bool open = level <= a && level < existingLevels;
        button->interactable = open;
        if (fw::Transform* lock = button->transform().GetChild(0)) lock->gameObject().SetActive(!open);
    }
    StartButtonsAnim();
    if (a >= kFifthLevel) {
        MarkAvailable(4);
        if (a >= kFifteenthLevel) MarkAvailable(6);
    }
}

void LevelSelection::StartButtonsAnim() {
    // Two runs at once would fight over the scale.
    if (buttonsAnimRun) StopRoutine(buttonsAnimRun);
    buttonsAnimRun = StartRoutine(ButtonsAnim());
}

void LevelSelection::ApplyScale(float s) {
    for (const fw::Ref<fw::Button>& button : levelButtons)
        if (button) button->transform().SetLocalScale({s, s, s});
}

// The scale counts whole steps, so the run ends on 1 exactly and not on a sum of tenths.
fw::Routine LevelSelection::ButtonsAnim() {
    int steps = 0;
    co_await wait;
    for (int k = 0; k < kGrowSteps; ++k) {
        ApplyScale(static_cast<float>(++steps) * kScaleStep);
        co_await wait;
    }
    for (int k = 0; k < kShrinkSteps; ++k) {
        ApplyScale(static_cast<float>(--steps) * kScaleStep);
        co_await wait;
    }
    for (int k = 0; k < kSettleSteps; ++k) {
        if (k > 0) co_await wait;
        ApplyScale(static_cast<float>(++steps) * kScaleStep);
    }
}

void LevelSelection::SelectLevel(int i) {
    // A level the game does not have yet would start some other ride in its place.
    if (i < 0 || i >= existingLevels) {
        fw::log::Error("LevelSelection: there is no level {} to ride yet", i + 1);
        return;
    }
    if (!fw::scenes::Exists(kRideScene)) {
        fw::log::Error("LevelSelection: there is no scene called \"{}\" to ride in", kRideScene);
        return;
    }
    Show(loadingPanel, true);
    if (DatabaseManager* store = DatabaseManager::instance.Get()) store->SetCurrentLevel(i);
    fw::scenes::LoadAsync(kRideScene);
    PlayButtonClick();
}

void LevelSelection::Back() {
    Show(vehicleSelectionPanel, true);
    gameObject().SetActive(false);
    PlayButtonClick();
}
