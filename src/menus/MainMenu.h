#pragma once
// The controller of the menu scene: main panel, mode choice, the coin balance, the privacy
// prompt, the first-run walkthrough flag, the daily reward grants, the outside links, and the
// way into the settings and bicycle panels.
// A new one is made with every load of the menu.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/services/DailyRewards.h"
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
    void OnEnable() override;
    void OnDisable() override;

    /// Grants what the calendar's day `day` is worth; a day outside 1 to 7 grants nothing.
    void OnClaimPrizeDailyRewards(int day);
    /// What day `day` of the calendar is worth, in the player's words ("" outside 1 to 7).
    static const char* DailyPrizeLabel(int day);

    void Play();
    void BackFromModes();
    void SelectMode(int i);
    void EXIT();
    void OpenStore();
    void OpenSettings();
    void CloseSettings();
    void privacypolicyaccept();
    void RateUs();
    void MoreGame();
    void privacypolicybtn();
    void dailyreward();
    void CloseDailyReward();
    /// The balance in the corner, after coins were earned elsewhere (a panel over the menu).
    void ShowCoins();

private:
    static void Show(const fw::Ref<fw::GameObject>& panel, bool shown);
    static void ShowFirstChild(const fw::Ref<fw::Transform>& t);
    static void Click();

    fw::DailyRewards::ListenerId dailyListener = 0;  ///< the calendar listener while enabled, 0 when none
};
