/*
 * Sets the menu up from saved preferences, switches its panels on button presses, and turns
 * claimed calendar days into coins or owned bicycles. Awake reads the privacy, sound and
 * walkthrough settings; OnEnable and OnDisable bracket the time in which a calendar claim reaches
 * OnClaimPrizeDailyRewards. Grants go to DatabaseManager, after which ShowCoins copies a changed
 * balance to the screen. The bicycle screen depends on what is left behind here: the browsing
 * index at 0, the isTutorial flag and the mode stored by SelectMode.
 */
#include "menus/MainMenu.h"

#include "ads/AdsIds_Vexa.h"
#include "ads/PrimaryAds_Vexa.h"
#include "audio/SoundManager.h"
#include "menus/OutsideLinks.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/DatabaseManager.h"

using fw::PlayerPrefs;

// Worked out afresh by Awake from "TutorialShowed"; being static, it can be read by
// VehicleSelection::Awake without a reference to the menu.
bool MainMenu::isTutorial = false;

namespace {

constexpr int kVehicleFlags = 20;  // bicycles 0 to 19 have an owned flag
constexpr int kSixBicycles = 6;    // day 6 owns bicycles 0 to 5

enum class DailyUnlock { None, NextBicycle, SixBicycles };

struct DailyPrize {
    int coins;           // coins added
    DailyUnlock unlock;  // bicycles made owned
    const char* label;   // the calendar cell's prize label
};

// Indexed by day − 1, so the row order is the calendar order. The label is plain text beside the
// grant: a change to a row's coins or unlock needs the same change in its label.
constexpr DailyPrize kDailyPrizes[fw::DailyRewards::kDays] = {
    {1000, DailyUnlock::None, "1000 coins"},
    {0, DailyUnlock::NextBicycle, "A bicycle"},
    {10000, DailyUnlock::None, "10000 coins"},
    {20000, DailyUnlock::None, "20000 coins"},
    {40000, DailyUnlock::None, "40000 coins"},
    {0, DailyUnlock::SixBicycles, "6 bicycles"},
    {50000, DailyUnlock::None, "50000 coins"},
};

// Day 1 gives row 0 and day 7 gives row 6; 0 or 8 gives null, which both callers test before they
// use the row.
const DailyPrize* PrizeOf(int day) {
    if (day < 1 || day > fw::DailyRewards::kDays) return nullptr;
    return &kDailyPrizes[day - 1];
}

}  // namespace

FW_REFLECT(MainMenu) {
    d.Static("isTutorial", &MainMenu::isTutorial);
    d.Field("modeSelectionPanel", &MainMenu::modeSelectionPanel);
    d.Field("privacypolicy", &MainMenu::privacypolicy);
    d.Field("dailyrewardp", &MainMenu::dailyrewardp);
    d.Field("mainPanel", &MainMenu::mainPanel);
    d.Field("vehicleSelectionPanel", &MainMenu::vehicleSelectionPanel);
    d.Field("storePanel", &MainMenu::storePanel);
    d.Field("settingsPanel", &MainMenu::settingsPanel);
    d.Field("coinsText", &MainMenu::coinsText);
    d.Field("tutorialScreen", &MainMenu::tutorialScreen);
    d.Field("tutorialScreenModesPanel", &MainMenu::tutorialScreenModesPanel);
    d.Field("playButton", &MainMenu::playButton);
    d.Field("careerModeButton", &MainMenu::careerModeButton);
    d.Field("settingsButton", &MainMenu::settingsButton);
    d.Field("coinsImage", &MainMenu::coinsImage);
    d.Op("Play", &MainMenu::Play);
    d.Op("BackFromModes", &MainMenu::BackFromModes);
    d.Op("SelectMode", &MainMenu::SelectMode);
    d.Op("EXIT", &MainMenu::EXIT);
    d.Op("OpenStore", &MainMenu::OpenStore);
    d.Op("OpenSettings", &MainMenu::OpenSettings);
    d.Op("CloseSettings", &MainMenu::CloseSettings);
    d.Op("privacypolicyaccept", &MainMenu::privacypolicyaccept);
    d.Op("dailyreward", &MainMenu::dailyreward);
    d.Op("CloseDailyReward", &MainMenu::CloseDailyReward);
    d.Op("OnClaimPrizeDailyRewards", &MainMenu::OnClaimPrizeDailyRewards);
    d.Op("RateUs", &MainMenu::RateUs);
    d.Op("MoreGame", &MainMenu::MoreGame);
    d.Op("privacypolicybtn", &MainMenu::privacypolicybtn);
}

// An unassigned panel is passed over, so the button handlers need no null checks of their own.
void MainMenu::Show(const fw::Ref<fw::GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

void MainMenu::ShowFirstChild(const fw::Ref<fw::Transform>& t) {
    if (!t) return;
    if (fw::Transform* first = t->GetChild(0)) first->gameObject().SetActive(true);
}

void MainMenu::Click() {
    if (SoundManager::instance) SoundManager::instance->PlayOneShotClip(SoundManager::instance->buttonClickClip);
}

void MainMenu::Awake() {
    // VehicleSelection::Awake hides its Previous arrow on the assumption that browsing starts at
    // bicycle 0.
    if (DatabaseManager::instance) DatabaseManager::instance->currentVehicle = 0;
    PrimaryAds_Vexa::DestroyBanner();  // the banner belongs to rides
    AdsIds_Vexa::isAdsOn();
    fw::Time::SetTimeScale(1.0f);  // a paused ride may have left it at 0
    // A missing entry reads as 0, so the prompt returns with the menu until privacypolicyaccept
    // has stored 1.
    Show(privacypolicy, PlayerPrefs::GetInt("PRIVACYPOLICEY", 0) != 1);
    ShowCoins();
    // A missing entry counts as 1, full volume; a stored 0 mutes the listener.
    fw::AudioListener::SetVolume(static_cast<float>(PlayerPrefs::GetInt("Sound", 1)));
    isTutorial = PlayerPrefs::GetInt("TutorialShowed", 0) == 0;
    if (isTutorial) {
        ShowFirstChild(playButton);
        // Moving the button behind its siblings in order lifts it above the dimming; Play does the
        // same for careerModeButton.
        if (playButton) playButton->SetAsLastSibling();
        Show(tutorialScreen, true);
        if (settingsButton) settingsButton->interactable = false;
        Show(coinsImage, true);
    }
}

void MainMenu::ShowCoins() {
    if (coinsText && DatabaseManager::instance) coinsText->text = std::to_string(DatabaseManager::instance->GetCoins());
}

// Only while enabled: a menu that is gone (or hidden) must not grant a claim a second time.
void MainMenu::OnEnable() {
    // The callback holds a bare `this`, so OnDisable has to remove it before the menu goes. The
    // test for 0 stops a second registration, which would pay one claim twice.
    if (dailyListener == 0)
        dailyListener = fw::DailyRewards::Instance().AddListener([this](int day) { OnClaimPrizeDailyRewards(day); });
}

void MainMenu::OnDisable() {
    if (dailyListener != 0) fw::DailyRewards::Instance().RemoveListener(dailyListener);
    // Back to 0, or the next OnEnable would take the removed listener for a live one and register
    // nothing.
    dailyListener = 0;
}

const char* MainMenu::DailyPrizeLabel(int day) {
    const DailyPrize* prize = PrizeOf(day);
    return prize ? prize->label : "";
}

void MainMenu::OnClaimPrizeDailyRewards(int day) {
    const DailyPrize* prize = PrizeOf(day);
    DatabaseManager* store = DatabaseManager::instance.Get();
    if (!prize || !store) return;
    switch (prize->unlock) {
        case DailyUnlock::None: break;
        case DailyUnlock::NextBicycle:
            // Looks for the lowest flag still at 0: with 0 to 2 owned, bicycle 3 is granted. The
            // inner break leaves the loop after that one grant; with all 20 flags set, nothing is
            // granted.
            for (int i = 0; i < kVehicleFlags; ++i) {
                if (store->GetVehicleUnlocked(i) == 0) {
                    store->SetVehicleUnlocked(i);
                    break;
                }
            }
            break;
        case DailyUnlock::SixBicycles:
            // Sets all six flags whatever they were; bicycles already owned are not made up for
            // with later ones.
            for (int i = 0; i < kSixBicycles; ++i) store->SetVehicleUnlocked(i);
            break;
    }
    // Days 2 and 6 carry 0 coins, so they skip both the booking and the redraw of the balance.
    if (prize->coins > 0) {
        store->AddCoins(prize->coins);
        ShowCoins();
    }
}

void MainMenu::Play() {
    Show(modeSelectionPanel, true);
    Show(mainPanel, false);
    Click();
    // Second step of the walkthrough: the highlight moves on from Play to the career button, over
    // the dimming of the mode panel.
    if (isTutorial) {
        ShowFirstChild(careerModeButton);
        if (careerModeButton) careerModeButton->SetAsLastSibling();
        Show(tutorialScreenModesPanel, true);
    }
}

void MainMenu::BackFromModes() {
    Show(modeSelectionPanel, false);
    Show(mainPanel, true);
}

void MainMenu::SelectMode(int i) {
    Show(modeSelectionPanel, false);
    Show(vehicleSelectionPanel, true);
    // VehicleSelection::Continue reads this back: mode 0 goes straight to the ride, any other mode
    // goes to level selection.
    if (DatabaseManager::instance) DatabaseManager::instance->SetCurrentMode(i);
    Click();
}

void MainMenu::EXIT() {
    Click();
    fw::Application::Quit();
}

void MainMenu::OpenStore() {
    Show(storePanel, true);
    Click();
}

void MainMenu::OpenSettings() {
    Show(settingsPanel, true);
    Click();
}

void MainMenu::CloseSettings() {
    Show(settingsPanel, false);
    Click();
}

void MainMenu::privacypolicyaccept() {
    Click();
    PlayerPrefs::SetInt("PRIVACYPOLICEY", 1);
    Show(privacypolicy, false);
}

// The outside links: the opener's answer is not looked at, a link that fails just does nothing.
void MainMenu::RateUs() {
    Click();
    links::Open(links::StoreUrl(), "store");
}

void MainMenu::MoreGame() {
    Click();
    // Without a progress store the link is empty, which links::Open answers with a log line
    // instead of a page.
    links::Open(DatabaseManager::instance ? DatabaseManager::instance->moreGamesURL : std::string(), "more games");
}

void MainMenu::privacypolicybtn() {
    Click();
    links::Open(DatabaseManager::instance ? DatabaseManager::instance->privacyPolicyURL : std::string(), "privacy policy");
}

void MainMenu::dailyreward() { Show(dailyrewardp, true); }

void MainMenu::CloseDailyReward() {
    Show(dailyrewardp, false);
    Click();
}
