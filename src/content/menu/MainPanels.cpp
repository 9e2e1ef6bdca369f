// The main panel with its title, coin balance and buttons, the mode panel, the daily calendar
// and the privacy prompt.
#include "content/menu/MenuKit.h"
#include "content/menu/MenuPanels.h"
#include "menus/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/DailyCalendarPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content::menu {

using fw::Color;
using fw::ui::RectLayout;

// Creation order sets the layering here: what is made before the dimming lies under it, what is
// made after lies over it. The pointers are stored in the menu at the end, and the achievements
// builder reads mainPanel and tutorialScreen from there, so it has to run after this one.
void BuildMainPanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* main = fw::ui::MakePanel(canvas, "MainPanel", RectLayout::Fill(), kBackdropSeeThrough);
    fw::Transform* t = &main->transform();
    // Below the coin balance in the top corner, so a long balance never runs into it.
    fw::ui::MakeText(t, "Title", RectLayout::At({0.5f, 1}, {0, -110}, {700, 140}), "FREEWHEEL", 96)
        ->GetComponent<fw::Text>()->outline = true;
    fw::GameObject* coins = fw::ui::MakePanel(t, "CoinsImage", RectLayout::At({1, 1}, {-300, -40}, {56, 56}), Color::White(),
                                              SpriteOf("coin", "coin"));
    // The icon starts hidden while the balance text beside it starts visible, showing 0.
    coins->SetActive(false);
    fw::GameObject* coinsText = fw::ui::MakeText(t, "CoinsText", RectLayout::At({1, 1}, {-40, -40}, {240, 56}), "0", 40,
                                                 fw::TextAlignment::MiddleRight);
    // The outside links in a row along the bottom, between SETTINGS and EXIT; made before the
    // walkthrough's dimming so it covers them.
    Button(t, "RateButton", RectLayout::At({0.5f, 0}, {-230, 40}, {210, 90}), &menu, "RateUs", {}, "RATE", kButtonQuiet);
    // The three links are 210 wide with 230 between their centres, which leaves a gap of 20; a
    // wider button needs a wider step.
    Button(t, "MoreGamesButton", RectLayout::At({0.5f, 0}, {0, 40}, {210, 90}), &menu, "MoreGame", {}, "MORE GAMES",
           kButtonQuiet);
    Button(t, "PrivacyButton", RectLayout::At({0.5f, 0}, {230, 40}, {210, 90}), &menu, "privacypolicybtn", {}, "PRIVACY",
           kButtonQuiet);
    // Shares its row with the achievements button, which another builder places at x = -160. Their
    // centres are 320 apart and both are 300 wide, so 20 units stay free between them.
    Button(t, "DailyRewardButton", RectLayout::At({0.5f, 0.5f}, {160, -155}, {300, 90}), &menu, "dailyreward", {}, "DAILY REWARD");
    // Play, Settings and Exit are made after this, so they are drawn above the dimming from the
    // start; the buttons made earlier are covered while it shows.
    fw::GameObject* tutorial = fw::ui::MakePanel(t, "TutorialScreen", RectLayout::Fill(), kDim);
    tutorial->SetActive(false);
    fw::GameObject* play = Button(t, "PlayButton", RectLayout::At({0.5f, 0.5f}, {0, -20}, {360, 120}), &menu, "Play", {}, "PLAY");
    AddHighlight(play);
    play->GetComponent<fw::Button>()->focusFirst = true;  // the keys start where a new player does
    fw::GameObject* settings = Button(t, "SettingsButton", RectLayout::At({0, 0}, {40, 40}, {220, 90}), &menu,
                                      "OpenSettings", {}, "SETTINGS", kButtonQuiet);
    Button(t, "ExitButton", RectLayout::At({1, 0}, {-40, 40}, {180, 90}), &menu, "EXIT", {}, "EXIT", kButtonQuiet);

    menu.mainPanel = main;
    menu.coinsImage = coins;
    menu.coinsText = coinsText->GetComponent<fw::Text>();
    menu.coinsText->outline = true;  // over the 3D backdrop
    menu.tutorialScreen = tutorial;
    // The transform is kept rather than the button component, as with the career button in the
    // mode panel.
    menu.playButton = &play->transform();
    menu.settingsButton = settings->GetComponent<fw::Button>();
}

// Builds the screen hidden and hands the menu the panel, its dimming and the highlighted career
// button. The two mode buttons are 400 wide with centres 460 apart, so they stand 60 apart, evenly
// about the middle.
void BuildModePanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* modes = fw::ui::MakePanel(canvas, "ModeSelectionPanel", RectLayout::Fill(), kBackdropSeeThrough);
    fw::Transform* t = &modes->transform();
    fw::ui::MakeText(t, "Title", RectLayout::At({0.5f, 1}, {0, -60}, {900, 100}), "CHOOSE A MODE", 64)
        ->GetComponent<fw::Text>()->outline = true;
    fw::GameObject* dim = fw::ui::MakePanel(t, "TutorialScreenModesPanel", RectLayout::Fill(), kDim);
    dim->SetActive(false);
    // The number after the handler's name is the argument it receives: 0 for free ride, 1 for
    // levels. Swapping the numbers would swap the modes behind the labels.
    Button(t, "FreeRideButton", RectLayout::At({0.5f, 0.5f}, {-230, -10}, {400, 200}), &menu, "SelectMode", 0, "FREE RIDE")
        ->GetComponent<fw::Button>()
        ->focusFirst = true;
    fw::GameObject* career = Button(t, "CareerModeButton", RectLayout::At({0.5f, 0.5f}, {230, -10}, {400, 200}), &menu,
                                    "SelectMode", 1, "LEVELS");
    AddHighlight(career);
    Button(t, "BackButton", RectLayout::At({0, 0}, {40, 40}, {180, 90}), &menu, "BackFromModes", {}, "BACK", kButtonQuiet);
    modes->SetActive(false);

    menu.modeSelectionPanel = modes;
    menu.tutorialScreenModesPanel = dim;
    menu.careerModeButton = &career->transform();
}

// The holder is a bare rectangle with no picture of its own; the calendar is built inside it from
// texts that must be filled in first.
void BuildDailyRewardPanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* holder = fw::ui::MakeRect(canvas, "DailyRewardPanel", RectLayout::Fill());
    fw::ui::DailyCalendarTexts texts;
    texts.title = "DAILY REWARD";
    // Days count from 1 but the arrays from 0, so day 1 goes into slot 0 and the last day into
    // slot kDays - 1. The prize wording is asked of MainMenu, which keeps the amounts out of this
    // builder.
    for (int day = 1; day <= fw::DailyRewards::kDays; ++day) {
        texts.days[static_cast<size_t>(day - 1)] = "Day " + std::to_string(day);
        texts.prizes[static_cast<size_t>(day - 1)] = MainMenu::DailyPrizeLabel(day);
    }
    texts.claimLabel = "CLAIM";
    texts.doneLabel = "CLAIMED";
    fw::ui::DailyCalendarPanel::Build(&holder->transform(), texts);
    // Made after the calendar so that it lies over it and can be pressed.
    Button(&holder->transform(), "CloseButton", RectLayout::At({1, 1}, {-30, -30}, {80, 80}), &menu, "CloseDailyReward", {},
           "X", kButtonQuiet);
    holder->SetActive(false);
    // The menu keeps the holder, so switching that one object shows or hides the calendar and its
    // close button together.
    menu.dailyrewardp = holder;
}

// Unlike the mode and daily reward panels, this one is not hidden at the end.
void BuildPrivacyPrompt(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* dim = fw::ui::MakePanel(canvas, "PrivacyPolicy", RectLayout::Fill(), kDim);
    fw::GameObject* box = fw::ui::MakePanel(&dim->transform(), "Box", RectLayout::At({0.5f, 0.5f}, {0, 0}, {820, 420}), kPanel);
    fw::Transform* t = &box->transform();
    fw::ui::MakeText(t, "Title", RectLayout::At({0.5f, 1}, {0, -30}, {700, 70}), "PRIVACY", 52);
    fw::ui::MakeText(t, "Body", RectLayout::At({0.5f, 0.5f}, {0, 10}, {720, 160}),
                     "We keep your progress on this device. Read our privacy policy before you ride.", 28);
    Button(t, "AcceptButton", RectLayout::At({0.5f, 0}, {0, 40}, {300, 90}), &menu, "privacypolicyaccept", {}, "ACCEPT");
    // The full-screen dimming is stored, not the box: the box is its child, so hiding the dimming
    // removes the whole prompt.
    menu.privacypolicy = dim;
}

}  // namespace content::menu
