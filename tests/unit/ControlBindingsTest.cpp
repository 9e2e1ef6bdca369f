#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/input/ControlBindings.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScript.h"

namespace fw {
namespace {

using Strings = std::vector<std::string>;

// Stands in for the riding camera: records what the on-screen controls call.
class RideProbe : public Behaviour {
    FW_COMPONENT(RideProbe, Behaviour)

    std::vector<std::string> calls;

    void Pedal(bool on) { calls.push_back(std::string("Pedal ") + (on ? "on" : "off")); }
    void SteerLeft(bool on) { calls.push_back(std::string("Left ") + (on ? "on" : "off")); }
    void SteerRight(bool on) { calls.push_back(std::string("Right ") + (on ? "on" : "off")); }
    void Brake(bool on) { calls.push_back(std::string("Brake ") + (on ? "on" : "off")); }
    void Gear(int n) { calls.push_back("Gear " + std::to_string(n)); }
};

FW_REFLECT(RideProbe) {
    d.Op("Pedal", &RideProbe::Pedal);
    d.Op("SteerLeft", &RideProbe::SteerLeft);
    d.Op("SteerRight", &RideProbe::SteerRight);
    d.Op("Brake", &RideProbe::Brake);
    d.Op("Gear", &RideProbe::Gear);
}

class ControlBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        Screen::SetSize(1280, 720);
        ui::Install();
        ControlBindings::Install();
        Engine::Get().Reset();
        ControlBindings::Clear();
        probe = GameObject::Create("Camera")->AddComponent<RideProbe>();
        canvas = &ui::MakeCanvas("Hud")->transform();
        pedal = Held("Pedal", {1100, 500}, "Pedal");
        left = Held("Left", {50, 500}, "SteerLeft");
        right = Held("Right", {250, 500}, "SteerRight");
        brake = Held("Brake", {900, 500}, "Brake");
    }
    void TearDown() override {
        ControlBindings::Clear();
        Input::SetAxisOverride("Horizontal", std::nullopt);
        Engine::Get().Reset();
    }

    // A control held down like the game's: on while pressed, off when let go.
    Button* Held(const std::string& name, Vec2 topLeft, const std::string& op) {
        GameObject* go = ui::MakeButton(canvas, name, {{0, 1}, {0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, {120, 120}},
                                        nullptr, "");
        Button* b = go->GetComponent<Button>();
        b->onPress.push_back({probe, op, true});
        b->onRelease.push_back({probe, op, false});
        return b;
    }
    static void Frame(std::vector<std::pair<const char*, bool>> keys = {}) {
        for (auto& [k, down] : keys) Input::QueueKey(k, down);
        Engine::Get().Step(1.0f / 60);
    }
    Strings Calls() {
        Strings c = probe->calls;
        probe->calls.clear();
        return c;
    }
    // A riding table like the game's: several keys and a stick on each control.
    void Defaults() {
        ControlBindings::Bind({"Up", "W", "PadRightTrigger", "PadA"}, "RideProbe", "Pedal");
        ControlBindings::Bind({"Left", "A", "PadDpadLeft"}, "RideProbe", "SteerLeft");
        ControlBindings::Bind({"Right", "D", "PadDpadRight"}, "RideProbe", "SteerRight");
        ControlBindings::Bind({"Space", "PadX"}, "RideProbe", "Brake");
        ControlBindings::BindAxis("Horizontal", 0.5f, "RideProbe", "SteerLeft", "SteerRight");
    }

    RideProbe* probe = nullptr;
    Transform* canvas = nullptr;
    Button *pedal = nullptr, *left = nullptr, *right = nullptr, *brake = nullptr;
};

TEST_F(ControlBindingsTest, AHeldKeyHoldsTheControlThroughTheRouting) {
    Defaults();
    Frame({{"Up", true}});
    EXPECT_EQ(Calls(), (Strings{"Pedal on"}));
    EXPECT_TRUE(pedal->pressed());
    EXPECT_TRUE(pedal->IsHeldBy(ui::ScriptedPointerId(*pedal)));
    Frame();
    Frame();
    EXPECT_TRUE(Calls().empty());  // held, not pressed again each frame
    Frame({{"Up", false}});
    EXPECT_EQ(Calls(), (Strings{"Pedal off"}));
    EXPECT_FALSE(pedal->pressed());
    EXPECT_FALSE(ui::IsPointerDown(ui::ScriptedPointerId(*pedal)));

    // Something drawn over the brake takes the press, as it would from a finger; once it goes,
    // the key still held gets through.
    GameObject* cover = ui::MakePanel(canvas, "Cover", {{0, 1}, {0, 1}, {0, 1}, {880, -480}, {200, 200}});
    Frame({{"Space", true}});
    EXPECT_TRUE(Calls().empty());
    cover->SetActive(false);
    Frame();
    EXPECT_EQ(Calls(), (Strings{"Brake on"}));
    Frame({{"Space", false}});
    EXPECT_EQ(Calls(), (Strings{"Brake off"}));

    // A finger on the pedal and the key together: one press, released when both have let go.
    ui::PointerDown(0, {1160, 560});
    Frame({{"W", true}});
    Frame({{"W", false}});
    EXPECT_EQ(Calls(), (Strings{"Pedal on"}));
    ui::PointerUp(0, {1160, 560});
    EXPECT_EQ(Calls(), (Strings{"Pedal off"}));
}

TEST_F(ControlBindingsTest, TwoKeysOnOneControlLetGoWhenBothAreUp) {
    Defaults();
    Frame({{"Up", true}});
    Frame({{"W", true}, {"PadA", true}});
    Frame({{"Up", false}});
    Frame({{"PadA", false}});
    EXPECT_EQ(Calls(), (Strings{"Pedal on"}));
    EXPECT_TRUE(pedal->pressed());
    Frame({{"W", false}});
    EXPECT_EQ(Calls(), (Strings{"Pedal off"}));

    // Two controls at once, each on its own.
    Frame({{"Left", true}, {"Space", true}});
    Frame({{"Left", false}});
    EXPECT_EQ(Calls(), (Strings{"Left on", "Brake on", "Left off"}));
    EXPECT_TRUE(brake->pressed());
    Frame({{"Space", false}});
    EXPECT_EQ(Calls(), (Strings{"Brake off"}));
}

TEST_F(ControlBindingsTest, AControlThatGoesAwayIsLetGo) {
    Defaults();
    Frame({{"Up", true}});
    pedal->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Calls(), (Strings{"Pedal on", "Pedal off"}));  // one release, not two
    EXPECT_FALSE(ui::IsPointerDown(ui::ScriptedPointerId(*pedal)));
    // Back on screen while the key is still down: held again.
    pedal->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Calls(), (Strings{"Pedal on"}));
    // Hidden and shown again between two frames: the hiding let it go, so it is pressed anew.
    pedal->gameObject().SetActive(false);
    pedal->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Calls(), (Strings{"Pedal off", "Pedal on"}));
    EXPECT_TRUE(pedal->pressed());
    // Moved off the screen: hidden too.
    pedal->GetComponent<RectTransform>()->anchoredPosition = {2000, -500};
    Frame();
    EXPECT_EQ(Calls(), (Strings{"Pedal off"}));
    Frame({{"Up", false}});
    EXPECT_TRUE(Calls().empty());

    // Destroyed while held: the scripted pointer is still lifted.
    Frame({{"Space", true}});
    const int id = ui::ScriptedPointerId(*brake);
    EXPECT_TRUE(ui::IsPointerDown(id));
    Destroy(&brake->gameObject());
    Frame();
    Frame();
    EXPECT_FALSE(ui::IsPointerDown(id));
}

TEST_F(ControlBindingsTest, TheStickPastHalfWaySteers) {
    Defaults();
    Input::SetAxisOverride("Horizontal", -0.45f);
    Frame();
    EXPECT_TRUE(Calls().empty());
    Input::SetAxisOverride("Horizontal", -0.6f);
    Frame();
    EXPECT_EQ(Calls(), (Strings{"Left on"}));
    // Straight across: left lets go and right takes hold in the same frame.
    Input::SetAxisOverride("Horizontal", 0.8f);
    Frame();
    EXPECT_EQ(Calls(), (Strings{"Left off", "Right on"}));
    // The key and the stick on the same control: it stays down until both are off it.
    Frame({{"D", true}});
    Input::SetAxisOverride("Horizontal", std::nullopt);
    Frame();
    EXPECT_TRUE(right->pressed());
    Frame({{"D", false}});
    EXPECT_EQ(Calls(), (Strings{"Right off"}));

    // From a pad's events, end to end.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 9;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = -32000;
    SdlInput::Handle(e);
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.which = 9;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SdlInput::Handle(b);
    Frame();
    EXPECT_EQ(Calls(), (Strings{"Pedal on", "Left on"}));
    e.caxis.value = 0;
    SdlInput::Handle(e);
    b.type = SDL_CONTROLLERBUTTONUP;
    SdlInput::Handle(b);
    Frame();
    EXPECT_EQ(Calls(), (Strings{"Pedal off", "Left off"}));
    SdlInput::ReleaseAll();
    SDL_Quit();
}

TEST_F(ControlBindingsTest, BindingsPickTheirControlByClassOperationAndArgument) {
    // Two gear buttons on one operation, told apart by their argument.
    GameObject* up = ui::MakeButton(canvas, "GearUp", {{0, 1}, {0, 1}, {0, 1}, {500, -100}, {80, 80}}, nullptr, "");
    GameObject* down = ui::MakeButton(canvas, "GearDown", {{0, 1}, {0, 1}, {0, 1}, {600, -100}, {80, 80}}, nullptr, "");
    up->GetComponent<Button>()->onPress.push_back({probe, "Gear", 1});
    down->GetComponent<Button>()->onPress.push_back({probe, "Gear", -1});
    ControlBindings::Bind({"PageDown", "NoSuchKey"}, "RideProbe", "Gear", -1);
    ControlBindings::Bind({"PageUp"}, "Behaviour", "Gear", 1);  // a base class names it too
    ControlBindings::Bind({"G"}, "OtherComponent", "Gear");
    EXPECT_EQ(log::Lines().size(), 1u);  // the unknown key, once
    Frame({{"PageDown", true}, {"G", true}});
    EXPECT_EQ(Calls(), (Strings{"Gear -1"}));
    Frame({{"PageDown", false}, {"PageUp", true}});
    EXPECT_EQ(Calls(), (Strings{"Gear 1"}));
    EXPECT_TRUE(up->GetComponent<Button>()->pressed());

    // Clear lets go of what is held and forgets the bindings.
    ControlBindings::Clear();
    EXPECT_FALSE(up->GetComponent<Button>()->pressed());
    Frame({{"PageUp", false}});
    Frame({{"PageUp", true}});
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace fw
