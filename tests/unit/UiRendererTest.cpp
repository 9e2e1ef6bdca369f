// The interface drawn headless: an ImGui context and its font atlas, no GL. Each test reads
// the vertices the renderer put in the draw list.
#include <gtest/gtest.h>

#include "ImGuiTestContext.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImGuiLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/VectorSpriteRegistry.h"

namespace fw {
namespace {

using ui::RectLayout;

// What a stretch of the draw list covers.
struct Geometry {
    // The bounds start inside out so that the first vertex sets all four. With no vertices they
    // stay that way and Inside answers true, so a test must check the vertex count as well.
    int vertices = 0;
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    double solidArea = 0.0;  // triangles with no see-through corner: the shape without its soft edge
    int glyphVertices = 0;   // sampling the font, not the white pixel
    ImVec4 firstColor{0, 0, 0, 0};

    bool Inside(float x0, float y0, float x1, float y1, float tol) const {
        return minX >= x0 - tol && minY >= y0 - tol && maxX <= x1 + tol && maxY <= y1 + tol;
    }
};

// Measures what was added to the list after the caller noted its two buffer sizes. Indices count
// from the start of the whole vertex buffer, so triangles are looked up there and not from vtx0.
Geometry Since(const ImDrawList& dl, int vtx0, int idx0) {
    Geometry g;
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    for (int i = vtx0; i < dl.VtxBuffer.Size; ++i) {
        const ImDrawVert& v = dl.VtxBuffer[i];
        // The first vertex belongs to whatever was drawn first, which lets tests read a tint or
        // the drawing order from it.
        if (i == vtx0) g.firstColor = ImGui::ColorConvertU32ToFloat4(v.col);
        ++g.vertices;
        g.minX = std::min(g.minX, v.pos.x), g.minY = std::min(g.minY, v.pos.y);
        g.maxX = std::max(g.maxX, v.pos.x), g.maxY = std::max(g.maxY, v.pos.y);
        // ImGui points the vertices of plain shapes at one white texel of the font atlas, so any
        // other texture coordinate marks a glyph.
        if (std::fabs(v.uv.x - white.x) > 1e-6f || std::fabs(v.uv.y - white.y) > 1e-6f) ++g.glyphVertices;
    }
    // The list is made of whole triangles, so steps of three from idx0 stay in phase as long as
    // idx0 was noted between two shapes.
    for (int i = idx0; i + 2 < dl.IdxBuffer.Size; i += 3) {
        const ImDrawVert& a = dl.VtxBuffer[dl.IdxBuffer[i]];
        const ImDrawVert& b = dl.VtxBuffer[dl.IdxBuffer[i + 1]];
        const ImDrawVert& c = dl.VtxBuffer[dl.IdxBuffer[i + 2]];
        // ImGui smooths an edge with a thin strip whose outer corners have zero alpha. Counting
        // those triangles would make each shape look larger than its solid part.
        if ((a.col >> IM_COL32_A_SHIFT) == 0 || (b.col >> IM_COL32_A_SHIFT) == 0 || (c.col >> IM_COL32_A_SHIFT) == 0)
            continue;
        // Half the cross product of two sides. Corners (0, 0), (200, 0) and (200, 100) give 200 *
        // 100 * 0.5 = 10000, half of a 200 x 100 rectangle. Overlapping triangles are counted once
        // each, so stacked shapes add up.
        g.solidArea += std::fabs((b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y)) * 0.5;
    }
    return g;
}

// Gives each test a fresh engine, ImGui context and canvas on a 1280 x 720 screen, where one
// canvas unit is one pixel. Tests build widgets under Root() and measure them with DrawFrame().
class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        Screen::SetSize(1280, 720);
        Engine::Get().Reset();
        // This makes the ImGui context as well as the fonts, so it has to come before GetIO.
        renderer.SetFonts(test::CreateImGuiWithFonts());
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280, 720);
        // ImGui wants a positive time step for every frame after the first, and there is no window
        // here to supply one.
        io.DeltaTime = 1.0f / 60.0f;
        // Made after the engine's reset, which would otherwise take the canvas away again.
        canvas = ui::MakeCanvas("Canvas");
    }
    void TearDown() override {
        ImGui::DestroyContext();
        Engine::Get().Reset();
        // The screen size is shared by all tests and some of them change it, so it goes back to
        // the size the pixel boxes are written for.
        Screen::SetSize(1280, 720);
        log::Clear();
    }

    // The interface of one frame, drawn into the background list and left there to be read.
    Geometry DrawFrame() {
        ImGuiIO& io = ImGui::GetIO();
        // Follows the screen on each frame, because a test may resize it between two draws.
        io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        ImGui::NewFrame();
        ImDrawList& dl = *ImGui::GetBackgroundDrawList();
        // Noting the sizes first keeps anything already in the list out of the measurement.
        const int v0 = dl.VtxBuffer.Size, i0 = dl.IdxBuffer.Size;
        renderer.Draw(dl);
        // Measured before the frame ends, while the list still holds this frame's vertices; the
        // result is a plain copy that outlives them.
        Geometry g = Since(dl, v0, i0);
        ImGui::EndFrame();
        return g;
    }

    // A box in screen pixels (top-left, y down) on the unscaled canvas.
    static RectLayout Box(float x, float y, float w, float h) { return {{0, 1}, {0, 1}, {0, 1}, {x, -y}, {w, h}}; }
    // The parent for widgets laid out with Box, whose pixel positions hold for direct children of
    // the canvas.
    Transform* Root() { return &canvas->transform(); }

    ui::UiRenderer renderer;
    GameObject* canvas = nullptr;
};

// Runs the frame by hand instead of through DrawFrame, because the last part needs ImGui::Render
// to hand over finished draw data.
TEST_F(UiRendererTest, CanvasOfImageTextFillAndButtonBecomesDrawCommands) {
    ui::MakePanel(Root(), "Panel", Box(20, 20, 200, 100), Color::Rgb(200, 40, 40));
    ui::MakeText(Root(), "Label", Box(300, 20, 300, 80), "Speed 42", 40);
    GameObject* bar = ui::MakePanel(Root(), "Bar", Box(20, 200, 400, 40), Color::Rgb(60, 200, 255));
    auto* img = bar->GetComponent<Image>();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    // Half of a 400 px bar that starts at x 20 ends at x 220. The empty region checked below
    // starts at 230, far enough away to miss the soft edge.
    img->SetFillAmount(0.5f);
    ui::MakeButton(Root(), "Play", Box(20, 300, 240, 90), nullptr, "", {}, "Play");

    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    renderer.Draw(dl);
    // Every widget put something in its own box, and only there.
    auto within = [&](float x, float y, float w, float h) {
        // Counts vertices by position, with a pixel of slack for the soft edge. A shape that spans
        // a region without a corner in it would not be noticed.
        Geometry g;
        for (const ImDrawVert& v : dl.VtxBuffer)
            if (v.pos.x >= x - 1 && v.pos.x <= x + w + 1 && v.pos.y >= y - 1 && v.pos.y <= y + h + 1) ++g.vertices;
        return g.vertices;
    };
    EXPECT_GT(within(20, 20, 200, 100), 0);
    EXPECT_GT(within(300, 20, 300, 80), 0);
    EXPECT_GT(within(20, 200, 200, 40), 0);
    EXPECT_EQ(within(230, 195, 200, 50), 0) << "the half-filled bar drew past its half";
    EXPECT_GT(within(20, 300, 240, 90), 0);
    const Geometry all = Since(dl, 0, 0);
    EXPECT_GT(all.glyphVertices, 0) << "text drew no glyphs";
    // Ends the frame and fills in the draw data; GetDrawData has nothing for this frame before
    // that.
    ImGui::Render();

    const ImDrawData* data = ImGui::GetDrawData();
    ASSERT_NE(data, nullptr);
    ASSERT_GE(data->CmdListsCount, 1);
    EXPECT_GT(data->TotalVtxCount, 0);
    // Each command draws ElemCount indices. Vertices that no command refers to would leave this
    // sum at zero.
    unsigned elements = 0;
    for (int i = 0; i < data->CmdListsCount; ++i)
        for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer) elements += cmd.ElemCount;
    EXPECT_GT(elements, 0u);
}

TEST_F(UiRendererTest, FillAmountCoversThatShareOfTheRect) {
    // 200 x 100 at (100, 100); horizontal fills from the left, vertical from the bottom,
    // radial from twelve o'clock clockwise.
    GameObject* go = ui::MakePanel(Root(), "Gauge", Box(100, 100, 200, 100), Color::White());
    auto* img = go->GetComponent<Image>();
    img->type = ImageType::Filled;
    const double full = 200.0 * 100.0;
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        img->fillMethod = m;
        // Quarters and halves are chosen because they work for the radial fill too: on a rectangle
        // that is not square, an equal angle does not mean an equal area, but the quarter from
        // twelve to three o'clock is exactly one quadrant.
        for (float amount : {0.0f, 0.25f, 0.5f, 1.0f}) {
            SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(m) << " amount " << amount);
            img->SetFillAmount(amount);
            const Geometry g = DrawFrame();
            if (amount == 0.0f) {
                // An empty gauge must add no vertices at all, and without vertices there are no
                // bounds to check, so the loop moves on.
                EXPECT_EQ(g.vertices, 0);
                continue;
            }
            // The slack of 0.02 is 400 of the 20000 square pixels, room for what the soft edge
            // takes from the solid shape.
            EXPECT_NEAR(g.solidArea / full, amount, 0.02);
            EXPECT_TRUE(g.Inside(100, 100, 300, 200, 1.0f));
            if (amount == 1.0f) { EXPECT_TRUE(g.minX < 101 && g.minY < 101 && g.maxX > 299 && g.maxY > 199); }
            // The same area could be filled from the wrong side, so these three look at the edge
            // that moves: half of 200 px from the left ends at x 200, and half of 100 px from the
            // bottom reaches up to y 150.
            if (amount == 0.5f && m == FillMethod::Horizontal) { EXPECT_NEAR(g.maxX, 200.0f, 1.0f); }
            if (amount == 0.5f && m == FillMethod::Vertical) { EXPECT_NEAR(g.minY, 150.0f, 1.0f); }
            if (amount == 0.5f && m == FillMethod::Radial360) { EXPECT_NEAR(g.minX, 200.0f, 1.0f); }  // the right half
        }
    }
}

TEST_F(UiRendererTest, HiddenOrSwitchedOffWidgetsDrawNothing) {
    GameObject* panel = ui::MakePanel(Root(), "Panel", Box(10, 10, 100, 100), Color::White());
    GameObject* group = ui::MakeRect(Root(), "Group", Box(200, 10, 300, 300));
    ui::MakeText(&group->transform(), "Caption", RectLayout::Fill(), "Hello", 30);
    // Proves that the widgets do draw to begin with, so the zero counts that follow mean
    // something.
    ASSERT_GT(DrawFrame().vertices, 0);

    panel->SetActive(false);
    group->SetActive(false);
    EXPECT_EQ(DrawFrame().vertices, 0) << "inactive objects drew";

    // The group stays inactive from here on, so the panel is the one thing left that could draw.
    panel->SetActive(true);
    panel->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(DrawFrame().vertices, 0) << "a disabled image drew";

    panel->GetComponent<Image>()->SetEnabled(true);
    // A colour with zero alpha must be dropped before it reaches the list, not drawn invisibly.
    panel->GetComponent<Image>()->color = Color::Clear();
    EXPECT_EQ(DrawFrame().vertices, 0) << "a see-through image drew";

    // Enabled and opaque again, so an empty frame can be put down to the canvas alone.
    panel->GetComponent<Image>()->color = Color::White();
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(DrawFrame().vertices, 0) << "a switched-off canvas drew";
}

TEST_F(UiRendererTest, AMaskKeepsItsChildrenInsideItsRectWhileEnabled) {
    // A shine twice as wide as its button: its triangles reach past the button, the clip keeps them in.
    GameObject* button = ui::MakePanel(Root(), "Button", Box(100, 100, 200, 80), Color::White());
    ui::MakePanel(&button->transform(), "Shine", RectLayout::At({0.5f, 0.5f}, {0, 0}, {400, 80}), Color::White());
    // The mask is added after the child was made, so clipping has to be worked out when drawing
    // and not when the child is attached.
    auto* mask = button->AddComponent<Mask>();
    auto clipsOfDrawnCommands = [&] {
        ImGui::NewFrame();
        ImDrawList& dl = *ImGui::GetBackgroundDrawList();
        renderer.Draw(dl);
        std::vector<ImVec4> clips;
        // Commands without elements draw nothing, and their clip rectangles would say nothing
        // about the widgets.
        for (const ImDrawCmd& cmd : dl.CmdBuffer)
            if (cmd.ElemCount > 0) clips.push_back(cmd.ClipRect);
        ImGui::EndFrame();
        return clips;
    };
    auto clipsTo = [](const std::vector<ImVec4>& clips, float x0, float y0, float x1, float y1) {
        // A clip rectangle holds left, top, right and bottom in x, y, z and w, not a width and
        // height. For this button that is 100, 100, 300, 180.
        return std::any_of(clips.begin(), clips.end(), [&](const ImVec4& c) {
            return std::fabs(c.x - x0) < 0.5f && std::fabs(c.y - y0) < 0.5f && std::fabs(c.z - x1) < 0.5f &&
                   std::fabs(c.w - y1) < 0.5f;
        });
    };
    EXPECT_TRUE(clipsTo(clipsOfDrawnCommands(), 100, 100, 300, 180)) << "the shine was not clipped to its button";
    // The same scene without the mask, to show that the clip came from it and not from the button.
    mask->SetEnabled(false);
    EXPECT_FALSE(clipsTo(clipsOfDrawnCommands(), 100, 100, 300, 180)) << "a switched-off mask still clipped";
}

TEST_F(UiRendererTest, EveryVectorSpriteDrawsInsideItsRect) {
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    // A wide box and a tall one: shapes must fit either way round.
    const ImVec2 boxes[][2] = {{{100, 100}, {340, 220}}, {{500, 100}, {530, 400}}};
    // Draws one shape in both boxes and judges each by itself. The shapes pile up in one frame's
    // list, so the buffer sizes are noted again before each draw.
    auto check = [&](const std::string& key) {
        for (const auto& box : boxes) {
            SCOPED_TRACE(::testing::Message() << "key '" << key << "' in " << box[1].x - box[0].x << " x "
                                              << box[1].y - box[0].y);
            const int v0 = dl.VtxBuffer.Size, i0 = dl.IdxBuffer.Size;
            ui::DrawVectorSprite(dl, key, box[0], box[1], ImVec4(1, 1, 1, 1));
            const Geometry g = Since(dl, v0, i0);
            EXPECT_GT(g.vertices, 0);
            EXPECT_TRUE(g.Inside(box[0].x, box[0].y, box[1].x, box[1].y, 1.0f))
                << "bounds " << g.minX << ", " << g.minY << " - " << g.maxX << ", " << g.maxY;
            const double area = (box[1].x - box[0].x) * (box[1].y - box[0].y);
            // Half a percent of the box: 144 square pixels in the 240 x 120 one and 45 in the 30 x
            // 300 one. It is low enough for thin shapes to pass.
            EXPECT_GT(g.solidArea, area * 0.005) << "too little to see";
        }
    };
    for (const std::string& key : ui::VectorSpriteKeys()) check(key);
    check("");
    // A key that nobody registered must still show something inside its box.
    check("no_such_shape");
    ImGui::EndFrame();
}

TEST_F(UiRendererTest, GameSpriteKeysHaveDrawingsAndTouchControlsAreRound) {
    // The menus and the HUD ask for these; none may fall through to the plain rectangle.
    const auto keys = ui::VectorSpriteKeys();
    for (const char* key : {"coin", "sound_on", "sound_off", "arrow_left", "arrow_right", "pedal", "pedal_back",
                            "brake", "boost", "reset", "camera", "dial", "needle"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    for (const char* key : {"arrow_left", "arrow_up", "pedal", "pedal_back", "brake", "boost", "reset", "camera",
                            "coin", "dial", "circle"})
        EXPECT_TRUE(ui::IsRoundSprite(key)) << key;
    // An unknown key counts as not round, so the fallback shape has corners as far as callers can
    // tell.
    for (const char* key : {"needle", "star", "lock", "no_such_shape"}) EXPECT_FALSE(ui::IsRoundSprite(key)) << key;
}

TEST_F(UiRendererTest, RoundSpritesHaveJustEnoughSidesToLookRound) {
    // A disc is a polygon: its flat sides must stay under half a pixel from the circle, and
    // sides far finer than a pixel are triangles the rasteriser sets up for nothing.
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    for (float size : {20.0f, 80.0f, 150.0f, 260.0f, 1000.0f}) {
        SCOPED_TRACE(::testing::Message() << "a circle " << size << " px across");
        const int v0 = dl.VtxBuffer.Size;
        ui::DrawVectorSprite(dl, "circle", {100, 100}, {100 + size, 100 + size}, ImVec4(1, 1, 1, 1));
        // The opaque ring of the fill (its soft edge fades out beyond it), one vertex a corner.
        const ImVec2 c(100 + size * 0.5f, 100 + size * 0.5f);
        int corners = 0;
        float radius = 0.0f;
        for (int i = v0; i < dl.VtxBuffer.Size; ++i) {
            const ImDrawVert& v = dl.VtxBuffer[i];
            // Leaves out the transparent outer ring, which would double the number of corners.
            if ((v.col >> IM_COL32_A_SHIFT) == 0) continue;
            ++corners;
            // Measured from the vertices, since the opaque ring need not reach the full half of
            // the size.
            radius = std::max(radius, std::hypot(v.pos.x - c.x, v.pos.y - c.y));
        }
        // Stops here if there are too few corners, which also keeps the division below away from
        // zero.
        ASSERT_GE(corners, 12);
        // The gap between the middle of a flat side and the true circle, r * (1 - cos(pi / n)). At
        // a radius of 40 px, 19 sides miss by 0.55 px and 20 sides by 0.49 px.
        const float sagitta = radius * (1.0f - std::cos(3.14159265f / static_cast<float>(corners)));
        EXPECT_LT(sagitta, 0.5f) << corners << " sides";
        // The lower limit caps the number of sides: at a radius of 40 px, 31 sides give 0.205 px
        // and pass, 32 give 0.193 px and fail. The smallest and the largest circle are held to the
        // upper limit alone.
        if (size >= 80.0f && size < 1000.0f) {
            EXPECT_GT(sagitta, 0.2f) << corners << " sides";
        }
    }
    ImGui::EndFrame();
}

// The half-red tint shows that the caller's colour reaches the drawing unchanged, and the outline
// given at registration is what IsRoundSprite reports for the key.
TEST_F(UiRendererTest, ARegisteredSpriteDrawsWithItsOwnDrawingAndOutline) {
    int calls = 0;
    ImVec4 seen{};
    ui::RegisterVectorSprite(
        "test_probe",
        [&](ImDrawList& dl, ImVec2 min, ImVec2 max, ImVec4 tint) {
            ++calls;
            seen = tint;
            dl.AddRectFilled(min, max, IM_COL32_WHITE);
        },
        ui::SpriteOutline::Round);
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    ui::DrawVectorSprite(dl, "test_probe", {10, 10}, {50, 50}, ImVec4(0.5f, 1, 1, 1));
    ui::DrawVectorSprite(dl, "test_probe", {10, 10}, {10, 50}, ImVec4(1, 1, 1, 1));  // no width: not drawn
    ImGui::EndFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(seen.x, 0.5f);
    EXPECT_TRUE(ui::IsRoundSprite("test_probe"));
}

TEST_F(UiRendererTest, PressedButtonShrinksAndDarkensLockedOneGreys) {
    GameObject* go = ui::MakeButton(Root(), "Pedal", Box(400, 200, 200, 200), nullptr, "");
    go->GetComponent<Image>()->color = Color::Rgb(255, 200, 0);
    auto* button = go->GetComponent<Button>();

    const Geometry up = DrawFrame();
    // Pressed directly on the button, with no pointer routed to it, so this test depends on the
    // look of the state alone.
    ASSERT_TRUE(button->BeginPress(0));
    const Geometry down = DrawFrame();
    // The 200 px button has to lose more than 3 percent of its width, 6 px, which the soft edge
    // could not account for.
    EXPECT_LT(down.maxX - down.minX, (up.maxX - up.minX) * 0.97f);
    EXPECT_NEAR((down.minX + down.maxX) * 0.5f, (up.minX + up.maxX) * 0.5f, 0.5f) << "shrinks about its centre";
    EXPECT_LT(down.firstColor.x, up.firstColor.x * 0.9f);
    // Let go before locking, so that the next frame shows the locked look without the pressed one.
    button->EndPress(0, false);

    button->interactable = false;
    const Geometry locked = DrawFrame();
    EXPECT_LT(locked.firstColor.w, up.firstColor.w * 0.8f) << "a locked button should fade";
    // The distance between red and blue stands for how much colour is left. It is wide for the
    // yellow set above and would be zero for a pure grey.
    EXPECT_LT(std::fabs(locked.firstColor.x - locked.firstColor.z), std::fabs(up.firstColor.x - up.firstColor.z) * 0.5f)
        << "a locked button should lose its colour";
}

TEST_F(UiRendererTest, RotatedNeedleTurnsAboutItsPivot) {
    // 20 x 100, pivot at its bottom centre (500, 400): a quarter turn counter-clockwise lays it
    // pointing left from there.
    GameObject* go = ui::MakePanel(Root(), "Needle", Box(490, 300, 20, 100), Color::White(),
                                   Assets::GetOrCreate<Sprite>("ui_test_needle", "needle"));
    // The pivot and the position have to change together, because anchoredPosition says where the
    // pivot goes. With the new pivot alone the rectangle would move to x 480 to 500 and y 200 to
    // 300.
    go->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    go->GetComponent<RectTransform>()->anchoredPosition = {500, -400};
    const Geometry straight = DrawFrame();
    EXPECT_NEAR(straight.maxY, 400.0f, 1.0f);
    EXPECT_NEAR(straight.minY, 300.0f, 1.0f);

    // The canvas has y pointing up, so a positive angle about z turns counter-clockwise on the
    // screen. The 100 px length then runs from x 500 back to x 400, and the 20 px width lies
    // evenly about y 400.
    go->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    const Geometry turned = DrawFrame();
    EXPECT_NEAR(turned.minX, 400.0f, 1.0f);
    EXPECT_NEAR(turned.maxX, 500.0f, 1.0f);
    EXPECT_LT(turned.maxY - turned.minY, 22.0f);  // 20 and the soft edge
    EXPECT_NEAR((turned.minY + turned.maxY) * 0.5f, 400.0f, 1.0f);
}

TEST_F(UiRendererTest, TextAlignsScalesAndOutlines) {
    GameObject* go = ui::MakeText(Root(), "Text", Box(100, 100, 600, 200), "Lap 3", 40, TextAlignment::UpperLeft);
    auto* text = go->GetComponent<Text>();
    const Geometry left = DrawFrame();
    // The box covers x 100 to 700 and y 100 to 300. The vertical slack is larger because glyphs do
    // not fill the whole height of a line.
    EXPECT_NEAR(left.minX, 100.0f, 4.0f);
    EXPECT_NEAR(left.minY, 100.0f, 12.0f);

    text->alignment = TextAlignment::LowerRight;
    const Geometry right = DrawFrame();
    EXPECT_NEAR(right.maxX, 700.0f, 4.0f);
    EXPECT_NEAR(right.maxY, 300.0f, 12.0f);
    // Alignment may move the text but must not change its size.
    EXPECT_NEAR(right.maxX - right.minX, left.maxX - left.minX, 1.0f);

    text->alignment = TextAlignment::MiddleCenter;
    // Kept as the yardstick for the outline and for both scale checks, so all of them start from
    // the centred text.
    const Geometry mid = DrawFrame();
    EXPECT_NEAR((mid.minX + mid.maxX) * 0.5f, 400.0f, 3.0f);

    // The dark rim is the text drawn four more times, one a corner, so it shows on every side.
    text->outline = true;
    const Geometry outlined = DrawFrame();
    // Four rim copies and the text itself make five times the vertices.
    EXPECT_EQ(outlined.vertices, mid.vertices * 5);
    EXPECT_GT(outlined.maxX, mid.maxX);
    EXPECT_LT(outlined.minX, mid.minX);
    EXPECT_GT(outlined.maxY, mid.maxY);
    EXPECT_LT(outlined.minY, mid.minY);

    // A screen twice the reference size draws the text twice as big.
    text->outline = false;
    Screen::SetSize(2560, 1440);
    const Geometry big = DrawFrame();
    // Both screen ratios are 2, so the canvas scale is 2 as well.
    EXPECT_NEAR((big.maxX - big.minX) / (mid.maxX - mid.minX), 2.0f, 0.1f);

    // Scaled down with its rectangle (here through a parent), it stays on one line, in proportion.
    Screen::SetSize(1280, 720);
    GameObject* group = ui::MakeRect(Root(), "Group", RectLayout::Fill());
    // With false the text keeps its local layout instead of its place in the world, and since the
    // group fills the canvas it starts out in the same spot.
    go->transform().SetParent(&group->transform(), false);
    group->transform().SetLocalScale({0.25f, 0.25f, 1});
    // At a quarter of the scale the 600 x 200 box becomes 150 x 50 px and the size 40 text shows
    // at 10 px. Width and height are both compared, since a wrapped line would change their
    // proportion.
    const Geometry small = DrawFrame();
    EXPECT_NEAR((small.maxX - small.minX) / (mid.maxX - mid.minX), 0.25f, 0.05f);
    EXPECT_NEAR((small.maxY - small.minY) / (mid.maxY - mid.minY), 0.25f, 0.05f);
}

TEST_F(UiRendererTest, CanvasesDrawBySortingOrderNotCreationOrder) {
    GameObject* top = ui::MakeCanvas("Top", 5);
    ui::MakePanel(&top->transform(), "Red", Box(0, 0, 100, 100), Color::Rgb(255, 0, 0));
    // Both panels cover the same box and the red one is made first, so a blue first vertex can
    // come from the sorting order alone.
    ui::MakePanel(Root(), "Blue", Box(0, 0, 100, 100), Color::Rgb(0, 0, 255));
    const Geometry g = DrawFrame();
    ASSERT_GT(g.vertices, 0);
    EXPECT_GT(g.firstColor.z, 0.9f) << "the lower canvas must draw first";
    EXPECT_LT(g.firstColor.x, 0.1f);
}

TEST_F(UiRendererTest, InspectorReadsEveryFieldOfTheSelectedObject) {
    GameObject* go = ui::MakePanel(Root(), "Coin", Box(10, 10, 50, 40), Color::White(),
                                   Assets::GetOrCreate<Sprite>("ui_test_coin", "coin"));
    const auto fields = ui::ImGuiLayer::Inspect(*go);
    // Returns a marker for a field that is not listed, so that an absent field can be told from
    // one whose value is empty.
    auto value = [&](const std::string& component, const std::string& name) -> std::string {
        for (const auto& f : fields)
            if (f.component == component && f.name == name) return f.value;
        return "<missing>";
    };
    EXPECT_NE(value("Image", "sprite").find("ui_test_coin"), std::string::npos) << value("Image", "sprite");
    EXPECT_NE(value("Image", "color"), "<missing>") << "fields of the base classes belong in the list too";
    EXPECT_NE(value("Image", "fillAmount"), "<missing>");
    // The box is 50 x 40, so the printed size has to contain its height.
    EXPECT_NE(value("RectTransform", "sizeDelta").find("40"), std::string::npos) << value("RectTransform", "sizeDelta");

    // The overlay draws its windows headless with that object picked.
    ui::ImGuiLayer::Select(go);
    ImGui::NewFrame();
    ui::ImGuiLayer::DrawOverlay();
    // Needed before GetDrawData. ImGui gives each window its own draw list, so at least two lists
    // mean that more than one window or layer drew.
    ImGui::Render();
    EXPECT_GE(ImGui::GetDrawData()->CmdListsCount, 2);
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
    // The selection is static and would outlive the object, which goes away when the fixture
    // resets the engine.
    ui::ImGuiLayer::Select(nullptr);
}

// Uses an atlas of its own with no ImGui context. A font file that cannot be found must still
// leave one usable font, and any size asked for then gets that one.
TEST(UiFonts, FallsBackToImGuisFontWithoutDejaVu) {
    ImFontAtlas atlas;
    const ui::UiFonts fonts = ui::LoadUiFonts(atlas, "/no/such/folder/DejaVuSans.ttf");
    EXPECT_FALSE(fonts.dejaVu);
    ASSERT_EQ(fonts.count, 1);
    EXPECT_EQ(atlas.Fonts.Size, 1);
    EXPECT_TRUE(atlas.Build());
    EXPECT_EQ(fonts.Pick(60.0f), fonts.fonts[0]);
    EXPECT_EQ(fonts.Pick(8.0f), fonts.fonts[0]);
}

TEST(UiFonts, DejaVuAtSeveralSizesPicksTheNextBigger) {
    // The font comes from a system package, so its absence skips the test instead of failing it.
    if (!std::filesystem::exists(ui::kDejaVuSans)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    ImFontAtlas atlas;
    const ui::UiFonts fonts = ui::LoadUiFonts(atlas);
    ASSERT_TRUE(fonts.dejaVu);
    ASSERT_GE(fonts.count, 2);
    EXPECT_TRUE(atlas.Build());
    // Pick's answers below rely on the sizes rising strictly from one font to the next.
    for (int i = 1; i < fonts.count; ++i) EXPECT_GT(fonts.fonts[i]->FontSize, fonts.fonts[i - 1]->FontSize);
    EXPECT_EQ(fonts.Pick(1.0f), fonts.fonts[0]);
    // A size between two fonts takes the bigger, so the glyphs are shrunk and not blown up. Sizes
    // past either end get the nearest font there is.
    const ImFont* f = fonts.Pick(30.0f);
    EXPECT_GE(f->FontSize, 30.0f);
    EXPECT_EQ(fonts.Pick(1000.0f), fonts.fonts[fonts.count - 1]);
}

}  // namespace
}  // namespace fw
