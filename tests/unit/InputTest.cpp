/*
 * Drives the input layer as a window would: key, touch and mouse events are queued, one engine
 * step takes them in, and the polled state is compared with what that frame should show. The queue
 * and the state are global, so the fixture resets the engine around each test and clears the log
 * that the error counts are read from. Pointer events and touches are turned into short strings,
 * which lets a whole frame be compared in one line. Much of what is checked is how a press and a
 * release queued together are spread over successive frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace fw {
namespace {

using Keys = std::vector<std::pair<const char*, bool>>;

// Counts the error lines now held in the log, each true comparison adding 1. The total runs from
// the last log::Clear(), so a test that wants a fresh count clears first.
int ErrorCount() {
    int n = 0;
    for (const LogLine& line : log::Lines()) n += line.level == LogLevel::Error;
    return n;
}

// Gives text such as "0 down 100,200": pointer id, kind, position cut to whole numbers. The kind
// indexes the array, so the words must stay in the order of the enum's values.
std::string Describe(const PointerEvent& e) {
    const char* kinds[] = {"down", "move", "up"};
    return std::to_string(e.pointerId) + " " + kinds[e.kind] + " " + std::to_string(int(e.position.x)) + "," +
           std::to_string(int(e.position.y));
}

std::vector<std::string> Pointers() {
    std::vector<std::string> out;
    for (const PointerEvent& e : Input::pointerEvents()) out.push_back(Describe(e));
    return out;
}

class InputTest : public ::testing::Test {
protected:
    // The log is emptied here because ErrorCount() reads whatever earlier tests left in it.
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        InstallInput();
        Engine::Get().Reset();
    }
    void TearDown() override { Engine::Get().Reset(); }

    // Queues the keys first and steps second, so they belong to the frame being stepped. Events a
    // test queued itself before calling this are taken in by the same step.
    static void Frame(const Keys& keys = {}, float dt = 1.0f / 60) {
        for (auto& [name, down] : keys) Input::QueueKey(name, down);
        Engine::Get().Step(dt);
    }
};

// ---- keys and buttons ------------------------------------------------------------------------

TEST_F(InputTest, KeyEdgesOverFrames) {
    struct Step {
        Keys queued;
        bool held, down, up;
    };
    // Each row is one frame, and its state carries into the next row. A key changes at most once a
    // frame: for down, up, down queued together in the ninth row, the first press shows there, the
    // release in the tenth, the second press in the eleventh, and the twelfth is a plain hold. A
    // press while already down uses up no frame and makes no edge.
    const std::vector<Step> steps = {
        {{{"Space", true}}, true, true, false},
        {{}, true, false, false},
        {{{"Space", true}}, true, false, false},  // already down: no second edge
        {{{"Space", false}}, false, false, true},
        {{}, false, false, false},
        // a tap inside one frame still shows as down, then up
        {{{"Space", true}, {"Space", false}}, true, true, false},
        {{}, false, false, true},
        {{}, false, false, false},
        // down, up, down: one change per frame, in order
        {{{"Space", true}, {"Space", false}, {"Space", true}}, true, true, false},
        {{}, false, false, true},
        {{}, true, true, false},
        {{}, true, false, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        Frame(steps[i].queued);
        EXPECT_EQ(Input::GetKey("Space"), steps[i].held);
        EXPECT_EQ(Input::GetKeyDown("Space"), steps[i].down);
        EXPECT_EQ(Input::GetKeyUp("Space"), steps[i].up);
        // "Jump" is expected to follow Space exactly, so the same three columns serve for the
        // button too.
        EXPECT_EQ(Input::GetButton("Jump"), steps[i].held);
        EXPECT_EQ(Input::GetButtonDown("Jump"), steps[i].down);
        EXPECT_EQ(Input::GetButtonUp("Jump"), steps[i].up);
    }
}

TEST_F(InputTest, ATapOnOneKeyDoesNotHoldBackAnother) {
    // The releases of A and B have to wait a frame, yet Return, queued behind them, still goes
    // down at once. The wait is kept per key; a single queue that stopped at the first held-back
    // event would delay Return as well.
    Frame({{"A", true}, {"A", false}, {"B", true}, {"B", false}, {"Return", true}});
    EXPECT_TRUE(Input::GetKeyDown("A"));
    EXPECT_TRUE(Input::GetKeyDown("B"));
    EXPECT_TRUE(Input::GetKeyDown("Return"));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("A"));
    EXPECT_TRUE(Input::GetKeyUp("B"));
    EXPECT_TRUE(Input::GetKey("Return"));
    EXPECT_FALSE(Input::GetKeyDown("Return"));
}

TEST_F(InputTest, KeyNames) {
    for (const char* name : {"A", "Z", "0", "9", "Space", "LeftShift", "RightShift", "PageUp", "PageDown", "Up",
                             "Down", "Left", "Right", "Escape", "Return", "F1", "F11", "F12"})
        EXPECT_TRUE(Input::IsKeyName(name)) << name;
    // Names are matched whole and with their case: "a" and "space" fail where "A" and "Space"
    // pass. "Jump" is a button, which is not a key name.
    for (const char* name : {"a", "space", "F2", "Shift", "", "AA", "Jump"})
        EXPECT_FALSE(Input::IsKeyName(name)) << name;
}

TEST_F(InputTest, UnknownNamesReadFalseAndAreLoggedOncePerName) {
    Frame();
    // Twelve queries over three frames use three unknown names, hence three errors: GetKey and
    // GetKeyDown share the one for "Spacebar", and a new frame does not bring a report back. "Tab"
    // below is a fourth name and adds the fourth error.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::GetKey("Spacebar"));
        EXPECT_FALSE(Input::GetKeyDown("Spacebar"));
        EXPECT_FALSE(Input::GetButtonDown("Fire1"));
        EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
        Frame();
    }
    EXPECT_EQ(ErrorCount(), 3);
    EXPECT_FALSE(Input::GetKey("Tab"));
    EXPECT_EQ(ErrorCount(), 4);
}

// ---- axes ------------------------------------------------------------------------------------

TEST_F(InputTest, AxesEaseTowardTheKeysAndSnapOnReversal) {
    struct Step {
        Keys queued;
        float value, raw;
    };
    // The value is the eased reading and raw the plain direction of the keys held. In the reversal
    // case the value stands at 0.6 when the keys swap; it drops to 0 and moves 0.3 the other way
    // in the same frame, giving -0.3. With both keys held raw is 0 at once, but the value eases
    // back: -0.6, -0.3, 0.
    struct Case {
        const char* what;
        const char* axis;
        float timeScale;
        std::vector<Step> steps;
    };
    // Frames of 0.1 s: sensitivity and gravity of 3 move the value 0.3 a frame.
    const std::vector<Case> cases = {
        {"rises, then holds at 1", "Horizontal", 1, {{{{"Right", true}}, 0.3f, 1}, {{}, 0.6f, 1}, {{}, 0.9f, 1}, {{}, 1, 1}, {{}, 1, 1}}},
        {"falls back to 0 on release", "Horizontal", 1,
         {{{{"D", true}}, 0.3f, 1}, {{}, 0.6f, 1}, {{{"D", false}}, 0.3f, 0}, {{}, 0, 0}, {{}, 0, 0}}},
        {"reversal snaps through 0", "Horizontal", 1,
         {{{{"Right", true}}, 0.3f, 1}, {{}, 0.6f, 1}, {{{"Right", false}, {"A", true}}, -0.3f, -1}, {{}, -0.6f, -1}}},
        {"both ways at once is 0", "Horizontal", 1,
         {{{{"Left", true}}, -0.3f, -1}, {{}, -0.6f, -1}, {{{"Right", true}}, -0.3f, 0}, {{}, 0, 0}}},
        {"vertical: W up, S down", "Vertical", 1,
         {{{{"W", true}}, 0.3f, 1}, {{{"W", false}, {"S", true}}, -0.3f, -1}, {{{"S", false}, {"Up", true}}, 0.3f, 1},
          {{{"Up", false}, {"Down", true}}, -0.3f, -1}}},
        {"other axis keys leave it alone", "Vertical", 1, {{{{"Right", true}, {"A", true}}, 0, 0}}},
        {"eases in real time when the game is paused", "Horizontal", 0, {{{{"Right", true}}, 0.3f, 1}, {{}, 0.6f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case can end with keys still down, as the first does with Right, so each one needs a
        // reset to begin at 0.
        Engine::Get().Reset();
        Time::SetTimeScale(c.timeScale);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            Frame(c.steps[i].queued, 0.1f);
            EXPECT_NEAR(Input::GetAxis(c.axis), c.steps[i].value, 1e-4f);
            EXPECT_EQ(Input::GetAxisRaw(c.axis), c.steps[i].raw);
        }
    }
}

TEST_F(InputTest, AxisOverrideAddsUnsmoothedAndClamped) {
    // An override is read straight away, with no frame between. It is added to the eased value and
    // the sum is clamped: after one frame of Left, -0.5 - 0.3 = -0.8, and after two, -0.5 - 0.6 =
    // -1.1 reads as -1. Raw adds the full -1 of the key and is clamped at once.
    Input::SetAxisOverride("Horizontal", -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);

    Frame({{"Left", true}}, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.8f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    Frame({}, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);

    Input::SetAxisOverride("Horizontal", std::nullopt);
    // The eased value ran on underneath, apart from the override, so taking the override away
    // uncovers the -0.6 of two frames.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.6f, 1e-4f);

    Input::SetAxisOverride("Vertical", 0.25f);
    Engine::Get().Reset();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

// ---- touches, mouse and pointer events ---------------------------------------------------------

TEST_F(InputTest, TouchesThroughTheirPhasesWithSeveralFingers) {
    // Lists this frame's touches as "finger phase x,y dx,dy". The phase indexes the array, so the
    // words must keep the order of TouchPhase.
    auto touches = [] {
        std::vector<std::string> out;
        const char* phases[] = {"began", "moved", "stationary", "ended"};
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            out.push_back(std::to_string(t.fingerId) + " " + phases[int(t.phase)] + " " +
                          std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y)) + " d" +
                          std::to_string(int(t.deltaPosition.x)) + "," + std::to_string(int(t.deltaPosition.y)));
        }
        return out;
    };
    using V = std::vector<std::string>;

    Input::QueueTouch(0, TouchPhase::Began, {100, 200});
    Frame();
    EXPECT_EQ(touches(), V({"0 began 100,200 d0,0"}));
    EXPECT_EQ(Pointers(), V({"0 down 100,200"}));
    // The first finger on the screen drives the mouse.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));

    Input::QueueTouch(1, TouchPhase::Began, {300, 300});
    Input::QueueTouch(0, TouchPhase::Moved, {105, 195});
    Input::QueueTouch(0, TouchPhase::Moved, {110, 190});
    Frame();
    // Two moves in one frame make one touch entry whose delta spans the frame, 100 to 110 and 200
    // to 190. The pointer events keep both moves, in the order queued, so finger 1 comes first
    // there.
    EXPECT_EQ(touches(), V({"0 moved 110,190 d10,-10", "1 began 300,300 d0,0"}));
    EXPECT_EQ(Pointers(), V({"1 down 300,300", "0 move 105,195", "0 move 110,190"}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(110, 190));

    Input::QueueTouch(1, TouchPhase::Moved, {300, 300});  // no actual movement
    Frame();
    EXPECT_EQ(touches(), V({"0 stationary 110,190 d0,0", "1 stationary 300,300 d0,0"}));
    EXPECT_TRUE(Pointers().empty());

    Input::QueueTouch(0, TouchPhase::Ended, {120, 190});
    Frame();
    // A lifted finger stays in the list for the frame of its lift, with the last stretch from 110
    // to 120 as its delta.
    EXPECT_EQ(touches(), V({"0 ended 120,190 d10,0", "1 stationary 300,300 d0,0"}));
    EXPECT_EQ(Pointers(), V({"0 up 120,190"}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // The ended touch is gone; the second finger did not take over the mouse.
    Frame();
    EXPECT_EQ(touches(), V({"1 stationary 300,300 d0,0"}));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(120, 190));

    // Moves and the lift in one frame: all of them, in order.
    Input::QueueTouch(1, TouchPhase::Moved, {310, 300});
    Input::QueueTouch(1, TouchPhase::Ended, {320, 300});
    Frame();
    EXPECT_EQ(touches(), V({"1 ended 320,300 d20,0"}));
    EXPECT_EQ(Pointers(), V({"1 move 310,300", "1 up 320,300"}));
    // Finger 1 was not the one driving the mouse, so its lift gives no mouse release.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Out of range: an empty touch and an error.
    log::Clear();
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(ErrorCount(), 1);
}

TEST_F(InputTest, QuickTouchesSpreadOverFrames) {
    using V = std::vector<std::string>;
    // Down, move and up all queued at once: down first, then the rest, one change a frame.
    Input::QueueTouch(3, TouchPhase::Began, {10, 10});
    Input::QueueTouch(3, TouchPhase::Moved, {20, 10});
    Input::QueueTouch(3, TouchPhase::Ended, {30, 10});
    Input::QueueTouch(3, TouchPhase::Began, {50, 50});
    // The press has a frame to itself, so that Began can be seen. The move and the lift share the
    // second frame, and the new press by the same finger waits for the third, or the Ended phase
    // would be overwritten.
    Frame();
    EXPECT_EQ(Pointers(), V({"3 down 10,10"}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_EQ(Pointers(), V({"3 move 20,10", "3 up 30,10"}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Pointers(), V({"3 down 50,50"}));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(50, 50));
}

TEST_F(InputTest, MouseButtonsAndPointerEvents) {
    using V = std::vector<std::string>;
    Input::QueueMouseMove({10, 10});
    Input::QueueMouseButton(0, true);
    Input::QueueMouseMove({20, 20});
    Input::QueueMouseButton(1, true);
    Input::QueueMouseButton(0, false);  // a click inside one frame
    Input::QueueMouseMove({30, 30});
    Frame();
    // The mouse reports as pointer -1. Button 1 goes down in this frame too but makes no pointer
    // event. The release of button 0 must wait, and the move to 30,30 queued behind it waits as
    // well; otherwise the release would be reported at 30,30 instead of 20,20.
    EXPECT_EQ(Pointers(), V({"-1 move 10,10", "-1 down 10,10", "-1 move 20,20"}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), Vec2(20, 20));

    // The release, and the move queued after it, come next frame, where it was released.
    Frame();
    EXPECT_EQ(Pointers(), V({"-1 up 20,20", "-1 move 30,30"}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));

    Frame();
    EXPECT_TRUE(Pointers().empty());
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, EngineResetForgetsEverything) {
    Frame({{"Right", true}}, 0.1f);
    Input::QueueTouch(0, TouchPhase::Began, {1, 1});
    Input::QueueMouseButton(2, true);
    Frame();
    Input::QueueKey("Space", true);  // still queued at the reset

    // The reset must drop the held state and the waiting queue alike. Right goes without a release
    // edge, since nobody let go of it, and the Space press queued before the reset must not turn
    // up in the next frame.
    Engine::Get().Reset();
    Frame();
    EXPECT_FALSE(Input::GetKey("Right"));
    EXPECT_FALSE(Input::GetKeyUp("Right"));
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_TRUE(Input::pointerEvents().empty());
}

}  // namespace
}  // namespace fw
