#pragma once
// The controller of the menu scene: main panel, mode choice, the coin balance, the privacy
// prompt, the first-run walkthrough flag, and the way into the settings and bicycle panels.
// A new one is made with every load of the menu.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class MainMenu : public fw::Behaviour {
    FW_COMPONENT(MainMenu, fw::Behaviour)

    fw::Ref<fw::GameObject> modeSelectionPanel;
    fw::Ref<fw::GameObject> privacypolicy;
    fw::Ref<fw::GameObject> dailyrewardp;
    fw::Ref<fw::GameObject> mainPanel;
    fw::Ref<fw::GameObject> vehicleSelectionPanel;
    fw::Ref<fw::GameObject> storePanel;
    fw::Ref<fw::GameObject> settingsPanel;
    fw::Ref<fw::Text> coinsText;
    fw::Ref<fw::GameObject> tutorialScreen;
    fw::Ref<fw::GameObject> tutorialScreenModesPanel;
    fw::Ref<fw::Transform> playButton;
    fw::Ref<fw::Transform> careerModeButton;
    fw::Ref<fw::Button> settingsButton;
    fw::Ref<fw::GameObject> coinsImage;

    static bool isTutorial;  ///< true while the first-run walkthrough runs

    void Awake() override;

    void Play();
    void BackFromModes();
    void SelectMode(int i);
    void EXIT();
    void OpenStore();
    void OpenSettings();
    void CloseSettings();
    void privacypolicyaccept();
    void dailyreward();

private:
    static void Show(const fw::Ref<fw::GameObject>& panel, bool shown);
    static void ShowFirstChild(const fw::Ref<fw::Transform>& t);
    static void Click();
};
