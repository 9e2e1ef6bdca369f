// Keyboard and pad focus: the directional search on a table of boxes, then the focus in a scene
// (reveal, move, press through the pointer routing, what it skips, when the keys are not ours).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/input/ControlBindings.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/FocusSearch.h"
#include "platform/ui/UiBuild.h"

namespace fw {
namespace {

using ui::FocusDirection;
using Strings = std::vector<std::string>;

// Screen pixels, y down:
//                 [Title            ]
//   [A      ]     [B      ]     [C      ]
//   [D      ]              [E      ]
//  [Back   ]                              [Exit   ]
const std::vector<Rect> kMenu = {
    {400, 50, 480, 80},    // 0 Title
    {100, 200, 200, 100},  // 1 A
    {500, 200, 200, 100},  // 2 B
    {900, 200, 200, 100},  // 3 C
    {100, 400, 200, 100},  // 4 D
    {700, 450, 200, 100},  // 5 E, half a row lower and between columns
    {20, 620, 180, 80},    // 6 Back
    {1080, 620, 180, 80},  // 7 Exit
};

TEST(FocusSearchTest, MovesToTheNearestBoxThatWayPreferringOnesInLineAndWrapsWithinARow) {
    struct Case {
        int from;
        FocusDirection direction;
        int want;
        const char* why;
    };
    const Case cases[] = {
        {1, FocusDirection::Right, 2, "the next box in the row"},
        {2, FocusDirection::Right, 3, "on along the row"},
        {3, FocusDirection::Right, 1, "off the row's end wraps to its start"},
        {1, FocusDirection::Left, 3, "and the other way round"},
        {1, FocusDirection::Down, 4, "straight down the column"},
        {4, FocusDirection::Up, 1, "and up again"},
        {0, FocusDirection::Down, 2, "the box under the title's middle, not the nearer corner one"},
        {2, FocusDirection::Down, 5, "a box touching the column beats one a column over"},
        {4, FocusDirection::Right, 5, "a lower box that shares the row"},
        {5, FocusDirection::Left, 4, "and back"},
        {6, FocusDirection::Up, 4, "up from the corner"},
        {7, FocusDirection::Down, 3, "off the column's end wraps to its top"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::FindFocusTarget(kMenu[c.from], kMenu, c.direction), c.want)
            << "from " << c.from << ": " << c.why;
}

TEST(FocusSearchTest, StaysWhenNothingLiesThatWayOrInLine) {
    const Rect a{100, 200, 200, 100};
    const Rect farBelowRight{350, 600, 100, 100};  // more below than to the right
    EXPECT_EQ(ui::FindFocusTarget(a, {a, farBelowRight}, FocusDirection::Right), -1);
    EXPECT_EQ(ui::FindFocusTarget(a, {a, farBelowRight}, FocusDirection::Down), 1);
    EXPECT_EQ(ui::FindFocusTarget(a, {a}, FocusDirection::Left), -1);  // only itself
    EXPECT_EQ(ui::FindFocusTarget(a, {}, FocusDirection::Up), -1);
}

TEST(FocusSearchTest, ReadingOrderTakesTheTopRowLeftToRight) {
    EXPECT_EQ(ui::FirstInReadingOrder(kMenu), 0);
    // C sits a little higher than A and B, but in their row: A comes first.
    const std::vector<Rect> row = {{500, 200, 200, 100}, {900, 195, 200, 100}, {100, 205, 200, 100}};
    EXPECT_EQ(ui::FirstInReadingOrder(row), 2);
    EXPECT_EQ(ui::FirstInReadingOrder({}), -1);
}

// Records what the focused controls called.
class FocusProbe : public Behaviour {
    FW_COMPONENT(FocusProbe, Behaviour)

    std::vector<std::string> calls;

    void Take(int n) { calls.push_back("Take " + std::to_string(n)); }
    void Pedal(bool on) { calls.push_back(std::string("Pedal ") + (on ? "on" : "off")); }
};

FW_REFLECT(FocusProbe) {
    d.Op("Take", &FocusProbe::Take);
    d.Op("Pedal", &FocusProbe::Pedal);
}

class FocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        Screen::SetSize(1280, 720);
        ui::Install();
        ControlBindings::Install();
        Engine::Get().Reset();
        ControlBindings::Clear();
        probe = GameObject::Create("Probe")->AddComponent<FocusProbe>();
        canvas = &ui::MakeCanvas("Menu")->transform();
    }
    void TearDown() override {
        ControlBindings::Clear();
        Input::SetAxisOverride("Horizontal", std::nullopt);
        Engine::Get().Reset();
    }

    // A box in screen pixels (top-left, y down) whose click takes `n`.
    Button* Item(Transform* parent, const std::string& name, Rect r, int n) {
        GameObject* go = ui::MakeButton(parent, name, {{0, 1}, {0, 1}, {0, 1}, {r.x, -r.y}, {r.width, r.height}},
                                        probe, "Take", n);
        return go->GetComponent<Button>();
    }
    static void Frame(std::vector<std::pair<const char*, bool>> keys = {}) {
        for (auto& [k, down] : keys) Input::QueueKey(k, down);
        Engine::Get().Step(1.0f / 60);
    }
    static void Tap(const char* key) {
        Frame({{key, true}});
        Frame({{key, false}});
    }
    static std::string Focused() {
        Button* b = ui::FocusedControl();
        return b ? b->gameObject().name() : "";
    }
    Strings Calls() {
        Strings c = probe->calls;
        probe->calls.clear();
        return c;
    }

    FocusProbe* probe = nullptr;
    Transform* canvas = nullptr;
};

TEST_F(FocusTest, KeysShowTheRingMoveItAndPressLikeAFinger) {
    Button* one = Item(canvas, "One", {100, 300, 200, 100}, 1);
    Item(canvas, "Two", {500, 300, 200, 100}, 2);
    Item(canvas, "Three", {900, 300, 200, 100}, 3);
    Frame();
    EXPECT_EQ(Focused(), "");  // nobody has used a key
    Tap("Escape");             // nor is a phone's back key one
    EXPECT_EQ(Focused(), "");

    Tap("Right");  // the first key only shows the ring, on the first control
    EXPECT_EQ(Focused(), "One");
    Tap("Right");
    EXPECT_EQ(Focused(), "Two");
    EXPECT_TRUE(Calls().empty());

    // Down with the key, a click when it is let go: the same press a pointer makes.
    Frame({{"Return", true}});
    Button* two = ui::FocusedControl();
    EXPECT_TRUE(two->pressed());
    EXPECT_TRUE(Calls().empty());
    Frame({{"Return", false}});
    EXPECT_FALSE(two->pressed());
    EXPECT_EQ(Calls(), (Strings{"Take 2"}));

    Tap("PadDpadLeft");
    Tap("PadA");
    Tap("Space");
    EXPECT_EQ(Calls(), (Strings{"Take 1", "Take 1"}));

    // A press the focus leaves before the key is let go does not click.
    Frame({{"Return", true}});
    EXPECT_TRUE(one->pressed());
    Tap("Right");
    Frame({{"Return", false}});
    EXPECT_FALSE(one->pressed());
    EXPECT_TRUE(Calls().empty());

    // The mouse hides the ring; a key brings it back where it was.
    Input::QueueMouseMove({10, 10});
    Frame();
    EXPECT_EQ(Focused(), "");
    Tap("Return");  // shows, does not press
    EXPECT_EQ(Focused(), "Two");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(FocusTest, SkipsLockedHiddenAndCoveredControlsAndFollowsThePanelOnTop) {
    Item(canvas, "A", {100, 300, 150, 100}, 1);
    Item(canvas, "Locked", {300, 300, 150, 100}, 2)->interactable = false;
    Item(canvas, "Hidden", {500, 300, 150, 100}, 3)->gameObject().SetActive(false);
    Item(canvas, "Covered", {700, 300, 150, 100}, 4);
    ui::MakePanel(canvas, "Sticker", {{0, 1}, {0, 1}, {0, 1}, {740, -320}, {80, 60}});
    Item(canvas, "E", {900, 300, 150, 100}, 5);
    Tap("Down");
    EXPECT_EQ(Focused(), "A");
    Tap("Right");
    EXPECT_EQ(Focused(), "E");
    Tap("Right");
    EXPECT_EQ(Focused(), "A");  // wraps past them the other way too

    // A dimmed panel over everything takes the focus, on the control it marks first; the ones
    // under it can neither be reached nor pressed.
    GameObject* dim = ui::MakePanel(canvas, "Dialog", ui::RectLayout::Fill());
    Item(&dim->transform(), "No", {400, 500, 200, 100}, 6);
    Item(&dim->transform(), "Yes", {700, 500, 200, 100}, 7)->focusFirst = true;
    Frame();
    EXPECT_EQ(Focused(), "Yes");
    Tap("Left");
    EXPECT_EQ(Focused(), "No");
    Tap("Up");  // nothing above on the dialog, nothing in line: it stays
    EXPECT_EQ(Focused(), "No");
    Tap("Return");
    EXPECT_EQ(Calls(), (Strings{"Take 6"}));

    // When it closes, the focus goes back to where it was on the panel below.
    dim->SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "A");

    // The focused control going away moves the focus to the panel's first one.
    Tap("Left");
    EXPECT_EQ(Focused(), "E");
    ui::FocusedControl()->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "A");
}

TEST_F(FocusTest, LeavesTheKeysToReachableRidingControlsAndTakesThemOnAPanelOverThem) {
    ControlBindings::Bind({"Up", "Return"}, "FocusProbe", "Pedal");
    GameObject* hud = ui::MakeCanvas("Hud", 10);
    hud->GetComponent<Canvas>()->keyNavigation = false;
    GameObject* pedal = ui::MakeButton(&hud->transform(), "PedalButton", {{1, 0}, {1, 0}, {1, 0}, {-40, 40}, {150, 150}},
                                       nullptr, "");
    pedal->GetComponent<Button>()->onPress.push_back({probe, "Pedal", true});
    pedal->GetComponent<Button>()->onRelease.push_back({probe, "Pedal", false});
    Item(&hud->transform(), "Pause", {40, 40, 100, 100}, 9);
    Item(canvas, "Behind", {500, 300, 200, 100}, 1);  // under the HUD's canvas but not covered

    Tap("Up");
    Tap("Return");
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(Calls(), (Strings{"Pedal on", "Pedal off", "Pedal on", "Pedal off"}));

    // A paused ride: a dimmed panel over the HUD. Up held through the pause does not run on.
    Frame({{"Up", true}});
    EXPECT_EQ(Calls(), (Strings{"Pedal on"}));
    GameObject* panels = ui::MakeCanvas("Panels", 20);
    GameObject* dim = ui::MakePanel(&panels->transform(), "PausePanel", ui::RectLayout::Fill());
    Item(&dim->transform(), "Resume", {500, 300, 200, 100}, 10);
    Item(&dim->transform(), "Home", {500, 450, 200, 100}, 11);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(Focused(), "Resume");
    Frame({{"Up", false}});
    EXPECT_EQ(Calls(), (Strings{"Pedal off"}));
    Tap("Down");
    EXPECT_EQ(Focused(), "Home");
    Tap("Return");
    EXPECT_EQ(Calls(), (Strings{"Take 11"}));

    // Resumed: the HUD can be reached again and the keys go back to riding.
    panels->SetActive(false);
    Tap("Down");
    EXPECT_EQ(Focused(), "");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(FocusTest, AHeldDirectionAndTheStickRepeatAfterADelay) {
    for (int i = 0; i < 6; ++i) Item(canvas, "Item" + std::to_string(i), {100.0f + 180.0f * i, 300, 150, 100}, i);
    Tap("Right");  // shown on Item0
    // Held: one move at once, the next after the delay, then one per interval.
    auto framesFor = [](float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); };
    Frame({{"Right", true}});
    EXPECT_EQ(Focused(), "Item1");
    for (int i = 1; i < framesFor(ui::kFocusRepeatDelay) - 1; ++i) Frame();
    EXPECT_EQ(Focused(), "Item1");
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Focused(), "Item2");
    for (int i = 0; i < framesFor(ui::kFocusRepeatInterval) + 1; ++i) Frame();
    EXPECT_EQ(Focused(), "Item3");
    Frame({{"Right", false}});
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Focused(), "Item3");

    // The stick: a push moves once; a wobble that stays above the let-go mark is the same push.
    Input::SetAxisOverride("Horizontal", -0.8f);
    Frame();
    EXPECT_EQ(Focused(), "Item2");
    Input::SetAxisOverride("Horizontal", -0.4f);
    Frame();
    Input::SetAxisOverride("Horizontal", -0.8f);
    Frame();
    EXPECT_EQ(Focused(), "Item2");
    for (int i = 0; i < framesFor(ui::kFocusRepeatDelay) + 1; ++i) Frame();
    EXPECT_EQ(Focused(), "Item1");
    Input::SetAxisOverride("Horizontal", std::nullopt);
    Frame();
    Input::SetAxisOverride("Horizontal", -0.6f);
    Frame();
    EXPECT_EQ(Focused(), "Item0");
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace fw
