// Text labels in the world, drawn headless through an ImGui context without GL.
#include <gtest/gtest.h>

#include <cfloat>

#include <imgui.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/WorldLabels.h"

namespace fw {
namespace {

class WorldLabelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Engine::Get().Reset();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        fonts = ui::LoadUiFonts(*io.Fonts);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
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

    /// The box the labels covered this frame, and how many vertices they took.
    int Draw(ImVec2& min, ImVec2& max) {
        ImGui::NewFrame();
        ImDrawList& dl = *ImGui::GetBackgroundDrawList();
        const int v0 = dl.VtxBuffer.Size;
        ui::DrawWorldLabels(dl, fonts);
        min = ImVec2(FLT_MAX, FLT_MAX);
        max = ImVec2(-FLT_MAX, -FLT_MAX);
        for (int i = v0; i < dl.VtxBuffer.Size; ++i) {
            const ImVec2 p = dl.VtxBuffer[i].pos;
            min = ImVec2(std::min(min.x, p.x), std::min(min.y, p.y));
            max = ImVec2(std::max(max.x, p.x), std::max(max.y, p.y));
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

}  // namespace
}  // namespace fw
