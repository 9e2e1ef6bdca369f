// Text labels in the world, drawn headless through an ImGui context without GL.
#include <gtest/gtest.h>

#include "ImGuiTestContext.h"

#include <cfloat>

#include <imgui.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/WorldLabels.h"

namespace fw {
namespace {

class WorldLabelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Engine::Get().Reset();
        fonts = test::CreateImGuiWithFonts();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
        GameObject::Create("Camera")->AddComponent<Camera>();  // at the origin, looking along +z
        label = GameObject::Create("Label");
        label->AddComponent<TextMesh>()->text = "1st";
    }
    void TearDown() override {
        ImGui::DestroyContext();
        Engine::Get().Reset();
    }

    /// The box the labels covered this frame, and how many vertices they took; `clipMinX` is the
    /// leftmost clip edge of the draw commands that hold them, `alpha` their fill's most opaque.
    int Draw(ImVec2& min, ImVec2& max, float* clipMinX = nullptr, float* alpha = nullptr) {
        ImGui::NewFrame();
        ImDrawList& dl = *ImGui::GetBackgroundDrawList();
        const int v0 = dl.VtxBuffer.Size;
        ui::DrawWorldLabels(dl, fonts);
        min = ImVec2(FLT_MAX, FLT_MAX);
        max = ImVec2(-FLT_MAX, -FLT_MAX);
        if (alpha) *alpha = 0.0f;
        for (int i = v0; i < dl.VtxBuffer.Size; ++i) {
            const ImVec2 p = dl.VtxBuffer[i].pos;
            min = ImVec2(std::min(min.x, p.x), std::min(min.y, p.y));
            max = ImVec2(std::max(max.x, p.x), std::max(max.y, p.y));
            if (alpha) *alpha = std::max(*alpha, ImGui::ColorConvertU32ToFloat4(dl.VtxBuffer[i].col).w);
        }
        if (clipMinX) {
            *clipMinX = FLT_MAX;
            for (const ImDrawCmd& cmd : dl.CmdBuffer)
                if (cmd.ElemCount > 0) *clipMinX = std::min(*clipMinX, cmd.ClipRect.x);
        }
        const int n = dl.VtxBuffer.Size - v0;
        ImGui::EndFrame();
        return n;
    }

    ui::UiFonts fonts;
    GameObject* label = nullptr;
};

TEST_F(WorldLabelsTest, ALabelAheadIsCentredOnItsPlaceAndShrinksWithDistance) {
    ImVec2 min, max;
    label->transform().SetPosition({0, 0, 10});
    ASSERT_GT(Draw(min, max), 0);
    EXPECT_NEAR((min.x + max.x) * 0.5f, 640.0f, 3.0f);
    EXPECT_NEAR((min.y + max.y) * 0.5f, 360.0f, 6.0f);
    const float nearHeight = max.y - min.y;

    label->transform().SetPosition({2, 1, 20});
    ASSERT_GT(Draw(min, max), 0);
    EXPECT_LT(max.y - min.y, nearHeight * 0.7f) << "twice as far, about half the size";
    EXPECT_GT((min.x + max.x) * 0.5f, 640.0f) << "to the right of centre";
    EXPECT_LT((min.y + max.y) * 0.5f, 360.0f) << "above centre";
}

TEST_F(WorldLabelsTest, LabelsBehindTooFarOrSwitchedOffDrawNothing) {
    ImVec2 min, max;
    label->transform().SetPosition({0, 0, -10});
    EXPECT_EQ(Draw(min, max), 0) << "behind the camera";
    label->transform().SetPosition({0, 0, 2000});
    EXPECT_EQ(Draw(min, max), 0) << "too far to read";
    label->transform().SetPosition({0, 0, 10});
    label->GetComponent<TextMesh>()->SetEnabled(false);
    EXPECT_EQ(Draw(min, max), 0) << "switched off";
    label->GetComponent<TextMesh>()->SetEnabled(true);
    label->SetActive(false);
    EXPECT_EQ(Draw(min, max), 0) << "its object inactive";
}

TEST_F(WorldLabelsTest, UpCloseALabelStopsGrowingAndFadesOut) {
    // Line height 0.5 m. Unclamped, it would be 0.5 m * 624 px / distance high at 1280 x 720; it
    // stops at a twelfth of the shorter side (60 px), fades below 3 m and is gone from 1.5 m.
    struct Case {
        float distance;     // metres ahead of the camera
        bool drawn;
        float minAlpha, maxAlpha;
    };
    const Case cases[] = {
        {10.0f, true, 0.99f, 1.0f},   // 31 px: as it stands
        {4.0f, true, 0.99f, 1.0f},    // 78 px: clamped
        {2.5f, true, 0.5f, 0.9f},     // 125 px: clamped, fading
        {1.4f, false, 0.0f, 0.0f},    // 223 px: faded out
        {0.3f, false, 0.0f, 0.0f},    // would fill the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.distance << " m");
        label->transform().SetPosition({0, 0, c.distance});
        ImVec2 min, max;
        float alpha = 0.0f;
        const int n = Draw(min, max, nullptr, &alpha);
        EXPECT_EQ(n > 0, c.drawn);
        if (!c.drawn || n == 0) continue;
        EXPECT_LE(max.y - min.y, 60.0f + 2 * 60.0f / 18.0f + 1.0f) << "a line and its rim";
        EXPECT_GE(alpha, c.minAlpha);
        EXPECT_LE(alpha, c.maxAlpha);
    }
}

TEST_F(WorldLabelsTest, TheInterfaceCoversLabelsEvenWhereItIsTranslucent) {
    label->transform().SetPosition({0, 0, 10});  // at the centre of the screen
    GameObject* canvas = ui::MakeCanvas("Hud");
    GameObject* panel = ui::MakePanel(&canvas->transform(), "Dial", ui::RectLayout::Fill(), Color::Rgb(10, 20, 35, 90));
    ImVec2 min, max;
    EXPECT_EQ(Draw(min, max), 0) << "under a translucent panel over the whole screen";

    panel->GetComponent<Image>()->color.a = 0.0f;
    EXPECT_GT(Draw(min, max), 0) << "an invisible image covers nothing";
    panel->GetComponent<Image>()->color.a = 0.4f;
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_GT(Draw(min, max), 0) << "nor does a switched-off canvas";
    canvas->GetComponent<Canvas>()->SetEnabled(true);

    // Over the left half only: the label still shows, clipped at the panel's edge.
    ui::Apply(*panel->GetComponent<RectTransform>(), ui::RectLayout::Fill(0, 0, 640, 0));
    float clipMinX = 0.0f;
    ASSERT_GT(Draw(min, max, &clipMinX), 0);
    EXPECT_GT(max.x, 641.0f) << "its right part shows";
    EXPECT_GE(clipMinX, 640.0f - 0.5f) << "and nothing left of the edge";
}

}  // namespace
}  // namespace fw
