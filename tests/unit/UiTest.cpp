/*
 * Tests the interface without drawing it: layout, pointer routing, bindings, scrollbars, the
 * scripting helpers and access by field name. The fixture resets the engine for each test and
 * creates a probe component; widgets are bound to the probe's operations by name, pointer events
 * are fed in by hand, and the probe's list of calls shows what ran and in which order. Reading
 * that list empties it, so each expectation covers what happened since the last one. Rectangles
 * are worked out in canvas units with y up and compared in screen pixels with y down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScript.h"

namespace fw {
namespace {

// Records what the interface called on it.
class UiProbe : public Behaviour {
    // Makes the probe a component type that can be found by its class name, which BoundControls
    // reports back further down.
    FW_COMPONENT(UiProbe, Behaviour)

    std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping"); }
    void Take(int n) { calls.push_back("Take " + std::to_string(n)); }
    void Name(std::string s) { calls.push_back("Name " + s); }
    // Written as whole hundredths so that calls can be compared as text: a third comes out as
    // "Level 33".
    void Level(float v) { calls.push_back("Level " + std::to_string(static_cast<int>(std::lround(v * 100)))); }
    // Takes two arguments where a binding carries one, so it serves as an operation that a binding
    // cannot call.
    void Both(int, int) { calls.push_back("Both"); }
};

// Bindings find operations by these strings, so a method left out here could not be reached from a
// button.
FW_REFLECT(UiProbe) {
    d.Op("Ping", &UiProbe::Ping);
    d.Op("Take", &UiProbe::Take);
    d.Op("Name", &UiProbe::Name);
    d.Op("Level", &UiProbe::Level);
    d.Op("Both", &UiProbe::Both);
}

using ui::RectLayout;
using Strings = std::vector<std::string>;

::testing::AssertionResult SameRect(Rect got, Rect want, float tol = 1e-3f) {
    // A NaN on either side fails the comparison, since no comparison with NaN is true.
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol &&
        std::fabs(got.width - want.width) <= tol && std::fabs(got.height - want.height) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got {" << got.x << ", " << got.y << ", " << got.width << ", "
                                         << got.height << "} want {" << want.x << ", " << want.y << ", "
                                         << want.width << ", " << want.height << "}";
}

// The log is cleared in SetUp, so what this returns was logged by the current test, oldest first.
Strings Errors() {
    Strings out;
    for (const LogLine& l : log::Lines())
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

// The base of all the suites below. Each test starts with an empty scene, a 1280 x 720 screen, an
// empty log and one probe that is not on any canvas.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        Screen::SetSize(1280, 720);
        // Installed ahead of the reset, so that the interface is in place when the engine starts
        // afresh.
        ui::Install();
        Engine::Get().Reset();
        // Created after the reset, because a reset drops the objects made before it.
        probe = GameObject::Create("Probe")->AddComponent<UiProbe>();
    }
    void TearDown() override {
        Engine::Get().Reset();
        Screen::SetSize(1280, 720);
        log::Clear();
    }

    // The object must have a RectTransform, as everything made by the ui::Make functions in these
    // tests does.
    static Rect ScreenRect(GameObject* go) { return go->GetComponent<RectTransform>()->screenRect(); }
    static Button* ButtonOf(GameObject* go) { return go->GetComponent<Button>(); }
    // A box given in screen pixels (top-left, y down) on the unscaled 1280 x 720 canvas.
    static RectLayout Box(float x, float y, float w, float h) {
        // Anchors and pivot all sit at (0, 1), the top-left corner when y points up, which is why
        // y is negated: Box(100, 150, 50, 50) puts the pivot at (100, -150) from that corner.
        return {{0, 1}, {0, 1}, {0, 1}, {x, -y}, {w, h}};
    }
    // A button that reports its press, release and click to the probe as Take(tag*10 + 1..3).
    GameObject* Control(Transform* parent, const std::string& name, RectLayout rect, int tag) {
        // The click is bound through MakeButton, the other two are added after it. With tag 2 a
        // full tap reads Take 21, Take 22, Take 23, so the last digit tells the event and the rest
        // tells the button.
        GameObject* go = ui::MakeButton(parent, name, rect, probe, "Take", tag * 10 + 3);
        ButtonOf(go)->onPress.push_back({probe, "Take", tag * 10 + 1});
        ButtonOf(go)->onRelease.push_back({probe, "Take", tag * 10 + 2});
        return go;
    }
    // Down and up at one point with no move in between, the shortest way to a click.
    void Tap(int pointer, Vec2 at) {
        ui::PointerDown(pointer, at);
        ui::PointerUp(pointer, at);
    }
    // Hands over the calls and empties the list. A test that skips this would see older calls
    // again in its next expectation.
    Strings TakeCalls() {
        Strings c = probe->calls;
        probe->calls.clear();
        return c;
    }

    UiProbe* probe = nullptr;
};

// ---- Layout ---------------------------------------------------------------------------------

class UiLayout : public UiTest {};

// The scale is the square root of the product of both ratios to 1280 x 720. For 2560 x 720 that is
// sqrt(2 * 1) = 1.414, and for 720 x 1280 it is sqrt(0.5625 * 1.7778) = 1.
TEST_F(UiLayout, CanvasScaleMatchesWidthAndHeightHalfAndHalf) {
    struct Case {
        int w, h;
        float scale;
    };
    const std::vector<Case> cases = {
        {1280, 720, 1.0f},   {1920, 1080, 1.5f},      {640, 360, 0.5f},
        {800, 600, 0.72168784f},                      // sqrt(0.625 * 0.8333)
        {2560, 720, 1.41421356f},                     // twice as wide: the geometric mean
        {720, 1280, 1.0f},                            // portrait: the ratios cancel out
    };
    Canvas* canvas = ui::MakeCanvas("Canvas")->GetComponent<Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        // In its own units the canvas is the screen divided by the scale: at 800 x 600 about
        // 1108.5 x 831.4. On the screen it covers every pixel, whatever the scale.
        EXPECT_TRUE(SameRect(canvas->rect(), {0, 0, c.w / c.scale, c.h / c.scale}, 1e-2f));
        EXPECT_TRUE(SameRect(ScreenRect(&canvas->gameObject()), {0, 0, float(c.w), float(c.h)}, 1e-2f));
    }
}

TEST_F(UiLayout, AnExpandedCanvasKeepsTheWholeReferenceAreaOnScreen) {
    struct Case {
        int w, h;
        float scale;
    };
    const std::vector<Case> cases = {
        {1280, 720, 1.0f}, {1920, 1080, 1.5f}, {800, 600, 0.625f},  // 4:3: by the width, taller canvas
        {2560, 720, 1.0f},                                            // twice as wide: by the height
        {720, 1280, 0.5625f},                                         // upright: by the width
    };
    Canvas* canvas = ui::MakeCanvas("Canvas")->GetComponent<Canvas>();
    // Expand takes the smaller of the two ratios, so the other side of the canvas can only grow
    // beyond the reference.
    canvas->scaleMode = CanvasScaleMode::Expand;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        // At 800 x 600 the scale is 0.625 and the canvas 1280 x 960; at 720 x 1280 it is 0.5625
        // and the height about 2276. Neither side may fall below the reference size.
        EXPECT_GE(canvas->size().x, 1280.0f - 1e-2f);
        EXPECT_GE(canvas->size().y, 720.0f - 1e-2f);
    }
}

TEST_F(UiLayout, AnchorsPivotsAndStretchOnScaledScreens) {
    struct Case {
        const char* what;
        int w, h;
        RectLayout rect;
        Rect screen;  // pixels, top-left origin, worked by hand
    };
    const float k = 0.72168784f;  // the 800 x 600 scale
    // A layout lists anchor min, anchor max, pivot, position and size. With both anchors on one
    // point the size is the real size: the centred box starts at 640 - 50 = 590. Between stretched
    // anchors the size is a difference: 1280 - 20 = 1260. Fill takes left, bottom, right and top
    // margins, so (10, 20, 30, 40) leaves 1280 - 40 = 1240 by 720 - 60 = 660, starting 40 from the
    // top. Other screens multiply by the scale: 10 units are 15 px at 1080p.
    const std::vector<Case> cases = {
        {"centre", 1280, 720, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, {590, 335, 100, 50}},
        {"centre, moved up-right", 1280, 720, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, 40}, {100, 50}},
         {620, 295, 100, 50}},
        {"pivot at its top-left", 1280, 720, {{.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {200, 100}}, {640, 360, 200, 100}},
        {"bottom-left corner", 1280, 720, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 650, 100, 50}},
        {"top-right corner", 1280, 720, {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {1170, 20, 100, 50}},
        {"stretched, inset", 1280, 720, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}}, {10, 20, 1260, 680}},
        {"stretched, uneven margins", 1280, 720, RectLayout::Fill(10, 20, 30, 40), {10, 40, 1240, 660}},
        {"top bar", 1280, 720, {{0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {-100, 60}}, {50, 10, 1180, 60}},
        {"left column, pivot ignored across the stretch", 1280, 720, {{0, 0}, {0, 1}, {0, .3f}, {5, 0}, {80, 0}},
         {5, 0, 80, 720}},
        {"1080p bottom-left", 1920, 1080, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {15, 975, 150, 75}},
        {"1080p centre", 1920, 1080, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}},
         {885, 502.5f, 150, 75}},
        {"1080p stretched", 1920, 1080, RectLayout::Fill(10, 20, 10, 20), {15, 30, 1890, 1020}},
        {"800x600 top-right", 800, 600, {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}},
         {800 - 110 * k, 20 * k, 100 * k, 50 * k}},
        {"800x600 stretched", 800, 600, RectLayout::Fill(10, 20, 10, 20), {10 * k, 20 * k, 800 - 20 * k, 600 - 40 * k}},
        {"800x600 centre", 800, 600, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}},
         {400 - 50 * k, 300 - 25 * k, 100 * k, 50 * k}},
    };
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    // One box serves all cases, so each layout has to replace every value of the one before it.
    GameObject* box = ui::MakeRect(canvas, "Box", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen changes while the canvas exists, so rectangles have to be worked out from the
        // current size and not from the one at creation.
        Screen::SetSize(c.w, c.h);
        ui::Apply(*box->GetComponent<RectTransform>(), c.rect);
        EXPECT_TRUE(SameRect(ScreenRect(box), c.screen));
    }
}

TEST_F(UiLayout, NestedRectsFollowTheirParentAndItsScale) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    GameObject* panel = ui::MakePanel(canvas, "Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}});
    // Scaling works about the pivot, here the bottom-left corner, so the panel keeps that corner
    // at (100, 100) and shrinks from 400 x 200 to 200 x 100.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    GameObject* corner = ui::MakeRect(&panel->transform(), "Corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    GameObject* inset = ui::MakeRect(&panel->transform(), "Inset", RectLayout::Fill(20, 20, 20, 20));
    // A plain object in between (no RectTransform) hands its parent's rectangle on.
    GameObject* group = GameObject::Create("Group", &panel->transform());
    // Fills the nearest rectangle above it, which is the panel's, so the two must match on the
    // screen.
    GameObject* passed = ui::MakeRect(&group->transform(), "Passed", RectLayout::Fill());

    // Local rects ignore scale; the panel covers 100..300 x 100..200 on the canvas.
    EXPECT_TRUE(SameRect(panel->GetComponent<RectTransform>()->rect(), {0, 0, 400, 200}));
    // A local rectangle is measured from its own pivot. With the pivot at the top-right corner the
    // whole box lies at negative coordinates.
    EXPECT_TRUE(SameRect(corner->GetComponent<RectTransform>()->rect(), {-100, -50, 100, 50}));
    EXPECT_TRUE(SameRect(panel->GetComponent<RectTransform>()->canvasRect(), {100, 100, 200, 100}));
    // The panel's half scale applies to offset and size alike: the right edge is 300 - 5 = 295 and
    // the top 200 - 5 = 195, which leaves 50 x 25 starting at (245, 170).
    EXPECT_TRUE(SameRect(corner->GetComponent<RectTransform>()->canvasRect(), {245, 170, 50, 25}));
    // Turning y over puts the top edge at 720 - 195 = 525.
    EXPECT_TRUE(SameRect(ScreenRect(corner), {245, 525, 50, 25}));
    // Margins of 20 units shrink to 10 px under the panel's scale, so 200 x 100 becomes 180 x 80.
    EXPECT_TRUE(SameRect(ScreenRect(inset), {110, 530, 180, 80}));
    EXPECT_TRUE(SameRect(ScreenRect(passed), ScreenRect(panel)));

    // The scale of the child itself shrinks it about its own pivot (its top-right corner).
    corner->transform().SetLocalScale({2, 2, 1});
    // The corner at x 295, y 525 stays put while the size doubles to 100 x 50, so the left edge
    // moves from 245 to 195.
    EXPECT_TRUE(SameRect(ScreenRect(corner), {195, 525, 100, 50}));

    // Out of any canvas there is nothing on the screen.
    GameObject* loose = ui::MakeRect(nullptr, "Loose", {});
    // Without a canvas there is no scale to work with, and the answer is a rectangle of zeros.
    EXPECT_TRUE(SameRect(ScreenRect(loose), {}));
    EXPECT_EQ(loose->GetComponent<RectTransform>()->canvas(), nullptr);
    EXPECT_EQ(corner->GetComponent<RectTransform>()->canvas(), canvas->gameObject().GetComponent<Canvas>());
}

// Near edges belong to a rectangle and far edges do not, so neighbours that touch never both claim
// a point. This one runs from 10 up to but not including 40, and from 20 up to but not including
// 60.
TEST_F(UiLayout, RectEdges) {
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_FALSE(r.Contains({40, 30}));  // the far edge belongs to the neighbour
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.9f, 30}));
    // With no width there is no point that lies at or after the left edge and before the right
    // one.
    EXPECT_FALSE((Rect{0, 0, 0, 10}).Contains({0, 5}));
    EXPECT_TRUE(r.Overlaps({35, 55, 100, 100}));
    EXPECT_TRUE(r.Overlaps({0, 0, 1000, 1000}));  // containing it
    EXPECT_FALSE(r.Overlaps({40, 20, 10, 10}));   // only touching
    EXPECT_FALSE(r.Overlaps({-50, 20, 10, 10}));
    EXPECT_FALSE(r.Overlaps({20, 30, 0, 5}));  // a line inside it has no area to share
    // Asked the other way round, since the empty rectangle may be on either side of the call.
    EXPECT_FALSE((Rect{20, 30, 0, 5}).Overlaps(r));
}

// ---- Routing --------------------------------------------------------------------------------

class UiRouting : public UiTest {};

TEST_F(UiRouting, TopmostIsTheLastDrawn) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    GameObject* a = Control(canvas, "A", Box(100, 100, 200, 100), 1);
    GameObject* b = Control(canvas, "B", Box(200, 150, 200, 100), 2);  // overlaps A's lower right
    GameObject* child = Control(&a->transform(), "Child", Box(0, 0, 50, 50), 3);
    // The child's first box is replaced by one anchored to A's bottom-left corner, which covers x
    // 100 to 160 and y 160 to 200 on the screen.
    ui::Apply(*child->GetComponent<RectTransform>(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {60, 40}});  // A's bottom-left
    GameObject* label = ui::MakeText(&b->transform(), "Caption", RectLayout::Fill(), "Go");

    // The points are picked by who covers them: A spans 100 to 300 by 100 to 200 and B spans 200
    // to 400 by 150 to 250, so (250, 180) lies in both and (350, 220) in B alone.
    EXPECT_EQ(ui::Raycast({150, 120}), a);
    EXPECT_EQ(ui::Raycast({250, 180}), b);      // later sibling over the earlier one
    EXPECT_EQ(ui::Raycast({350, 220}), b);      // the caption takes no pointer
    EXPECT_EQ(ui::Raycast({120, 190}), child);  // a child over its parent
    EXPECT_EQ(ui::Raycast({50, 50}), nullptr);
    EXPECT_NE(label, nullptr);

    // Draw order is sibling order, so moving B to the front of the list puts it at the bottom of
    // the pile.
    b->transform().SetAsFirstSibling();  // now drawn first: A (and its child) cover it
    EXPECT_EQ(ui::Raycast({250, 180}), a);

    // A raycast-target caption hands the press to the button it belongs to.
    label->GetComponent<Text>()->raycastTarget = true;
    EXPECT_EQ(ui::Raycast({350, 220}), label);
    // Raycast names the object that was hit, ControlAt the control that answers for it, found by
    // going up from the hit object to its parents.
    EXPECT_EQ(ui::ControlAt({350, 220}), ButtonOf(b));
    Tap(0, {350, 220});
    EXPECT_EQ(TakeCalls(), (Strings{"Take 21", "Take 22", "Take 23"}));
    Tap(0, {120, 190});
    // The child has a button of its own, so the press stops there and A hears nothing of it.
    EXPECT_EQ(TakeCalls(), (Strings{"Take 31", "Take 32", "Take 33"}));
}

TEST_F(UiRouting, CanvasesBySortingOrderThenHierarchy) {
    GameObject* high = ui::MakeCanvas("High", 5);
    GameObject* low = ui::MakeCanvas("Low", 0);
    GameObject* inHigh = Control(&high->transform(), "InHigh", Box(100, 100, 100, 100), 1);
    GameObject* inLow = Control(&low->transform(), "InLow", Box(100, 100, 100, 100), 2);
    EXPECT_EQ(ui::Raycast({150, 150}), inHigh);  // made first, but sorted above

    // Low was made after High, so with equal orders it wins.
    low->GetComponent<Canvas>()->sortingOrder = 5;  // a tie: the later canvas is on top
    EXPECT_EQ(ui::Raycast({150, 150}), inLow);
    Tap(0, {150, 150});
    EXPECT_EQ(TakeCalls(), (Strings{"Take 21", "Take 22", "Take 23"}));

    low->GetComponent<Canvas>()->SetEnabled(false);  // a canvas that does not draw takes nothing
    EXPECT_EQ(ui::Raycast({150, 150}), inHigh);
    low->GetComponent<Canvas>()->SetEnabled(true);
    low->SetActive(false);
    EXPECT_EQ(ui::Raycast({150, 150}), inHigh);
    // With Low inactive as well, nothing is left to hit at this point. InHigh stays off for the
    // rest of the test.
    inHigh->SetActive(false);
    EXPECT_EQ(ui::Raycast({150, 150}), nullptr);

    // A canvas nested in another is part of the outer one's tree, whatever its own order.
    GameObject* nested = ui::MakeCanvas("Nested", -100, &high->transform());
    // Stretched over the outer canvas, so that boxes inside it are still given in screen pixels.
    ui::Apply(*nested->GetComponent<RectTransform>(), RectLayout::Fill());
    GameObject* deep = Control(&nested->transform(), "Deep", Box(100, 100, 100, 100), 3);
    // Low now stands at 0, between the nested canvas's -100 and High's 5. If the nested order
    // counted, InLow would be hit here.
    low->GetComponent<Canvas>()->sortingOrder = 0;
    low->SetActive(true);
    EXPECT_EQ(ui::Raycast({150, 150}), deep);
}

TEST_F(UiRouting, WhatIsNotInteractableStillBlocks) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    Control(canvas, "Below", Box(100, 100, 300, 300), 1);
    GameObject* dead = Control(canvas, "Dead", Box(100, 100, 100, 100), 2);
    // The button refuses the press but its image stays a target, so the press must not fall
    // through to the button below.
    ButtonOf(dead)->interactable = false;
    ui::MakePanel(canvas, "Backdrop", Box(300, 300, 100, 100));  // an image with no button

    for (Vec2 at : {Vec2(150, 150), Vec2(350, 350)}) {
        Tap(0, at);
        // Blocked points count as being over the interface, which is how a game can tell that a
        // touch was not meant for it.
        EXPECT_TRUE(ui::IsPointerOverUI(at));
    }
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_FALSE(ButtonOf(dead)->pressed());

    // Lies in Below's box, which runs from 100 to 400 both ways, but outside the two covers at its
    // corners.
    Tap(0, {250, 250});  // the uncovered part still works
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 12", "Take 13"}));

    // A graphic that is not a raycast target lets the pointer through.
    GameObject* glass = ui::MakePanel(canvas, "Glass", Box(100, 100, 300, 300));
    // Glass is the last sibling and covers all of Below, so the tap gets through just because the
    // target flag is off.
    glass->GetComponent<Image>()->raycastTarget = false;
    Tap(0, {250, 250});
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 12", "Take 13"}));
}

TEST_F(UiRouting, TwoPointersHoldTwoButtons) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    GameObject* pedal = Control(canvas, "Pedal", Box(1000, 500, 200, 200), 1);
    GameObject* steer = Control(canvas, "Steer", Box(50, 500, 200, 200), 2);

    ui::PointerDown(0, {1100, 600});
    ui::PointerDown(1, {150, 600});
    EXPECT_TRUE(ButtonOf(pedal)->pressed());
    EXPECT_TRUE(ButtonOf(steer)->pressed());
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 21"}));

    // A press belongs to its pointer until that pointer is lifted; moving away neither releases
    // the button nor hands the press to something else.
    ui::PointerMove(1, {900, 100});  // the steering finger slides off; its button stays held
    ui::PointerUp(0, {1100, 600});
    EXPECT_FALSE(ButtonOf(pedal)->pressed());
    EXPECT_TRUE(ButtonOf(steer)->pressed());
    // The release is reported before the click.
    EXPECT_EQ(TakeCalls(), (Strings{"Take 12", "Take 13"}));

    ui::PointerUp(1, {900, 100});  // released off the button: no click
    EXPECT_FALSE(ButtonOf(steer)->pressed());
    EXPECT_EQ(TakeCalls(), (Strings{"Take 22"}));

    // Two fingers on one button: pressed until the last lets go, a click for each.
    ui::PointerDown(0, {1050, 550});
    ui::PointerDown(1, {1150, 650});
    ui::PointerUp(0, {1050, 550});
    EXPECT_TRUE(ButtonOf(pedal)->pressed());
    ui::PointerUp(1, {1150, 650});
    EXPECT_FALSE(ButtonOf(pedal)->pressed());
    // One press and one release for the pair, but two clicks. The first finger up gives 13 alone,
    // since the button is still held; the last one gives 12 and then 13.
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 13", "Take 12", "Take 13"}));
}

TEST_F(UiRouting, AClickNeedsPressAndReleaseOnTheSameButton) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    Control(canvas, "A", Box(100, 100, 100, 100), 1);
    Control(canvas, "B", Box(300, 100, 100, 100), 2);

    // Pointer -1 is the mouse; touches in these tests have ids from 0 up.
    ui::PointerDown(-1, {150, 150});
    ui::PointerUp(-1, {600, 600});  // off everything
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 12"}));

    // The release goes to the button where the press began, so A gets its 12 and B hears nothing
    // at all.
    ui::PointerDown(-1, {150, 150});
    ui::PointerUp(-1, {350, 150});  // onto another button: neither is clicked
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 12"}));

    ui::PointerDown(-1, {600, 600});  // down on nothing, up on a button
    ui::PointerUp(-1, {150, 150});
    EXPECT_TRUE(probe->calls.empty());

    ui::PointerDown(-1, {150, 150});
    // What lies under the pointer on the way does not matter; the places of the press and of the
    // release decide the click.
    ui::PointerMove(-1, {600, 600});
    ui::PointerMove(-1, {160, 160});  // wandered off and came back
    ui::PointerUp(-1, {160, 160});
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 12", "Take 13"}));

    // A down with no up in between (a lost event) lets go of the first press without a click.
    ui::PointerDown(3, {150, 150});
    ui::PointerDown(3, {350, 150});
    ui::PointerUp(3, {350, 150});
    // The second down closes the first press with 12, and the button under the new position then
    // gets a whole tap of its own.
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 12", "Take 21", "Take 22", "Take 23"}));
}

TEST_F(UiRouting, InteractableIsCheckedAtPressAndAtRelease) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    Button* b = ButtonOf(Control(canvas, "A", Box(100, 100, 100, 100), 1));

    ui::PointerDown(0, {150, 150});
    // Without the release a control that acts while held would be stuck on, so losing interactable
    // must not swallow it.
    b->interactable = false;  // greyed out while held: the release still comes, the click not
    ui::PointerUp(0, {150, 150});
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 12"}));

    b->interactable = true;
    // Unlike a cleared interactable, this takes the button out of the search for a control
    // altogether, so not even a press is reported.
    b->SetEnabled(false);  // a switched-off button is not a control; its image still blocks
    Tap(0, {150, 150});
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_TRUE(ui::IsPointerOverUI(Vec2(150, 150)));
}

TEST_F(UiRouting, HidingAHeldButtonReleasesItOnce) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    GameObject* hud = ui::MakeRect(canvas, "Hud", RectLayout::Fill());
    GameObject* pedal = Control(&hud->transform(), "Pedal", Box(100, 100, 100, 100), 1);

    ui::PointerDown(0, {150, 150});
    // Hiding a parent is enough, and the release runs inside this call: the state is checked right
    // after it with no engine step in between.
    hud->SetActive(false);
    EXPECT_FALSE(ButtonOf(pedal)->pressed());
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 12"}));
    // Showing the button again must not bring the press back, although the finger is still down.
    hud->SetActive(true);
    ui::PointerUp(0, {150, 150});  // the press was already let go: nothing more
    EXPECT_TRUE(probe->calls.empty());

    // Destroyed while held, a button calls nothing: what it would call may be going too.
    ui::PointerDown(0, {150, 150});
    // Drops the press recorded by the line above, so the list has to stay empty from here.
    TakeCalls();
    Destroy(&canvas->gameObject());
    // A frame passes between the destroy and the lift, so the pointer comes up when its button is
    // already gone.
    Engine::Get().Step(0.016f);
    ui::PointerUp(0, {150, 150});
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UiRouting, ResetForgetsHeldPointers) {
    auto build = [&] {
        // The probe from SetUp goes away with the reset, so the pointer held by the fixture has to
        // be replaced along with the widgets.
        probe = GameObject::Create("Probe")->AddComponent<UiProbe>();
        Control(&ui::MakeCanvas("Canvas")->transform(), "A", Box(100, 100, 100, 100), 1);
    };
    build();
    ui::PointerDown(0, {150, 150});
    // The pointer table has to be emptied here too. A leftover entry would match pointer 0 when it
    // is lifted over a new button in the same place.
    Engine::Get().Reset();
    build();
    EXPECT_FALSE(ui::IsPointerDown(0));
    ui::PointerUp(0, {150, 150});  // belongs to the old press: no click on the new button
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(UiRouting, PointerOverUi) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    ui::MakePanel(canvas, "Panel", Box(100, 100, 100, 100));
    GameObject* caption = ui::MakeText(canvas, "Caption", Box(400, 100, 100, 100), "hi");

    // There are two forms of this question: one takes a position, the other a pointer id and uses
    // where that pointer was last seen.
    EXPECT_TRUE(ui::IsPointerOverUI(Vec2(150, 150)));
    EXPECT_FALSE(ui::IsPointerOverUI(Vec2(450, 150)));  // text alone does not catch the pointer
    EXPECT_FALSE(ui::IsPointerOverUI(Vec2(50, 50)));
    EXPECT_NE(caption, nullptr);

    EXPECT_FALSE(ui::IsPointerOverUI(-1));  // never seen
    ui::PointerMove(-1, {150, 150});
    EXPECT_TRUE(ui::IsPointerOverUI(-1));  // the mouse hovers
    ui::PointerDown(-1, {150, 150});
    ui::PointerUp(-1, {150, 150});
    // The mouse keeps its position between clicks, while a touch has one only as long as it is
    // down.
    EXPECT_TRUE(ui::IsPointerOverUI(-1));  // and is still there after a click
    ui::PointerMove(-1, {50, 50});
    EXPECT_FALSE(ui::IsPointerOverUI(-1));

    ui::PointerMove(2, {150, 150});  // a touch that is not down is nowhere
    EXPECT_FALSE(ui::IsPointerOverUI(2));
    ui::PointerDown(2, {50, 50});
    EXPECT_FALSE(ui::IsPointerOverUI(2));
    // The answer follows the touch as it moves, even though it went down beside the panel.
    ui::PointerMove(2, {150, 150});
    EXPECT_TRUE(ui::IsPointerOverUI(2));
    EXPECT_TRUE(ui::IsPointerDown(2));
    ui::PointerUp(2, {150, 150});
    EXPECT_FALSE(ui::IsPointerOverUI(2));
    EXPECT_FALSE(ui::IsPointerDown(2));
}

// ---- Bindings -------------------------------------------------------------------------------

class UiBindings : public UiTest {};

TEST_F(UiBindings, ReachOperationsWithAndWithoutAnArgument) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    // The click binding made here comes first in the onClick list, ahead of the three added below.
    Button* b = ButtonOf(ui::MakeButton(canvas, "B", Box(100, 100, 100, 100), probe, "Ping", {}, "Go"));
    b->onClick.push_back({probe, "Take", 7});
    b->onClick.push_back({probe, "Name", "bmx"});
    b->onClick.push_back({probe, "Ping", 99});  // takes nothing: the argument is left out
    b->onPress.push_back({probe, "Take", 1});
    b->onRelease.push_back({probe, "Take", 2});

    Tap(0, {150, 150});
    // Press, release, then the click bindings in the order they were added.
    EXPECT_EQ(TakeCalls(), (Strings{"Take 1", "Take 2", "Ping", "Take 7", "Name bmx", "Ping"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UiBindings, BrokenBindingsAreLoggedAndTheRestStillRun) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    // Lives on an object of its own, so it can be destroyed while the button that calls it stays.
    UiProbe* gone = GameObject::Create("Gone")->AddComponent<UiProbe>();
    // The first binding names an operation that the probe does not have.
    Button* b = ButtonOf(ui::MakeButton(canvas, "B", Box(100, 100, 100, 100), probe, "Missing"));
    b->onClick.push_back({probe, "Take", "seven"});  // does not fit an int
    b->onClick.push_back({probe, "Take", {}});       // takes one, given none
    b->onClick.push_back({probe, "Both", 1});        // takes two
    b->onClick.push_back({gone, "Ping", {}});
    b->onClick.push_back({probe, "Ping", {}});
    Destroy(&gone->gameObject());
    // Lets the destroyed target go, so the tap meets a binding whose target no longer exists.
    Engine::Get().Step(0.016f);

    Tap(0, {150, 150});
    EXPECT_EQ(TakeCalls(), (Strings{"Ping"}));
    const Strings errors = Errors();
    // One error for each broken binding: the unknown name, the wrong type, the absent argument,
    // the operation that takes two and the destroyed target. The last binding is in order and has
    // to run after all of them.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("\"Missing\""), std::string::npos) << errors[0];
    // The message gives the path of the button in the scene, without which a wrong binding would
    // be hard to find.
    EXPECT_NE(errors[0].find("Canvas/B"), std::string::npos) << errors[0];
}

// ---- Scrollbar ------------------------------------------------------------------------------

class UiScrollbar : public UiTest {};

TEST_F(UiScrollbar, DraggingTheHandleMovesTheValue) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    // A 400 px track from x 100 to 500; the handle is a quarter of it, so it travels 300 px.
    GameObject* go = ui::MakeScrollbar(canvas, "Bar", Box(100, 100, 400, 40), ScrollDirection::LeftToRight, 0.25f,
                                       probe, "Level");
    auto* bar = go->GetComponent<Scrollbar>();
    // The handle is an object with a rectangle of its own, placed by the bar according to value
    // and size.
    GameObject* handle = &bar->handleRect->gameObject();
    EXPECT_TRUE(SameRect(ScreenRect(handle), {100, 100, 100, 40}));
    EXPECT_EQ(ui::ControlAt({150, 120}), bar);  // the handle image reaches the bar

    ui::PointerDown(0, {130, 120});  // grab the handle 30 px in
    // The grab point stays 30 px into the handle, so its left edge goes to 250 and the value is
    // (250 - 100) / 300 = 0.5.
    ui::PointerMove(0, {280, 120});
    EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
    EXPECT_TRUE(SameRect(ScreenRect(handle), {250, 100, 100, 40}));
    ui::PointerMove(0, {900, 300});  // past the end, and off the bar: still dragging, clamped
    EXPECT_EQ(bar->value(), 1.0f);
    // The point of the release counts as a last drag: the left edge is 230 - 30 = 200, which gives
    // 100 / 300.
    ui::PointerUp(0, {230, 120});
    EXPECT_NEAR(bar->value(), 1.0f / 3.0f, 1e-5f);
    // One call for each change of value. The grab itself leaves the value at 0 and calls nothing.
    EXPECT_EQ(TakeCalls(), (Strings{"Level 50", "Level 100", "Level 33"}));
    ui::PointerMove(0, {400, 120});  // let go: moving no longer drags
    EXPECT_NEAR(bar->value(), 1.0f / 3.0f, 1e-5f);

    ui::PointerDown(1, {400, 120});  // on the track past the handle: it jumps to centre there
    // Centred on 400, the 100 px handle starts at 350, so the value is 250 / 300, or about 0.83.
    EXPECT_NEAR(bar->value(), (400.0f - 100.0f - 50.0f) / 300.0f, 1e-5f);
    ui::PointerUp(1, {400, 120});

    bar->interactable = false;
    ui::PointerDown(1, {130, 120});
    ui::PointerMove(1, {280, 120});
    ui::PointerUp(1, {280, 120});
    // Still the value of the jump above: a bar that is not interactable ignores the press and the
    // drag that follows.
    EXPECT_NEAR(bar->value(), 250.0f / 300.0f, 1e-5f);
    EXPECT_TRUE(ui::IsPointerOverUI(Vec2(280, 120)));  // and it still blocks
}

TEST_F(UiScrollbar, DirectionsAndClamping) {
    struct Case {
        ScrollDirection dir;
        Vec2 from, to;  // a drag from the handle's start to a point worth 0.5
        Rect handleAtHalf;
    };
    // Track 100..300 x 100..300 (a square), handle a fifth of it: 160 px of travel.
    const std::vector<Case> cases = {
        {ScrollDirection::LeftToRight, {100, 200}, {180, 200}, {180, 100, 40, 200}},
        {ScrollDirection::RightToLeft, {299, 200}, {219, 200}, {180, 100, 40, 200}},
        {ScrollDirection::BottomToTop, {200, 299}, {200, 219}, {100, 180, 200, 40}},
        {ScrollDirection::TopToBottom, {200, 100}, {200, 180}, {100, 180, 200, 40}},
    };
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        GameObject* go = ui::MakeScrollbar(canvas, "Bar", Box(100, 100, 200, 200), c.dir, 0.2f);
        auto* bar = go->GetComponent<Scrollbar>();
        // The bars that start at the far end are grabbed at 299 because 300, the far edge, is
        // outside the rectangle. In each case the drag is 80 px of 160, which is worth 0.5.
        ui::PointerDown(0, c.from);
        ui::PointerMove(0, c.to);
        ui::PointerUp(0, c.to);
        EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
        EXPECT_TRUE(SameRect(ScreenRect(&bar->handleRect->gameObject()), c.handleAtHalf));
        // The bar's own account of where its handle is must agree with the handle's RectTransform.
        EXPECT_TRUE(SameRect(bar->handleScreenRect(), c.handleAtHalf));
        // All four bars use the same place, so each is hidden before the next one is tested.
        go->SetActive(false);
    }

    auto* bar = ui::MakeScrollbar(canvas, "Bar", Box(0, 0, 100, 10), ScrollDirection::LeftToRight, 0.5f)
                    ->GetComponent<Scrollbar>();
    // Pairs of input and expected result, used for value and size alike. NaN is listed because an
    // ordinary clamp passes it on: it compares false with both limits.
    const std::vector<std::pair<float, float>> clamps = {{-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}, {0.25f, 0.25f}};
    for (auto [in, out] : clamps) {
        bar->SetValue(in);
        EXPECT_EQ(bar->value(), out);
        bar->SetSize(in);
        EXPECT_EQ(bar->size(), out);
    }
}

// ---- Scripting support ----------------------------------------------------------------------

class UiScript : public UiTest {};

TEST_F(UiScript, VisibleMeansActiveDrawnAndOnScreen) {
    GameObject* canvas = ui::MakeCanvas("Canvas");
    GameObject* menu = ui::MakeRect(&canvas->transform(), "Menu", RectLayout::Fill());
    GameObject* button = ui::MakeButton(&menu->transform(), "Play", Box(100, 100, 100, 100), probe, "Ping");
    EXPECT_TRUE(ui::IsVisible(*button));

    struct Case {
        const char* what;
        RectLayout rect;
        bool visible;
    };
    // The edge cases follow the rule for overlaps: a box that starts at x 1280 touches the screen
    // without sharing any area, and one with no width has none to share.
    const std::vector<Case> cases = {
        {"inside", Box(100, 100, 100, 100), true},
        {"half off the left edge", Box(-50, 100, 100, 100), true},
        {"off to the left", Box(-200, 100, 100, 100), false},
        {"just past the right edge", Box(1280, 100, 100, 100), false},
        {"below the bottom", Box(100, 800, 100, 100), false},
        {"zero size", Box(100, 100, 0, 100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Apply(*button->GetComponent<RectTransform>(), c.rect);
        EXPECT_EQ(ui::IsVisible(*button), c.visible);
    }

    // Back on the screen, so that each refusal below has one cause: first the inactive parent,
    // then the disabled canvas.
    ui::Apply(*button->GetComponent<RectTransform>(), Box(100, 100, 100, 100));
    menu->SetActive(false);
    EXPECT_FALSE(ui::IsVisible(*button));
    // What cannot be seen cannot be hit either.
    EXPECT_EQ(ui::Raycast({150, 150}), nullptr);
    menu->SetActive(true);
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(ui::IsVisible(*button));
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_FALSE(ui::IsVisible(probe->gameObject()));  // not on any canvas

    Screen::SetSize(800, 600);  // smaller screen, same layout: still on it
    EXPECT_TRUE(ui::IsVisible(*button));
}

TEST_F(UiScript, BoundControlsInHierarchyOrder) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    GameObject* hidden = ui::MakeRect(canvas, "Hidden", RectLayout::Fill());
    // First sits under the earlier sibling, so it leads the list although its parent is hidden
    // later.
    Button* first = ButtonOf(ui::MakeButton(&hidden->transform(), "First", Box(0, 0, 50, 50), probe, "Take", 3));
    Button* second = ButtonOf(ui::MakeButton(canvas, "Second", Box(100, 0, 50, 50), probe, "Ping"));
    // The release binding is added before the press one, to show that the result is ordered by
    // kind, click, press, release, and not by when they were added.
    second->onRelease.push_back({probe, "Name", "x"});
    // A binding without a target is still listed, with an empty class name, so that a script can
    // see it is there.
    second->onPress.push_back({nullptr, "Ping", {}});
    // With neither target nor operation there is nothing to report, which is why four entries are
    // expected and not five.
    ui::MakeButton(canvas, "Unwired", Box(200, 0, 50, 50), nullptr, "");
    hidden->SetActive(false);

    const auto all = ui::BoundControls(false);
    // Stops the test on any other count, since the loop below uses the index on the four expected
    // rows as well.
    ASSERT_EQ(all.size(), 4u);
    struct Want {
        Button* button;
        ui::BindingKind kind;
        const char* cls;
        const char* op;
    };
    const Want want[] = {
        {first, ui::BindingKind::Click, "UiProbe", "Take"},
        {second, ui::BindingKind::Click, "UiProbe", "Ping"},
        {second, ui::BindingKind::Press, "", "Ping"},
        {second, ui::BindingKind::Release, "UiProbe", "Name"},
    };
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].button, want[i].button);
        EXPECT_EQ(all[i].kind, want[i].kind);
        EXPECT_EQ(all[i].targetClass, want[i].cls);
        EXPECT_EQ(all[i].operation, want[i].op);
    }
    EXPECT_EQ(all[0].arg.AsInt(), 3);
    // An operation bound without an argument reports nil, which is different from a zero.
    EXPECT_TRUE(all[1].arg.IsNil());
    EXPECT_EQ(all[3].arg.AsString(), "x");
    EXPECT_STREQ(ui::BindingKindName(all[3].kind), "onRelease");

    const auto visible = ui::BoundControls(true);
    // First is under the hidden parent, so its one entry drops out and the three of Second remain.
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible[0].button, second);
}

TEST_F(UiScript, ClickPressAndReleaseGoThroughTheRouting) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    GameObject* go = Control(canvas, "Pedal", Box(100, 100, 100, 100), 1);
    Button* pedal = ButtonOf(go);
    Button* other = ButtonOf(Control(canvas, "Other", Box(400, 100, 100, 100), 2));

    Vec2 where;
    // Finds the point at which a script would press, the middle of the button, and says whether
    // the button is what a pointer would reach there.
    EXPECT_TRUE(ui::Topmost(*pedal, where));
    EXPECT_EQ(where, Vec2(150, 150));
    // Takes the same way as a finger, so press, release and click all run, in that order.
    EXPECT_TRUE(ui::Click(*pedal));
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 12", "Take 13"}));

    // A scripted press is its own pointer: a real finger on another button does not disturb it.
    EXPECT_TRUE(ui::Press(*pedal));
    ui::PointerDown(0, {450, 150});
    EXPECT_TRUE(pedal->pressed());
    EXPECT_TRUE(pedal->IsHeldBy(ui::ScriptedPointerId(*pedal)));
    EXPECT_TRUE(ui::Release(*pedal));
    ui::PointerUp(0, {450, 150});
    // The calls of the two pointers interleave in the order of the events, and each button gets
    // its whole sequence.
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 21", "Take 12", "Take 13", "Take 22", "Take 23"}));
    EXPECT_FALSE(ui::Release(*pedal));  // nothing held any more
    // Each of these buttons has its own scripted pointer, so one can be held while another is
    // clicked.
    EXPECT_NE(ui::ScriptedPointerId(*pedal), ui::ScriptedPointerId(*other));

    // Covered, not interactable or hidden: refused, and nothing runs.
    GameObject* cover = ui::MakePanel(canvas, "Cover", Box(120, 120, 100, 100));
    // The cover leaves a strip of the button free at the top and left, but it lies over the
    // middle, and that decides.
    EXPECT_FALSE(ui::Topmost(*pedal, where));
    EXPECT_FALSE(ui::Click(*pedal));
    EXPECT_FALSE(ui::Press(*pedal));
    cover->SetActive(false);
    pedal->interactable = false;
    // Being on top and being willing are separate questions: the greyed button can be reached, yet
    // the click on it is refused.
    EXPECT_TRUE(ui::Topmost(*pedal, where));
    EXPECT_FALSE(ui::Click(*pedal));
    pedal->interactable = true;
    go->SetActive(false);
    EXPECT_FALSE(ui::Topmost(*pedal, where));
    EXPECT_FALSE(ui::Click(*pedal));
    // None of the refused calls may have run even a press.
    EXPECT_TRUE(probe->calls.empty());

    // Covered while held: the release still happens, but there is no click and it says so.
    go->SetActive(true);
    EXPECT_TRUE(ui::Press(*pedal));
    cover->SetActive(true);
    EXPECT_FALSE(ui::Release(*pedal));
    EXPECT_FALSE(pedal->pressed());
    // Press and release without 13, since at the release the cover and not the button was under
    // the pointer.
    EXPECT_EQ(TakeCalls(), (Strings{"Take 11", "Take 12"}));
}

// ---- Registry -------------------------------------------------------------------------------

class UiRegistry : public UiTest {};

TEST_F(UiRegistry, FieldsAreReachableByName) {
    // The names that scripts and scene data can rely on. Text and Image are asked for color and
    // raycastTarget as well, which Graphic also lists, so a lookup on the derived type has to find
    // them.
    const std::vector<std::pair<const char*, Strings>> types = {
        {"Canvas", {"sortingOrder"}},
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Graphic", {"color", "raycastTarget"}},
        {"Text", {"text", "fontSize", "color", "raycastTarget"}},
        {"Image", {"sprite", "fillAmount", "color", "raycastTarget"}},
        {"Button", {"interactable"}},
        {"Scrollbar", {"value", "size", "interactable"}},
    };
    for (auto& [name, fields] : types) {
        const TypeInfo* t = TypeInfo::ByName(name);
        // Stops here, because the lines below would otherwise use a null type.
        ASSERT_NE(t, nullptr) << name;
        for (auto& f : fields) EXPECT_NE(t->FindField(f), nullptr) << name << "." << f;
    }

    // Written by name, the clamped ones stay in range.
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    auto* image = ui::MakePanel(canvas, "Gauge", {})->GetComponent<Image>();
    auto* bar = ui::MakeScrollbar(canvas, "Bar", {}, ScrollDirection::LeftToRight, 0.1f)->GetComponent<Scrollbar>();
    // Goes through the reflected setter with a plain Component pointer, so the clamp has to sit on
    // this path too and not just in SetFillAmount.
    Image::StaticType().FindField("fillAmount")->set(static_cast<Component*>(image), Value(1.5));
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-0.5f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    // The value is a whole number while the field is a fraction, so it is converted first and then
    // clamped to 1.
    Scrollbar::StaticType().FindField("value")->set(static_cast<Component*>(bar), Value(7));
    EXPECT_EQ(bar->value(), 1.0f);
    auto* rt = image->GetComponent<RectTransform>();
    // Values carry vectors with three parts; a field with two takes x and y and leaves z out.
    RectTransform::StaticType().FindField("sizeDelta")->set(static_cast<Component*>(rt), Value(Vec3(30, 40, 0)));
    EXPECT_EQ(rt->sizeDelta, Vec2(30, 40));

    // Made by class name, as scripts do: captions let the pointer through, images do not.
    GameObject* go = ui::MakeRect(canvas, "ByName", {});
    // Adding by type gives back the base pointer. The cast is sound because the type was looked up
    // under the very name of the class it is cast to.
    auto* text = static_cast<Text*>(go->AddComponent(*TypeInfo::ByName("Text")));
    auto* picture = static_cast<Image*>(go->AddComponent(*TypeInfo::ByName("Image")));
    ASSERT_TRUE(text && picture);
    // The defaults belong to the components themselves, so they hold without the help of MakeText
    // or MakePanel.
    EXPECT_FALSE(text->raycastTarget);
    EXPECT_TRUE(picture->raycastTarget);
    EXPECT_EQ(picture->fillAmount(), 1.0f);
}

}  // namespace
}  // namespace fw
