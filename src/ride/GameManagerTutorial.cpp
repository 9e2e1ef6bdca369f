// GameManager's first-ride tutorial: the walkthrough's page steps, closing it, and the stops at
// the course's tutorial volumes.
//
// The walkthrough runs over the standing bicycle once the ride has started: page 0 (pedal) to
// page 4 (boost), each page's control stepping to the next; the last one closes the tutorial,
// which frees the controls and lets the rivals go. Riding on, each tutorial volume freezes the
// ride and shows again the page of the control to use there, with that control highlighted.
// The page's control, or the highlighted control itself, lets the ride go on at time scale 1.
#include <array>

#include "audio/ButtonClick.h"
#include "menus/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Time.h"
#include "platform/paths/PathFollower.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "ride/CarTutorial.h"
#include "ride/GameManager.h"
#include "ride/LevelInfo.h"
#include "ride/RideHelpers.h"

namespace {

constexpr int kPages = 5;
constexpr int kStops = 4;  // tutorial volumes that teach; a later one only counts

void ShowControl(const fw::Ref<fw::Button>& control) {
    if (control) control->gameObject().SetActive(true);
}

}  // namespace

void GameManager::TutorialButton1Clicked() { TutorialPageStep(1); }
void GameManager::TutorialButton2Clicked() { TutorialPageStep(2); }
void GameManager::TutorialButton3Clicked() { TutorialPageStep(3); }
void GameManager::TutorialButton4Clicked() { TutorialPageStep(4); }
void GameManager::TutorialButton5Clicked() { TutorialPageStep(5); }

void GameManager::TutorialPageStep(int n) {
    const std::array<fw::Ref<fw::Button>*, kPages> shown = {&brakeButton, &leftButton, &rightButton, &nosButton,
                                                           &nosButton};
    ShowControl(*shown[n - 1]);
    auto page = [this](int i) -> fw::Ref<fw::GameObject> {
        return i < static_cast<int>(tutorialButtons.size()) ? tutorialButtons[i] : fw::Ref<fw::GameObject>{};
    };
    ride::SetShown(page(n - 1), false);
    if (n < kPages) {
        ride::SetShown(page(n), true);
    } else {
        ride::SetShown(tutorialScreen, false);
        fw::PlayerPrefs::SetInt("TutorialShowed", 1);
    }
    PlayButtonClick();
    EndTutorialStop();
}

void GameManager::CloseTutorial() {
    for (auto* control : {&raceButton, &brakeButton, &leftButton, &rightButton, &nosButton})
        if (*control) (*control)->interactable = true;
    ride::SetShown(tutorialScreen, false);
    fw::PlayerPrefs::SetInt("TutorialShowed", 1);
    MainMenu::isTutorial = false;
    if (levelInfo)
        for (auto& follower : levelInfo->aiPlayers)
            // Closed a second time (a skip during a stop), a rival under way must not go back to its start.
            if (follower && !follower->isFollowing()) follower->StartFollowing();
    EndTutorialStop();
}

void GameManager::TutorialVolumeEntered() {
    const int stop = tutorialCounter++;
    // The tables of highlights and pages end at the fourth stop: a fifth volume must not freeze
    // a ride that nothing would let go.
    if (stop >= kStops) return;
    const std::array<fw::Ref<fw::GameObject>*, kStops> highlights = {&brakeButtonTutorial, &rightButtonTutorial,
                                                                     &leftButtonTutorial, &nosButtonTutorial};
    fw::Time::SetTimeScale(0.0f);
    // Two stops close together: the first one's highlight goes with it.
    if (tutorialHint && tutorialHint != *highlights[stop]) tutorialHint->SetActive(false);
    tutorialHint = *highlights[stop];
    ride::SetShown(tutorialHint, true);
    // The page shows on the overlay; a page the walkthrough left open gives way to it.
    for (auto& page : tutorialButtons) ride::SetShown(page, false);
    ride::SetShown(tutorialScreen, true);
    if (stop + 1 < static_cast<int>(tutorialButtons.size())) ride::SetShown(tutorialButtons[stop + 1], true);
}

void GameManager::TutorialControlPressed(int control) {
    // Only while a stop points at this very control; the page on show is number tutorialCounter.
    if (!tutorialHint || control != tutorialCounter - 1) return;
    TutorialPageStep(tutorialCounter + 1);
}

void GameManager::SkipTutorialStops() {
    if (bicycleObj)
        if (auto* stops = bicycleObj->GetComponent<CarTutorial>()) fw::Destroy(stops);
    EndTutorialStop();
}

void GameManager::EndTutorialStop() {
    if (!tutorialHint) return;
    tutorialHint->SetActive(false);
    tutorialHint = nullptr;
    ride::SetShown(tutorialScreen, false);
    fw::Time::SetTimeScale(1.0f);
}
