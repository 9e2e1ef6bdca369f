// The "menu" scene: the long-lived controllers, the main menu with its mode panel, the bicycle
// and level screens as far as they go, the daily-reward calendar, the privacy prompt and the
// settings panel, laid out for a phone held sideways (1280 x 720).
#include "audio/Settings.h"
#include "content/Controllers.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/VehicleSelection.h"
#include "platform/core/Asset.h"
#include "platform/core/Scene.h"
#include "platform/input/ControlBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DailyCalendarPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"

namespace content {
namespace {

using fw::Color;
using fw::Vec2;
using fw::ui::RectLayout;

const Color kBackdrop = Color::Rgb(28, 110, 170);
const Color kPanel = Color::Rgb(18, 40, 70, 235);
const Color kDim = Color::Rgb(0, 0, 0, 170);
const Color kButton = Color::Rgb(255, 176, 32);
const Color kButtonQuiet = Color::Rgb(60, 150, 220);
const Color kHighlight = Color::Rgb(255, 255, 255, 90);

fw::Sprite* SpriteOf(const char* name, const char* shape) { return fw::Assets::GetOrCreate<fw::Sprite>(name, shape); }

fw::GameObject* Button(fw::Transform* parent, const char* name, RectLayout rect, fw::Behaviour* target,
                       const char* op, fw::Value arg, const char* label, Color color = kButton) {
    fw::GameObject* b = fw::ui::MakeButton(parent, name, rect, target, op, std::move(arg), label);
    if (auto* img = b->GetComponent<fw::Image>()) img->color = color;
    return b;
}

/// A faint ring shown on a button while the walkthrough points at it (its first child).
void AddHighlight(fw::GameObject* button) {
    fw::GameObject* ring = fw::ui::MakePanel(&button->transform(), "Highlight", RectLayout::Fill(-10, -10, -10, -10), kHighlight);
    ring->GetComponent<fw::Image>()->raycastTarget = false;
    ring->transform().SetAsFirstSibling();
    ring->SetActive(false);
}

void BuildMainPanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* main = fw::ui::MakePanel(canvas, "MainPanel", RectLayout::Fill(), kBackdrop);
    fw::Transform* t = &main->transform();
    // Below the coin balance in the top corner, so a long balance never runs into it.
    fw::ui::MakeText(t, "Title", RectLayout::At({0.5f, 1}, {0, -110}, {700, 140}), "FREEWHEEL", 96);
    fw::GameObject* coins = fw::ui::MakePanel(t, "CoinsImage", RectLayout::At({1, 1}, {-300, -40}, {56, 56}), Color::White(),
                                              SpriteOf("coin", "coin"));
    coins->SetActive(false);
    fw::GameObject* coinsText = fw::ui::MakeText(t, "CoinsText", RectLayout::At({1, 1}, {-40, -40}, {240, 56}), "0", 40,
                                                 fw::TextAlignment::MiddleRight);
    // The outside links in a row along the bottom, between SETTINGS and EXIT; made before the
    // walkthrough's dimming so it covers them.
    Button(t, "RateButton", RectLayout::At({0.5f, 0}, {-230, 40}, {210, 90}), &menu, "RateUs", {}, "RATE", kButtonQuiet);
    Button(t, "MoreGamesButton", RectLayout::At({0.5f, 0}, {0, 40}, {210, 90}), &menu, "MoreGame", {}, "MORE GAMES",
           kButtonQuiet);
    Button(t, "PrivacyButton", RectLayout::At({0.5f, 0}, {230, 40}, {210, 90}), &menu, "privacypolicybtn", {}, "PRIVACY",
           kButtonQuiet);
    Button(t, "DailyRewardButton", RectLayout::At({0.5f, 0.5f}, {0, -155}, {300, 90}), &menu, "dailyreward", {}, "DAILY REWARD");
    fw::GameObject* tutorial = fw::ui::MakePanel(t, "TutorialScreen", RectLayout::Fill(), kDim);
    tutorial->SetActive(false);
    fw::GameObject* play = Button(t, "PlayButton", RectLayout::At({0.5f, 0.5f}, {0, -20}, {360, 120}), &menu, "Play", {}, "PLAY");
    AddHighlight(play);
    fw::GameObject* settings = Button(t, "SettingsButton", RectLayout::At({0, 0}, {40, 40}, {220, 90}), &menu,
                                      "OpenSettings", {}, "SETTINGS", kButtonQuiet);
    Button(t, "ExitButton", RectLayout::At({1, 0}, {-40, 40}, {180, 90}), &menu, "EXIT", {}, "EXIT", kButtonQuiet);

    menu.mainPanel = main;
    menu.coinsImage = coins;
    menu.coinsText = coinsText->GetComponent<fw::Text>();
    menu.tutorialScreen = tutorial;
    menu.playButton = &play->transform();
    menu.settingsButton = settings->GetComponent<fw::Button>();
}

void BuildModePanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* modes = fw::ui::MakePanel(canvas, "ModeSelectionPanel", RectLayout::Fill(), kBackdrop);
    fw::Transform* t = &modes->transform();
    fw::ui::MakeText(t, "Title", RectLayout::At({0.5f, 1}, {0, -60}, {900, 100}), "CHOOSE A MODE", 64);
    fw::GameObject* dim = fw::ui::MakePanel(t, "TutorialScreenModesPanel", RectLayout::Fill(), kDim);
    dim->SetActive(false);
    Button(t, "FreeRideButton", RectLayout::At({0.5f, 0.5f}, {-230, -10}, {400, 200}), &menu, "SelectMode", 0, "FREE RIDE");
    fw::GameObject* career = Button(t, "CareerModeButton", RectLayout::At({0.5f, 0.5f}, {230, -10}, {400, 200}), &menu,
                                    "SelectMode", 1, "LEVELS");
    AddHighlight(career);
    Button(t, "BackButton", RectLayout::At({0, 0}, {40, 40}, {180, 90}), &menu, "BackFromModes", {}, "BACK", kButtonQuiet);
    modes->SetActive(false);

    menu.modeSelectionPanel = modes;
    menu.tutorialScreenModesPanel = dim;
    menu.careerModeButton = &career->transform();
}

/// A full-screen panel with a title and a line of text, hidden until its screen is shown.
fw::GameObject* Page(fw::Transform* canvas, const char* name, const char* title, const char* body) {
    fw::GameObject* panel = fw::ui::MakePanel(canvas, name, RectLayout::Fill(), kBackdrop);
    fw::Transform* t = &panel->transform();
    fw::ui::MakeText(t, "Title", RectLayout::At({0.5f, 1}, {0, -60}, {900, 100}), title, 64);
    fw::ui::MakeText(t, "Body", RectLayout::At({0.5f, 0.5f}, {0, 20}, {900, 160}), body, 36);
    panel->SetActive(false);
    return panel;
}

void BuildVehiclePanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* vehicles = Page(canvas, "VehicleSelectionPanel", "CHOOSE YOUR BICYCLE",
                                      "The bicycle shop opens soon. Your first bicycle is ready to ride.");
    auto* selection = vehicles->AddComponent<VehicleSelection>();
    selection->modeSelectionPanel = menu.modeSelectionPanel;
    fw::Transform* t = &vehicles->transform();
    Button(t, "BackButton", RectLayout::At({0, 0}, {40, 40}, {180, 90}), selection, "Back", {}, "BACK", kButtonQuiet);
    Button(t, "DriveButton", RectLayout::At({1, 0}, {-40, 40}, {260, 110}), selection, "Continue", {}, "DRIVE");
    menu.vehicleSelectionPanel = vehicles;

    fw::GameObject* levels = Page(canvas, "LevelSelectionPanel", "CHOOSE A LEVEL",
                                    "The level list opens soon. Go back and pick FREE RIDE to ride the park.");
    auto* levelSelection = levels->AddComponent<LevelSelection>();
    levelSelection->vehicleSelectionPanel = vehicles;
    Button(&levels->transform(), "BackButton", RectLayout::At({0, 0}, {40, 40}, {180, 90}), levelSelection, "Back", {},
           "BACK", kButtonQuiet);
    selection->levelSelectionPanel = levels;

    fw::GameObject* loading = fw::ui::MakePanel(canvas, "LoadingPanel", RectLayout::Fill(), kBackdrop);
    fw::ui::MakeText(&loading->transform(), "LoadingText", RectLayout::At({0.5f, 0.5f}, {0, 0}, {600, 100}), "LOADING...",
                     56);
    loading->SetActive(false);
    selection->loadingPanel = loading;
}

// Escape (a phone's back key) and the pad's back buttons do what the shown screen's BACK does.
void BindMenuKeys() {
    using fw::ControlBindings;
    ControlBindings::Clear();
    ControlBindings::Install();
    const std::vector<std::string> back = {"Escape", "PadBack", "PadB"};
    ControlBindings::Bind(back, "MainMenu", "BackFromModes");
    ControlBindings::Bind(back, "VehicleSelection", "Back");
    ControlBindings::Bind(back, "LevelSelection", "Back");
    ControlBindings::Bind(back, "Settings", "Back");
    ControlBindings::Bind(back, "MainMenu", "CloseDailyReward");
}

void BuildSettingsPanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* dim = fw::ui::MakePanel(canvas, "SettingsPanel", RectLayout::Fill(), kDim);
    auto* settings = dim->AddComponent<Settings>();
    fw::Transform* d = &dim->transform();
    fw::GameObject* box = fw::ui::MakePanel(d, "Box", RectLayout::At({0.5f, 0.5f}, {0, 0}, {760, 520}), kPanel);
    fw::Transform* t = &box->transform();
    fw::ui::MakeText(t, "Title", RectLayout::At({0.5f, 1}, {0, -30}, {480, 80}), "SETTINGS", 56);

    fw::ui::MakeText(t, "QualityCaption", RectLayout::At({0.5f, 1}, {0, -130}, {600, 50}), "GRAPHICS", 32);
    Button(t, "QualityLeftButton", RectLayout::At({0.5f, 1}, {-250, -200}, {90, 90}), settings, "Left", {}, "<", kButtonQuiet);
    fw::GameObject* label = fw::ui::MakeText(t, "QualityText", RectLayout::At({0.5f, 1}, {0, -200}, {300, 90}), "Medium", 44);
    Button(t, "QualityRightButton", RectLayout::At({0.5f, 1}, {250, -200}, {90, 90}), settings, "Right", {}, ">", kButtonQuiet);
    Button(t, "QualityDownButton", RectLayout::At({0.5f, 1}, {-160, -300}, {120, 70}), settings, "DecreaseQuality", {}, "-",
           kButtonQuiet);
    Button(t, "QualityUpButton", RectLayout::At({0.5f, 1}, {160, -300}, {120, 70}), settings, "IncreaseQuality", {}, "+",
           kButtonQuiet);

    fw::GameObject* sound = Button(t, "SoundButton", RectLayout::At({0.5f, 0}, {-120, 40}, {110, 110}), settings,
                                   "SetSound", {}, "", Color::White());
    sound->GetComponent<fw::Image>()->sprite = SpriteOf("soundOn", "sound_on");
    Button(t, "BackButton", RectLayout::At({0.5f, 0}, {120, 50}, {200, 90}), settings, "Back", {}, "BACK");
    Button(t, "CloseButton", RectLayout::At({1, 1}, {-16, -16}, {70, 70}), &menu, "CloseSettings", {}, "X", kButtonQuiet);

    settings->qualityText = label->GetComponent<fw::Text>();
    settings->soundImage = sound->GetComponent<fw::Image>();
    settings->soundOnSprite = SpriteOf("soundOn", "sound_on");
    settings->soundOffSprite = SpriteOf("soundOff", "sound_off");
    dim->SetActive(false);
    menu.settingsPanel = dim;
}

void BuildDailyRewardPanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* holder = fw::ui::MakeRect(canvas, "DailyRewardPanel", RectLayout::Fill());
    fw::ui::DailyCalendarTexts texts;
    texts.title = "DAILY REWARD";
    for (int day = 1; day <= fw::DailyRewards::kDays; ++day) {
        texts.days[static_cast<size_t>(day - 1)] = "Day " + std::to_string(day);
        texts.prizes[static_cast<size_t>(day - 1)] = MainMenu::DailyPrizeLabel(day);
    }
    texts.claimLabel = "CLAIM";
    texts.doneLabel = "CLAIMED";
    fw::ui::DailyCalendarPanel::Build(&holder->transform(), texts);
    Button(&holder->transform(), "CloseButton", RectLayout::At({1, 1}, {-30, -30}, {80, 80}), &menu, "CloseDailyReward", {},
           "X", kButtonQuiet);
    holder->SetActive(false);
    menu.dailyrewardp = holder;
}

void BuildPrivacyPrompt(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* dim = fw::ui::MakePanel(canvas, "PrivacyPolicy", RectLayout::Fill(), kDim);
    fw::GameObject* box = fw::ui::MakePanel(&dim->transform(), "Box", RectLayout::At({0.5f, 0.5f}, {0, 0}, {820, 420}), kPanel);
    fw::Transform* t = &box->transform();
    fw::ui::MakeText(t, "Title", RectLayout::At({0.5f, 1}, {0, -30}, {700, 70}), "PRIVACY", 52);
    fw::ui::MakeText(t, "Body", RectLayout::At({0.5f, 0.5f}, {0, 10}, {720, 160}),
                     "We keep your progress on this device. Read our privacy policy before you ride.", 28);
    Button(t, "AcceptButton", RectLayout::At({0.5f, 0}, {0, 40}, {300, 90}), &menu, "privacypolicyaccept", {}, "ACCEPT");
    menu.privacypolicy = dim;
}

void BuildMenu() {
    BuildLongLivedControllers();
    auto* menu = fw::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
    fw::GameObject* canvas = fw::ui::MakeCanvas("MenuCanvas");
    // Expanded, so every panel made at 1280 x 720 stays whole at 4:3 and held upright too.
    canvas->GetComponent<fw::Canvas>()->scaleMode = fw::CanvasScaleMode::Expand;
    fw::Transform* c = &canvas->transform();
    BuildMainPanel(c, *menu);
    BuildModePanel(c, *menu);
    BuildVehiclePanel(c, *menu);
    BuildSettingsPanel(c, *menu);
    BuildDailyRewardPanel(c, *menu);
    BuildPrivacyPrompt(c, *menu);  // last: drawn over everything until accepted
    BindMenuKeys();
}

}  // namespace

FW_SCENE("menu", BuildMenu);

}  // namespace content
