#include "content/RidingHud.h"

#include <string>

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/input/ControlBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiBuild.h"
#include "riders/BikeCamera.h"

namespace content {
namespace {

using fw::Color;
using fw::ui::RectLayout;

const Color kControl = Color::Rgb(255, 255, 255, 150);
const Color kPanel = Color::Rgb(10, 20, 35, 160);
const Color kDisc = Color::Rgb(20, 20, 26, 80);

fw::Sprite* Icon(const char* name) { return fw::Assets::GetOrCreate<fw::Sprite>(name, name); }

/// A round touch control that holds while pressed: `op(pressed)` on press, `op(released)` on release.
fw::Button* HoldControl(fw::Transform* parent, const char* name, RectLayout rect, BikeCamera& cam, const char* op,
                        fw::Value pressed, fw::Value released, const char* icon) {
    fw::GameObject* b = fw::ui::MakeButton(parent, name, rect, nullptr, "", {}, "");
    auto* img = b->GetComponent<fw::Image>();
    img->color = kControl;
    img->sprite = Icon(icon);
    auto* button = b->GetComponent<fw::Button>();
    button->onPress.push_back({&cam, op, std::move(pressed)});
    button->onRelease.push_back({&cam, op, std::move(released)});
    return button;
}

fw::GameObject* TapControl(fw::Transform* parent, const char* name, RectLayout rect, fw::Behaviour* target,
                           const char* op, const char* icon) {
    fw::GameObject* b = fw::ui::MakeButton(parent, name, rect, target, op, {}, "");
    auto* img = b->GetComponent<fw::Image>();
    img->color = kControl;
    img->sprite = Icon(icon);
    return b;
}

// Keyboard and pad press the same on-screen controls a finger does, so every input goes one way.
void BindRidingKeys(const std::string& pauser) {
    using fw::ControlBindings;
    ControlBindings::Clear();
    ControlBindings::Install();
    ControlBindings::Bind({"Up", "W", "PadRightTrigger", "PadA"}, "BikeCamera", "BikeAccelForward");
    ControlBindings::Bind({"Down", "S", "PadLeftTrigger", "PadB"}, "BikeCamera", "BikeAccelBack");
    ControlBindings::Bind({"Left", "A", "PadDpadLeft"}, "BikeCamera", "BikeSteer", -1.0f);
    ControlBindings::Bind({"Right", "D", "PadDpadRight"}, "BikeCamera", "BikeSteer", 1.0f);
    ControlBindings::BindAxis("Horizontal", 0.5f, "BikeCamera", "BikeSteer", "BikeSteer", -1.0f, 1.0f);
    ControlBindings::Bind({"Space", "PadX"}, "BikeCamera", "BikeHandBrake");
    ControlBindings::Bind({"LeftShift", "RightShift", "PadRightShoulder"}, "BikeCamera", "BikeShift");
    // Escape (a phone's back key) and the pad's start pause the ride, and resume it from the pause
    // panel; there the pad's B goes back to the ride too (the back-pedal it holds is hidden then).
    ControlBindings::Bind({"Escape", "PadStart"}, pauser, "Pause");
    ControlBindings::Bind({"Escape", "PadStart", "PadB"}, pauser, "Resume");
}

}  // namespace

RidingHud BuildRidingHud(BikeCamera& cam, fw::Behaviour& pauser) {
    RidingHud hud;
    fw::GameObject* canvas = fw::ui::MakeCanvas("RidingHud", 10);
    // Expanded, so the whole 1280 x 720 layout stays on screen at 4:3 and held upright too.
    canvas->GetComponent<fw::Canvas>()->scaleMode = fw::CanvasScaleMode::Expand;
    // The arrows steer while these controls can be reached; panels over them take the focus.
    canvas->GetComponent<fw::Canvas>()->keyNavigation = false;
    fw::Transform* c = &canvas->transform();
    hud.canvas = canvas;

    // Steering, bottom left; pedals, bottom right; brake and boost above the pedals, clear of
    // the boost bar under the dial.
    hud.left = HoldControl(c, "LeftButton", RectLayout::At({0, 0}, {40, 40}, {150, 150}), cam, "BikeSteer", -1.0f, 0.0f,
                           "arrow_left");
    hud.right = HoldControl(c, "RightButton", RectLayout::At({0, 0}, {220, 40}, {150, 150}), cam, "BikeSteer", 1.0f, 0.0f,
                            "arrow_right");
    hud.pedal = HoldControl(c, "PedalButton", RectLayout::At({1, 0}, {-40, 40}, {170, 170}), cam, "BikeAccelForward",
                            1.0f, 0.0f, "pedal");
    hud.backPedal = HoldControl(c, "BackPedalButton", RectLayout::At({1, 0}, {-240, 40}, {150, 150}), cam,
                                "BikeAccelBack", -1.0f, 0.0f, "pedal_back");
    hud.handBrake = HoldControl(c, "HandBrakeButton", RectLayout::At({1, 0}, {-240, 220}, {130, 130}), cam,
                                "BikeHandBrake", true, false, "brake");
    hud.boost = HoldControl(c, "BoostButton", RectLayout::At({1, 0}, {-50, 230}, {140, 140}), cam, "BikeShift", true,
                            false, "boost");
    // Pause, reset and view, top left. The pause glyph has no disc of its own: a dark one under
    // it matches the round controls.
    fw::GameObject* pauseButton = TapControl(c, "PauseButton", RectLayout::At({0, 1}, {40, -40}, {100, 100}), &pauser,
                                             "Pause", "circle");
    hud.pause = pauseButton;
    pauseButton->GetComponent<fw::Image>()->color = kDisc;
    fw::GameObject* glyph = fw::ui::MakePanel(&pauseButton->transform(), "Glyph", RectLayout::Fill(28, 28, 28, 28),
                                              Color::Rgb(255, 255, 255, 235), Icon("pause"));
    glyph->GetComponent<fw::Image>()->raycastTarget = false;
    TapControl(c, "ResetButton", RectLayout::At({0, 1}, {160, -40}, {100, 100}), &cam, "RestBike", "reset");
    TapControl(c, "ViewButton", RectLayout::At({0, 1}, {280, -40}, {100, 100}), &cam, "CameraSwitch", "camera");

    // Speed, gear and revs, top right; the boost bar under them.
    fw::GameObject* dial = fw::ui::MakePanel(c, "Tachometer", RectLayout::At({1, 1}, {-30, -30}, {260, 260}), kPanel,
                                             Icon("dial"));
    fw::Transform* d = &dial->transform();
    fw::GameObject* needle = fw::ui::MakePanel(d, "Needle", RectLayout::At({0.5f, 0.5f}, {0, 0}, {12, 110}),
                                               Color::Rgb(255, 80, 40), Icon("needle"));
    needle->GetComponent<fw::RectTransform>()->pivot = {0.5f, 0.0f};
    needle->GetComponent<fw::Image>()->raycastTarget = false;  // it sweeps over the numbers, a finger goes through
    fw::GameObject* speed = fw::ui::MakeText(d, "SpeedText", RectLayout::At({0.5f, 0.5f}, {0, -50}, {200, 70}), "0", 60);
    speed->GetComponent<fw::Text>()->outline = true;
    fw::GameObject* gear = fw::ui::MakeText(d, "GearText", RectLayout::At({0.5f, 0.5f}, {0, 50}, {80, 60}), "N", 48);
    gear->GetComponent<fw::Text>()->outline = true;
    fw::GameObject* back = fw::ui::MakePanel(c, "BoostBack", RectLayout::At({1, 1}, {-30, -310}, {260, 26}), kPanel);
    // Pinned at its right edge, so it drains toward the dial as the reserve is spent.
    fw::GameObject* bar = fw::ui::MakePanel(&back->transform(), "BoostBar", RectLayout::Fill(), Color::Rgb(60, 200, 255));
    bar->GetComponent<fw::RectTransform>()->pivot = {1.0f, 0.5f};

    cam.BikeUI.tachometerNeedle = needle->GetComponent<fw::Image>();
    cam.BikeUI.barShiftGUI = bar->GetComponent<fw::Image>();
    cam.BikeUI.speedText = speed->GetComponent<fw::Text>();
    cam.BikeUI.GearText = gear->GetComponent<fw::Text>();
    BindRidingKeys(pauser.Type().Name());
    return hud;
}

}  // namespace content
