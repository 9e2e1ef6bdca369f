#pragma once
// UiRenderer: draws the interface (every active canvas, lowest sorting order first, each tree
// in hierarchy pre-order) into an ImGui draw list. It needs an ImGui context and a font atlas
// but no GL, so tests can draw a frame and look at the geometry.
#include <filesystem>
#include <vector>

#include <imgui.h>

namespace fw {
class Canvas;
class GameObject;
class Image;
class Text;
struct Rect;
}  // namespace fw

namespace fw::ui {

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// The interface's fonts, smallest first: DejaVu Sans at a few pixel sizes, or ImGui's own
/// font alone when DejaVu is not installed.
struct UiFonts {
    static constexpr int kMaxFonts = 6;
    ImFont* fonts[kMaxFonts] = {};
    int count = 0;
    bool dejaVu = false;

    /// The font for text `px` pixels high: the smallest that is at least that big (scaling a
    /// glyph down stays crisp), else the largest. Null when there are none.
    ImFont* Pick(float px) const;
};

/// Adds the interface fonts to `atlas`, before it is built. A missing file is no error: the
/// interface still reads, just in the plainer font.
UiFonts LoadUiFonts(ImFontAtlas& atlas, const std::filesystem::path& ttf = kDejaVuSans);

class UiRenderer {
public:
    /// Without fonts, text uses the context's current font.
    void SetFonts(const UiFonts& fonts) { fonts_ = fonts; }
    const UiFonts& fonts() const { return fonts_; }

    /// Every active root canvas of the loaded scenes, and the keyboard focus's ring over them.
    void Draw(ImDrawList& dl);
    /// One canvas tree (nothing when it or its object is switched off).
    void DrawCanvas(ImDrawList& dl, Canvas& canvas);

private:
    struct Look {
        float dim = 1.0f;        // colour multiplier of a pressed button's graphic
        bool greyed = false;     // under a button that is not interactable
    };
    void CollectCanvases(GameObject& go);
    void DrawObject(ImDrawList& dl, GameObject& go, float scale, Look look);
    void DrawImage(ImDrawList& dl, const Image& img, const Rect& r, ImVec4 col);
    void DrawText(ImDrawList& dl, const Text& t, const Rect& r, ImVec4 col, float scale);

    UiFonts fonts_;
    std::vector<Canvas*> canvases_;  // kept between frames so a frame allocates nothing
};

}  // namespace fw::ui
