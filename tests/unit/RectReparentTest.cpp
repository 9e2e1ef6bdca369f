// Moving an interface object to another parent without it jumping on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"

namespace fw {
namespace {

using ui::RectLayout;

::testing::AssertionResult SameRect(Rect got, Rect want, float tol = 1e-3f) {
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol &&
        std::fabs(got.width - want.width) <= tol && std::fabs(got.height - want.height) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got {" << got.x << ", " << got.y << ", " << got.width << ", "
                                         << got.height << "} want {" << want.x << ", " << want.y << ", "
                                         << want.width << ", " << want.height << "}";
}

class RectReparent : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Engine::Get().Reset();
    }
    void TearDown() override { Engine::Get().Reset(); }
};

TEST_F(RectReparent, KeepsItsPlaceOnTheCanvasWhateverTheParents) {
    struct Case {
        const char* what;
        RectLayout from;    // the old parent, under the canvas
        float fromScale;    // the old parent's scale
        RectLayout to;      // the new parent, under the canvas
        float toScale;      // the new parent's scale
        RectLayout child;   // the moved object, under the old parent
        float childScale;   // its own scale, kept
    };
    const RectLayout offCentre{{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {-120, 80}, {600, 300}};
    const std::vector<Case> cases = {
        {"out of a centred group into a full-screen panel", offCentre, 1, RectLayout::Fill(), 1,
         RectLayout::At({0, 1}, {20, -30}, {140, 100}), 1},
        {"into a corner box, pivot at the child's bottom-right", RectLayout::Fill(), 1,
         RectLayout::At({1, 0}, {-40, 40}, {200, 200}), 1, {{.5f, .5f}, {.5f, .5f}, {1, 0}, {30, -10}, {80, 60}}, 1},
        {"out of a half-size group: it keeps its span on the canvas", offCentre, 0.5f, RectLayout::Fill(), 1,
         RectLayout::At({.5f, .5f}, {10, 10}, {140, 100}), 1},
        {"into a doubled group", RectLayout::Fill(), 1, offCentre, 2, RectLayout::At({0, 0}, {5, 5}, {50, 40}), 1},
        {"stretched across its old parent", offCentre, 1, RectLayout::Fill(100, 50, 100, 50), 1,
         RectLayout::Fill(10, 20, 30, 40), 1},
        {"scaled itself, mid pop-in", offCentre, 1, RectLayout::Fill(), 1, RectLayout::At({.5f, .5f}, {0, 0}, {140, 100}),
         0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().Reset();
        Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
        GameObject* from = ui::MakeRect(canvas, "From", c.from);
        from->transform().SetLocalScale({c.fromScale, c.fromScale, 1});
        GameObject* to = ui::MakeRect(canvas, "To", c.to);
        to->transform().SetLocalScale({c.toScale, c.toScale, 1});
        GameObject* child = ui::MakeRect(&from->transform(), "Child", c.child);
        child->transform().SetLocalScale({c.childScale, c.childScale, 1});
        auto* rt = child->GetComponent<RectTransform>();
        const Rect before = rt->canvasRect();
        const Vec2 anchorMin = rt->anchorMin, anchorMax = rt->anchorMax, pivot = rt->pivot;

        rt->SetParentKeepingPlace(&to->transform());

        EXPECT_EQ(child->transform().parent(), &to->transform());
        EXPECT_TRUE(SameRect(rt->canvasRect(), before));
        EXPECT_EQ(rt->anchorMin, anchorMin);
        EXPECT_EQ(rt->anchorMax, anchorMax);
        EXPECT_EQ(rt->pivot, pivot);
        EXPECT_FLOAT_EQ(child->transform().localScale().x, c.childScale);
    }
}

TEST_F(RectReparent, UnderAParentScaledToNothingItOnlyMoves) {
    Transform* canvas = &ui::MakeCanvas("Canvas")->transform();
    GameObject* to = ui::MakeRect(canvas, "To", RectLayout::Fill());
    to->transform().SetLocalScale({0, 0, 1});
    GameObject* child = ui::MakeRect(canvas, "Child", RectLayout::At({0, 0}, {10, 10}, {50, 50}));
    auto* rt = child->GetComponent<RectTransform>();
    rt->SetParentKeepingPlace(&to->transform());
    EXPECT_EQ(child->transform().parent(), &to->transform());
    EXPECT_EQ(rt->anchoredPosition, Vec2(10, 10));
    EXPECT_EQ(rt->sizeDelta, Vec2(50, 50));
    rt->SetParentKeepingPlace(nullptr);  // out of the interface: nothing to keep
    EXPECT_EQ(child->transform().parent(), nullptr);
}

}  // namespace
}  // namespace fw
