// On-screen notices: toasts that go, notices that last, and where they are drawn.
#include <gtest/gtest.h>

#include "ImGuiTestContext.h"

#include <cfloat>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Notices.h"

namespace fw {
namespace {

// Notices, the screen size and the engine are shared by the whole process, so they are put back
// around each test.
class NoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        ui::Notices::Clear();
        // Empties the record of shown lines, since a test compares the whole of what TakeShown
        // returns.
        ui::Notices::TakeShown();
        fonts = test::CreateImGuiWithFonts();
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
    }
    void TearDown() override {
        ImGui::DestroyContext();
        ui::Notices::Clear();
        Screen::SetSize(1280, 720);
        Engine::Get().Reset();
    }

    // Runs the engine for s seconds at 60 steps a second. The added 0.5 rounds to the nearest
    // step: 1.9 * 60 may come out just under 114 and would otherwise be cut to 113.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) Engine::Get().Step(1.0f / 60.0f);
    }

    ui::UiFonts fonts;
};

TEST_F(NoticesTest, AToastGoesAfterItsTimeAndALastingNoticeStays) {
    ui::Notices::Show("saved nowhere", ui::Notices::kLasting);
    ui::Notices::Show("short one");
    ui::Notices::Show("longer one", 10.0);
    EXPECT_EQ(ui::Notices::Current(), (std::vector<std::string>{"saved nowhere", "short one", "longer one"}));

    // The second notice was given no time and so gets the default, which has just run out; the
    // third asked for 10 seconds and is still up.
    Seconds(ui::Notices::kToastSeconds + 0.1);
    EXPECT_EQ(ui::Notices::Current(), (std::vector<std::string>{"saved nowhere", "longer one"}));
    // Unscaled time: a paused game still lets a toast go.
    Time::SetTimeScale(0.0f);
    // With the wait above this makes a little over 10 seconds since the third notice was shown,
    // all but the first part of it at time scale 0.
    Seconds(8.0);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(ui::Notices::Current(), (std::vector<std::string>{"saved nowhere"}));
    Seconds(600.0);
    EXPECT_EQ(ui::Notices::Current(), (std::vector<std::string>{"saved nowhere"}));
}

TEST_F(NoticesTest, AToastIsOnScreenForTwoSecondsAndEveryLineShownIsToldOnceToAScript) {
    ui::Notices::Show("short one");
    // 1.9 seconds and then 0.2 more put one check on either side of the two-second limit.
    Seconds(1.9);
    EXPECT_EQ(ui::Notices::Current(), (std::vector<std::string>{"short one"}));
    ui::Notices::Show("saved nowhere", ui::Notices::kLasting);
    Seconds(0.2);
    EXPECT_EQ(ui::Notices::Current(), (std::vector<std::string>{"saved nowhere"})) << "gone after 2 s";
    // What was shown, gone or lasting, once each, and nothing again until something new is shown.
    EXPECT_EQ(ui::Notices::TakeShown(), (std::vector<std::string>{"short one", "saved nowhere"}));
    EXPECT_TRUE(ui::Notices::TakeShown().empty());
    // The same text shown again is reported again, so the record goes by showings and not by
    // distinct text.
    ui::Notices::Show("short one");
    EXPECT_EQ(ui::Notices::TakeShown(), (std::vector<std::string>{"short one"}));
}

TEST_F(NoticesTest, NoticesAreDrawnAtTheTopCentreWithinEveryScreen) {
    ui::Notices::Show("A line of text that says something is wrong with saving", ui::Notices::kLasting);
    // With no spaces in it, the line offers no word break to wrap at.
    ui::Notices::Show(std::string(300, 'w'));  // longer than any screen is wide
    const ImVec2 sizes[] = {{1280, 720}, {800, 600}, {1920, 1080}, {720, 1280}};
    for (const ImVec2 size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        ImGui::GetIO().DisplaySize = size;
        ImGui::NewFrame();
        ImDrawList& dl = *ImGui::GetBackgroundDrawList();
        // The draw list may already hold vertices, so measuring starts from the count before the
        // call.
        const int v0 = dl.VtxBuffer.Size;
        ui::DrawNotices(dl, fonts);
        // Starting from the opposite extremes lets the first vertex set both corners.
        ImVec2 min(FLT_MAX, FLT_MAX), max(-FLT_MAX, -FLT_MAX);
        for (int i = v0; i < dl.VtxBuffer.Size; ++i) {
            const ImVec2 p = dl.VtxBuffer[i].pos;
            min = ImVec2(std::min(min.x, p.x), std::min(min.y, p.y));
            max = ImVec2(std::max(max.x, p.x), std::max(max.y, p.y));
        }
        // Read while the frame is open but asserted after EndFrame, because a failed ASSERT
        // returns at once and would leave the frame unfinished.
        const bool drew = dl.VtxBuffer.Size > v0;
        ImGui::EndFrame();
        ASSERT_TRUE(drew);
        EXPECT_GE(min.x, 0.0f);
        EXPECT_LE(max.x, size.x);
        EXPECT_GT(min.y, 0.0f);
        EXPECT_LT(max.y, size.y * 0.5f) << "kept to the top of the screen";
        // The middle of the drawn area may be 2 pixels off the middle of the screen, which leaves
        // room for rounding.
        EXPECT_NEAR((min.x + max.x) * 0.5f, size.x * 0.5f, 2.0f);
    }
}

}  // namespace
}  // namespace fw
