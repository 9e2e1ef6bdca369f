#include "content/GamePlayPanels.h"

#include <iterator>
#include <string>
#include <tuple>

#include "content/AdPlacements.h"
#include "content/PanelKit.h"
#include "menus/coldisable.h"
#include "platform/core/GameObject.h"
#include "platform/input/ControlBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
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
    AddAdPlacement(&panel->transform(), Adscaller_Vexa::AdLocation::Pause);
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

/// One page of the first ride's tutorial: what the control is, where it sits, its keys.
struct TutorialPage {
    const char* title;  ///< the control's name as the player reads it
    const char* icon;   ///< the control's own picture on the riding screen
    const char* where;  ///< what to do with it, and where on the screen it is
    const char* keys;   ///< the same on a keyboard
};

// Pages 1 to 4 come back at the course's tutorial stops, in the stops' order: brake, right, left, boost.
const TutorialPage kTutorialPages[] = {
    {"PEDAL", "pedal", "Hold PEDAL, bottom right, to ride forward.", "Keys: Up or W"},
    {"BRAKE", "pedal_back", "Hold BRAKE, left of the pedal, to slow down for a bend.", "Keys: Down or S"},
    {"STEER RIGHT", "arrow_right", "Hold RIGHT, bottom left, to turn right.", "Keys: Right or D"},
    {"STEER LEFT", "arrow_left", "Hold LEFT, bottom left, to turn left.", "Keys: Left or A"},
    {"BOOST", "boost", "Hold BOOST, above the pedal, for a burst of speed.", "Keys: Shift"},
};

// Between the top row of the riding screen (pause, coins, lives, the dial) and the controls
// round the bottom corners, so nothing it is about is covered.
const fw::Vec2 kTutorialCard{530, 220};
const fw::Vec2 kTutorialCardAt{0, 102};
const char* const kTutorialSteps[] = {"TutorialButton1Clicked", "TutorialButton2Clicked", "TutorialButton3Clicked",
                                      "TutorialButton4Clicked", "TutorialButton5Clicked"};

/// The first ride's overlay: a card per riding control, shown by the walkthrough and by the
/// course's tutorial stops. It has no backdrop of its own: at a stop the highlighted control
/// under it must stay bright and take the finger. On a canvas of its own over the riding
/// screen and under the ride's panels, made at a square reference so that held upright the
/// card takes the width it has instead of shrinking with the sideways layout.
void BuildTutorial(GameManager& game) {
    fw::GameObject* canvas = panels::ExpandedCanvas("TutorialCanvas", 15);
    canvas->GetComponent<fw::Canvas>()->referenceResolution = {720.0f, 720.0f};
    fw::GameObject* screen = fw::ui::MakeRect(&canvas->transform(), "TutorialScreen", RectLayout::Fill());
    const int pages = static_cast<int>(std::size(kTutorialPages));
    for (int i = 0; i < pages; ++i) {
        const TutorialPage& p = kTutorialPages[i];
        fw::GameObject* page = fw::ui::MakePanel(&screen->transform(), "TutorialPage" + std::to_string(i),
                                                 RectLayout::At({0.5f, 0.5f}, kTutorialCardAt, kTutorialCard), panels::kPanel);
        page->GetComponent<fw::Image>()->raycastTarget = false;
        fw::Transform* card = &page->transform();
        Picture(card, "Icon", RectLayout::At({0, 1}, {20, -20}, {100, 100}), p.icon);
        Line(card, "Step", RectLayout::At({1, 1}, {-20, -16}, {100, 40}), std::to_string(i + 1) + " / " + std::to_string(pages),
             24, fw::TextAlignment::MiddleRight)
            ->color = Color::Rgb(180, 190, 205);
        Line(card, "Title", RectLayout::At({0, 1}, {140, -14}, {280, 56}), p.title, 42, fw::TextAlignment::MiddleLeft)->color =
            Color::Rgb(255, 214, 64);
        Line(card, "Text", RectLayout::At({0, 1}, {140, -72}, {370, 70}), p.where, 28, fw::TextAlignment::UpperLeft);
        Line(card, "Keys", RectLayout::At({0, 0}, {20, 28}, {190, 40}), p.keys, 24, fw::TextAlignment::MiddleLeft)->color =
            Color::Rgb(180, 190, 205);
        const bool last = i == pages - 1;
        fw::GameObject* ok = panels::LabelButton(card, "OkButton", RectLayout::At({1, 0}, {-20, 18}, {170, 64}), &game,
                                                 kTutorialSteps[i], {}, last ? "RIDE!" : "GOT IT");
        // The last page ends the walkthrough: the controls are the player's from here.
        if (last) ok->GetComponent<fw::Button>()->onClick.push_back({&game, "CloseTutorial", {}});
        for (fw::Graphic* g : page->GetComponentsInChildren<fw::Text>()) g->raycastTarget = false;
        page->SetActive(i == 0);
        game.tutorialButtons.push_back(page);
    }
    // Skipping closes the tutorial and takes the course's stops away with it. Beside each
    // page's own button, on a frame the size of the cards.
    fw::GameObject* frame = fw::ui::MakeRect(&screen->transform(), "CardFrame",
                                             RectLayout::At({0.5f, 0.5f}, kTutorialCardAt, kTutorialCard));
    fw::GameObject* skip = panels::LabelButton(&frame->transform(), "SkipButton", RectLayout::At({1, 0}, {-206, 18}, {110, 64}),
                                               &game, "CloseTutorial", {}, "SKIP", panels::kButtonQuiet);
    skip->GetComponent<fw::Button>()->onClick.push_back({&game, "SkipTutorialStops", {}});
    // Enter answers the page on show, as its button does.
    for (const char* step : kTutorialSteps) fw::ControlBindings::Bind({"Return"}, "GameManager", step);
    screen->SetActive(false);
    game.tutorialScreen = screen;
}

}  // namespace

void BuildGamePlayPanels(GameManager& game, const std::string& title) {
    fw::GameObject* canvas = panels::ExpandedCanvas("GamePlayPanels", 20);
    fw::Transform* c = &canvas->transform();
    BuildTutorial(game);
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
