#include "menus/MainMenu.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/DatabaseManager.h"

using fw::PlayerPrefs;

bool MainMenu::isTutorial = false;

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
}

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
    if (DatabaseManager::instance) DatabaseManager::instance->currentVehicle = 0;
    fw::Time::SetTimeScale(1.0f);  // a paused ride may have left it at 0
    Show(privacypolicy, PlayerPrefs::GetInt("PRIVACYPOLICEY", 0) != 1);
    if (coinsText && DatabaseManager::instance) coinsText->text = std::to_string(DatabaseManager::instance->GetCoins());
    fw::AudioListener::SetVolume(static_cast<float>(PlayerPrefs::GetInt("Sound", 1)));
    isTutorial = PlayerPrefs::GetInt("TutorialShowed", 0) == 0;
    if (isTutorial) {
        ShowFirstChild(playButton);
        if (playButton) playButton->SetAsLastSibling();
        Show(tutorialScreen, true);
        if (settingsButton) settingsButton->interactable = false;
        Show(coinsImage, true);
    }
}

void MainMenu::Play() {
    Show(modeSelectionPanel, true);
    Show(mainPanel, false);
    Click();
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

void MainMenu::dailyreward() { Show(dailyrewardp, true); }
