#pragma once
// SceneTarget: an offscreen colour and depth target the 3D is drawn into when it is not drawn
// straight into the window: smaller than the window (stretched up, nearest, on the GPU) or
// multisampled (resolved on the GPU). The window itself is never multisampled, so the quality
// can change at any time without reopening it.
#include <epoxy/gl.h>

namespace fw {

class SceneTarget {
public:
    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget() { Release(); }

    /// Binds the target, (re)made at this size and sample count; false (nothing bound) if the
    /// driver refuses it, and the caller draws into the window instead.
    bool Bind(int width, int height, int samples);
    /// Copies what was drawn onto the whole of the window's back buffer and binds the window.
    void Present(int windowWidth, int windowHeight);
    void Release();

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Buffers {
        GLuint fbo = 0, colour = 0, depth = 0;
    };
    static bool Make(Buffers& b, int width, int height, int samples, bool withDepth);
    static void Free(Buffers& b);

    Buffers draw_;     // what the 3D is drawn into
    Buffers resolve_;  // single-sampled copy of a multisampled draw_: the window's format may differ
    int width_ = 0, height_ = 0, samples_ = 0;
    bool failed_ = false;  // this size and sample count was refused: not asked again each frame
};

}  // namespace fw
