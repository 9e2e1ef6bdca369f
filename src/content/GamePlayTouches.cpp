#include "content/GamePlayTouches.h"

#include <tuple>

#include "content/PanelKit.h"
#include "menus/btndisactive.h"
#include "menus/camerroate.h"
#include "menus/disable.h"
#include "menus/objfalse.h"
#include "menus/objfalse1.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ride/GameManager.h"

namespace content {
namespace {

using fw::Color;
using fw::ui::RectLayout;

constexpr int kGoSeconds = 2;         // s the free ride's GO! stays
constexpr int kGuideSortingOrder = 90;  // over everything, as a guide is

/// A hand beside the start panel's START, pointing at it, gone at the first tap.
void AddStartHand(const fw::Ref<fw::GameObject>& panel) {
    fw::Transform* box = panel ? panel->transform().Find("Box") : nullptr;
    if (!box) return;
    fw::GameObject* hand = fw::ui::MakePanel(box, "Hand", RectLayout::At({0.5f, 0}, {215, 6}, {110, 110}), Color::White(),
                                             panels::Icon("hand"));
    hand->GetComponent<fw::Image>()->raycastTarget = false;  // a tap on it reaches START
    box->gameObject().AddComponent<btndisactive>()->hand = hand;
}

/// Free ride has no countdown: a GO! over the world as the ride starts says it has.
void AddGoBanner(const RidingHud& hud) {
    fw::GameObject* go = fw::ui::MakeText(&hud.canvas->transform(), "GoBanner",
                                          RectLayout::At({0.5f, 0.5f}, {0, 150}, {420, 180}), "GO!", 160);
    auto* text = go->GetComponent<fw::Text>();
    text->outline = true;
    text->color = Color::Rgb(255, 214, 64);
    go->AddComponent<objfalse>()->time = kGoSeconds;
}

/// A mode that pays no coins has no coin count to show.
void HideCoinsInCoinlessMode(const RidingHud& hud) {
    for (const char* name : {"CoinIcon", "CoinsText"})
        if (fw::Transform* t = hud.canvas->transform().Find(name)) t->gameObject().AddComponent<disable>();
}

/// Where thumbs rest on a phone held sideways and the edge a notch may cut: seen while the HUD
/// is laid out, hidden before the first frame of a ride.
void AddLayoutGuide() {
    fw::GameObject* guide = panels::ExpandedCanvas("LayoutGuide", kGuideSortingOrder);
    fw::Transform* g = &guide->transform();
    const Color zone = Color::Rgb(255, 60, 200, 60);
    for (auto [name, anchor, x] : {std::tuple{"LeftThumb", 0.0f, 20.0f}, std::tuple{"RightThumb", 1.0f, -20.0f}})
        fw::ui::MakePanel(g, name, RectLayout::At({anchor, 0}, {x, 20}, {400, 330}), zone);
    fw::ui::MakePanel(g, "SafeEdge", RectLayout::Fill(0, 0, 1220, 0), zone);
    for (fw::Image* image : guide->GetComponentsInChildren<fw::Image>(true)) image->raycastTarget = false;
    guide->AddComponent<objfalse1>();
}

}  // namespace

void AddGamePlayTouches(const ChaseCameraRig& rig, GameManager& game, int mode) {
    AddStartHand(game.missionPanel);
    AddStartHand(game.missionPanelFreeMode);
    if (mode == 0) AddGoBanner(rig.hud);
    HideCoinsInCoinlessMode(rig.hud);
    AddLayoutGuide();
    // Off while the chase camera leads; the celebration turns it on round the dancing bicycle.
    rig.camera->AddComponent<camerroate>()->SetEnabled(false);
}

}  // namespace content
