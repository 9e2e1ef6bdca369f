#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

namespace fw {
namespace {

using Strings = std::vector<std::string>;

SDL_Event Key(SDL_Scancode sc, bool down, bool repeat = false, SDL_Keycode sym = SDLK_UNKNOWN) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym != SDLK_UNKNOWN ? sym : SDL_GetKeyFromScancode(sc);
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event MouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 3) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, float travel) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(travel * 32767.0f);
    return e;
}

SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event PadRemoved(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

Strings Pointers() {
    const char* kinds[] = {"down", "move", "up"};
    Strings out;
    for (const PointerEvent& p : Input::pointerEvents())
        out.push_back(std::to_string(p.pointerId) + " " + kinds[p.kind] + " " + std::to_string(int(p.position.x)) +
                      "," + std::to_string(int(p.position.y)));
    return out;
}

int Errors() {
    int n = 0;
    for (const LogLine& l : log::Lines()) n += l.level == LogLevel::Error;
    return n;
}

class SdlInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        Screen::SetSize(1280, 720);
        SdlInput::SetWindowSize(0, 0);
        InstallInput();
        SdlInput::ReleaseAll();  // what an earlier test left held
        Engine::Get().Reset();
    }
    void TearDown() override {
        SdlInput::ReleaseAll();
        SdlInput::SetWindowSize(0, 0);
        Engine::Get().Reset();
        Screen::SetSize(1280, 720);
    }

    static void Frame(std::vector<SDL_Event> events = {}) {
        for (const SDL_Event& e : events) SdlInput::Handle(e);
        Engine::Get().Step(1.0f / 60);
    }
};

TEST_F(SdlInputTest, EveryKeyArrivesUnderItsName) {
    const std::vector<std::pair<SDL_Scancode, const char*>> keys = {
        {SDL_SCANCODE_A, "A"},           {SDL_SCANCODE_W, "W"},           {SDL_SCANCODE_Z, "Z"},
        {SDL_SCANCODE_0, "0"},           {SDL_SCANCODE_1, "1"},           {SDL_SCANCODE_9, "9"},
        {SDL_SCANCODE_SPACE, "Space"},   {SDL_SCANCODE_LSHIFT, "LeftShift"}, {SDL_SCANCODE_RSHIFT, "RightShift"},
        {SDL_SCANCODE_PAGEUP, "PageUp"}, {SDL_SCANCODE_PAGEDOWN, "PageDown"}, {SDL_SCANCODE_UP, "Up"},
        {SDL_SCANCODE_DOWN, "Down"},     {SDL_SCANCODE_LEFT, "Left"},     {SDL_SCANCODE_RIGHT, "Right"},
        {SDL_SCANCODE_ESCAPE, "Escape"}, {SDL_SCANCODE_RETURN, "Return"}, {SDL_SCANCODE_KP_ENTER, "Return"},
        {SDL_SCANCODE_F1, "F1"},         {SDL_SCANCODE_F11, "F11"},       {SDL_SCANCODE_F12, "F12"},
    };
    for (auto& [sc, name] : keys) {
        SCOPED_TRACE(name);
        Frame({Key(sc, true)});
        EXPECT_TRUE(Input::GetKeyDown(name));
        Frame({Key(sc, false)});
        EXPECT_TRUE(Input::GetKeyUp(name));
    }
    // Placed by position: the key where W is on this keyboard is "W" whatever it prints.
    Frame({Key(SDL_SCANCODE_W, true, false, SDLK_z)});
    EXPECT_TRUE(Input::GetKey("W"));
    EXPECT_FALSE(Input::GetKey("Z"));
    Frame({Key(SDL_SCANCODE_W, false, false, SDLK_z)});
    // No scancode: the key code still names it.
    Frame({Key(SDL_SCANCODE_UNKNOWN, true, false, SDLK_p)});
    EXPECT_TRUE(Input::GetKeyDown("P"));
    // Keys the game has no name for pass silently.
    Frame({Key(SDL_SCANCODE_F5, true), Key(SDL_SCANCODE_F5, false)});
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SdlInputTest, KeyRepeatsAreNotPresses) {
    Frame({Key(SDL_SCANCODE_SPACE, true)});
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    Frame({Key(SDL_SCANCODE_SPACE, true, true), Key(SDL_SCANCODE_SPACE, true, true)});
    EXPECT_TRUE(Input::GetKey("Space"));
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    // Up, then a late repeat in the same frame: the key stays up rather than coming back.
    Frame({Key(SDL_SCANCODE_SPACE, false), Key(SDL_SCANCODE_SPACE, true, true)});
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    Frame();
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_FALSE(Input::GetKeyDown("Space"));
}

TEST_F(SdlInputTest, MouseIsScaledFromTheWindowToTheScreen) {
    // A 640 x 360 window drawing a 1280 x 720 screen (a high-density display, or a scaled one).
    SdlInput::SetWindowSize(640, 360);
    Frame({MouseMotion(100, 50)});
    EXPECT_EQ(Input::mousePosition(), Vec2(200, 100));
    // The press lands where the button went down, without a motion first.
    Frame({MouseButton(SDL_BUTTON_LEFT, true, 320, 180)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Pointers(), (Strings{"-1 move 640,360", "-1 down 640,360"}));
    Frame({MouseButton(SDL_BUTTON_RIGHT, true, 320, 180)});
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frame({MouseButton(SDL_BUTTON_LEFT, false, 330, 190), MouseButton(SDL_BUTTON_RIGHT, false, 330, 190)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Pointers(), (Strings{"-1 move 660,380", "-1 up 660,380"}));

    // A wider screen than the window in one direction only.
    Screen::SetSize(1920, 720);
    Frame({MouseMotion(640, 360)});
    EXPECT_EQ(Input::mousePosition(), Vec2(1920, 720));

    // A finger's make-believe mouse is left out: Input makes its own from the touch.
    Frame({MouseMotion(10, 10, SDL_TOUCH_MOUSEID), MouseButton(SDL_BUTTON_LEFT, true, 10, 10, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(Input::mousePosition(), Vec2(1920, 720));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Pointers().empty());

    // No window to measure: window units are screen pixels.
    SdlInput::SetWindowSize(0, 0);
    Frame({MouseMotion(33, 44)});
    EXPECT_EQ(Input::mousePosition(), Vec2(33, 44));
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndScreenPixels) {
    // SDL's finger ids are large and arbitrary; ours count from 0, several at once.
    Frame({Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(640, 180));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(128, 648));
    EXPECT_EQ(Pointers(), (Strings{"0 down 640,180", "1 down 128,648"}));

    Frame({Finger(SDL_FINGERMOTION, 42, 0.25f, 0.5f), Finger(SDL_FINGERUP, 987654321, 0.5f, 0.5f)});
    EXPECT_EQ(Pointers(), (Strings{"1 move 320,360", "0 up 640,360"}));
    // The freed id goes to the next finger; the one still down keeps its own.
    Frame({Finger(SDL_FINGERDOWN, 7, 1.0f, 1.0f)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(1280, 720));
    // The same finger number on another touch screen is another finger.
    Frame({Finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f, 4)});
    EXPECT_EQ(Pointers(), (Strings{"2 down 0,0"}));
    // Motion of a finger never seen going down, and a mouse posing as a finger, are dropped.
    Frame({Finger(SDL_FINGERMOTION, 555, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_TRUE(Pointers().empty());
    EXPECT_EQ(Input::touchCount(), 3);
}

TEST_F(SdlInputTest, StickHasADeadZoneAndButtonsAreKeys) {
    const float dz = SdlInput::kStickDeadZone;
    Frame({PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, dz * 0.9f), PadAxis(5, SDL_CONTROLLER_AXIS_LEFTY, -dz * 0.9f)});
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    // Past the dead zone the rest of the travel is stretched over 0..1; pushed up reads positive.
    Frame({PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, -(dz + (1 - dz) * 0.5f)),
           PadAxis(5, SDL_CONTROLLER_AXIS_LEFTY, -1.0f)});
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), -0.5f, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-3f);  // a stick is not eased
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 1.0f, 1e-3f);
    Frame({PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, 0.0f), PadAxis(5, SDL_CONTROLLER_AXIS_LEFTY, 0.0f)});
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);

    Frame({PadButton(5, SDL_CONTROLLER_BUTTON_A, true), PadButton(5, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)});
    EXPECT_TRUE(Input::GetKeyDown("PadA"));
    EXPECT_TRUE(Input::GetKeyDown("PadDpadLeft"));
    Frame({PadButton(5, SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_TRUE(Input::GetKeyUp("PadA"));
    EXPECT_TRUE(Input::GetKey("PadDpadLeft"));

    // A trigger goes down past half way and up only once well back, so it does not chatter.
    const std::vector<std::pair<float, bool>> trigger = {{0.4f, false}, {0.6f, true}, {0.4f, true}, {0.1f, false}};
    for (auto& [travel, held] : trigger) {
        SCOPED_TRACE(travel);
        Frame({PadAxis(5, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, travel)});
        EXPECT_EQ(Input::GetKey("PadRightTrigger"), held);
        EXPECT_FALSE(Input::GetKey("PadLeftTrigger"));
    }
}

TEST_F(SdlInputTest, TwoPadsAndARemovedPad) {
    Frame({PadButton(1, SDL_CONTROLLER_BUTTON_X, true), PadButton(2, SDL_CONTROLLER_BUTTON_X, true),
           PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 1.0f), PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, 0.1f)});
    EXPECT_TRUE(Input::GetKey("PadX"));
    // An idle second stick does not cancel the first.
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 1.0f, 1e-3f);
    Frame({PadButton(2, SDL_CONTROLLER_BUTTON_X, false)});
    EXPECT_TRUE(Input::GetKey("PadX"));
    EXPECT_FALSE(Input::GetKeyUp("PadX"));
    // Pulled out while held: its buttons come up and its stick centres.
    Frame({PadRemoved(1)});
    EXPECT_TRUE(Input::GetKeyUp("PadX"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(SdlInput::controllerCount(), 0);
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Frame({Key(SDL_SCANCODE_UP, true), MouseButton(SDL_BUTTON_LEFT, true, 10, 10),
           Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f), PadButton(3, SDL_CONTROLLER_BUTTON_B, true),
           PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, -1.0f)});
    Frame({focus});
    EXPECT_TRUE(Input::GetKeyUp("Up"));
    EXPECT_TRUE(Input::GetKeyUp("PadB"));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, APluggedInPadIsOpenedAndClosed) {
    ASSERT_TRUE(SdlInput::Init());
    ASSERT_TRUE(SdlInput::Init());  // a second call changes nothing
    // A pad made in software stands in for a real one: SDL reports it like any other.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    auto pump = [] {
        SDL_PumpEvents();
        for (SDL_Event e; SDL_PollEvent(&e);) SdlInput::Handle(e);
    };
    pump();
    EXPECT_EQ(SdlInput::controllerCount(), 1);
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joy, nullptr);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_Y, SDL_PRESSED);
    SDL_JoystickUpdate();
    pump();
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("PadY"));
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(SdlInput::controllerCount(), 0);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("PadY"));
    SdlInput::Shutdown();
}

}  // namespace
}  // namespace fw
