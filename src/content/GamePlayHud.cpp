#include "content/GamePlayHud.h"

#include <string>

#include "content/PanelKit.h"
#include "content/RidingHud.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "ride/GameManager.h"

namespace content {
namespace {

using fw::Color;
using fw::ui::RectLayout;

/// A picture that takes no touch: a finger goes through to whatever is under it.
fw::GameObject* Picture(fw::Transform* parent, const char* name, RectLayout rect, const char* shape,
                        Color color = Color::White()) {
    fw::GameObject* g = fw::ui::MakePanel(parent, name, rect, color, panels::Icon(shape));
    g->GetComponent<fw::Image>()->raycastTarget = false;
    return g;
}

fw::Text* OutlinedText(fw::Transform* parent, const char* name, RectLayout rect, const char* text, int size,
                       fw::TextAlignment alignment = fw::TextAlignment::MiddleCenter) {
    auto* t = fw::ui::MakeText(parent, name, rect, text, size, alignment)->GetComponent<fw::Text>();
    t->outline = true;
    return t;
}

/// A faint ring over a riding control, shown while the tutorial points at it.
fw::GameObject* Highlight(fw::Button* control) {
    fw::GameObject* ring = fw::ui::MakePanel(&control->transform(), "TutorialHighlight", RectLayout::Fill(-16, -16, -16, -16),
                                             Color::Rgb(255, 224, 64, 170), panels::Icon("circle"));
    ring->GetComponent<fw::Image>()->raycastTarget = false;
    ring->transform().SetAsFirstSibling();
    ring->SetActive(false);
    return ring;
}

/// Three thin tracks, one per racer, each with a dot that slides along as its racer covers the
/// lap; on a dark strip at the bottom, between the steering and the pedals. Not under the timer:
/// there it covered the track ahead, where the rivals' place labels show.
void BuildProgressBars(fw::Transform* hud, GameManager& game, const std::vector<Color>& colors) {
    fw::GameObject* strip = fw::ui::MakePanel(hud, "ProgressBarImage", RectLayout::At({0.5f, 0}, {0, 40}, {440, 80}),
                                              panels::kPanel);
    strip->GetComponent<fw::Image>()->raycastTarget = false;
    for (int racer = 0; racer < 3; ++racer) {
        const float y = -10.0f - 22.0f * static_cast<float>(racer);
        fw::GameObject* bar = fw::ui::MakeScrollbar(&strip->transform(), "ProgressBar" + std::to_string(racer),
                                                    RectLayout::At({0.5f, 1}, {0, y}, {400, 16}),
                                                    fw::ScrollDirection::LeftToRight, 0.06f);
        auto* track = bar->GetComponent<fw::Image>();
        track->color = Color::Rgb(255, 255, 255, 60);
        track->raycastTarget = false;
        auto* scroll = bar->GetComponent<fw::Scrollbar>();
        scroll->interactable = false;  // it shows the race; a finger does not move a racer
        if (fw::RectTransform* handle = scroll->handleRect.Get()) {
            auto* dot = handle->gameObject().GetComponent<fw::Image>();
            dot->color = racer < static_cast<int>(colors.size()) ? colors[racer] : Color::White();
            dot->raycastTarget = false;
        }
        game.progressBars.push_back(scroll);
    }
    game.progressBarImage = strip;
}

}  // namespace

void AddGamePlayHud(const RidingHud& hud, GameManager& game, const std::vector<Color>& racerColors) {
    fw::Transform* c = &hud.canvas->transform();
    game.gameplayPanel = hud.canvas;

    // The timer at the top centre.
    game.timerText = OutlinedText(c, "TimerText", RectLayout::At({0.5f, 1}, {0, -30}, {240, 76}), "0:00", 60);
    BuildProgressBars(c, game, racerColors);

    // Coins and lives in a column under pause, reset and view; the offer of one more respawn
    // under the lives, where the eye already is when they run out.
    Picture(c, "CoinIcon", RectLayout::At({0, 1}, {40, -166}, {50, 50}), "coin");
    game.coinsTextGameplay = OutlinedText(c, "CoinsText", RectLayout::At({0, 1}, {104, -162}, {240, 58}), "0", 44,
                                          fw::TextAlignment::MiddleLeft);
    fw::Text* lives = OutlinedText(c, "LivesText", RectLayout::At({0, 1}, {104, -232}, {160, 58}), "3", 44,
                                   fw::TextAlignment::MiddleLeft);
    // A child of the number, so hiding the lives in free ride hides the heart too.
    Picture(&lives->transform(), "HeartIcon", RectLayout::At({0, 0.5f}, {-64, 0}, {50, 50}), "heart");
    game.livesCounterText = lives;
    fw::GameObject* oneMore = panels::LabelButton(c, "OneMoreLifeButton", RectLayout::At({0, 1}, {40, -306}, {330, 90}),
                                                  &game, "ResetCar", 0, "EXTRA LIFE");
    Picture(&oneMore->transform(), "VideoIcon", RectLayout::At({0, 0.5f}, {14, 0}, {56, 56}), "video");
    if (fw::Transform* label = oneMore->transform().Find("Label"))  // the words beside the icon, not under it
        fw::ui::Apply(*label->gameObject().GetComponent<fw::RectTransform>(), RectLayout::Fill(70, 0, 0, 0));
    oneMore->SetActive(false);
    game.livesCounterWatchVideo = oneMore;

    fw::Text* saved = OutlinedText(c, "CheckPointSavedText", RectLayout::At({0.5f, 0.5f}, {0, 60}, {520, 70}),
                                   "CHECKPOINT SAVED", 44);
    saved->color = Color::Rgb(120, 255, 140);
    saved->gameObject().SetActive(false);
    game.checkPointSavedText = &saved->gameObject();

    game.raceButton = hud.pedal;
    game.brakeButton = hud.backPedal;
    game.leftButton = hud.left;
    game.rightButton = hud.right;
    game.nosButton = hud.boost;
    game.brakeButtonTutorial = Highlight(hud.backPedal);
    game.leftButtonTutorial = Highlight(hud.left);
    game.rightButtonTutorial = Highlight(hud.right);
    game.nosButtonTutorial = Highlight(hud.boost);
    // At a tutorial stop, pressing the highlighted control answers its page: the ride goes on
    // with the control already held. Numbered in the stops' order.
    int stop = 0;
    for (fw::Button* control : {hud.backPedal, hud.right, hud.left, hud.boost})
        control->onPress.push_back({&game, "TutorialControlPressed", stop++});
}

}  // namespace content
