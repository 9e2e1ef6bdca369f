/*
 * Keeps an offscreen framebuffer for the 3D and copies it to the window. Bind builds the buffers
 * when the size or sample count changes and otherwise reuses them; the caller draws, and Present
 * blits the result, going through a second, single-sampled framebuffer when the first is
 * multisampled. Present belongs only after a Bind that returned true, and the GL context must be
 * current throughout.
 */
#include "platform/render/SceneTarget.h"

#include "platform/core/Log.h"

namespace fw {

// With 0 samples the multisample call makes ordinary single-sampled storage, so one path serves
// both buffers. Leaves b.fbo bound, and on failure leaves the names in b for the caller to free.
bool SceneTarget::Make(Buffers& b, int width, int height, int samples, bool withDepth) {
    glGenFramebuffers(1, &b.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
    glGenRenderbuffers(1, &b.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, b.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.colour);
    if (withDepth) {
        glGenRenderbuffers(1, &b.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Skips zero names and clears the struct, so a second call, or a target never bound, makes no GL
// calls.
void SceneTarget::Free(Buffers& b) {
    if (b.fbo) glDeleteFramebuffers(1, &b.fbo);
    if (b.colour) glDeleteRenderbuffers(1, &b.colour);
    if (b.depth) glDeleteRenderbuffers(1, &b.depth);
    b = {};
}

void SceneTarget::Release() {
    Free(draw_);
    Free(resolve_);
    width_ = height_ = samples_ = 0;
    failed_ = false;
}

bool SceneTarget::Bind(int width, int height, int samples) {
    if (width != width_ || height != height_ || samples != samples_) {
        Release();
        width_ = width;
        height_ = height;
        samples_ = samples;
        bool ok = Make(draw_, width, height, samples, true);
        if (ok && samples > 0) ok = Make(resolve_, width, height, 0, false);
        // The size and samples stay recorded after a refusal; only a different request, or
        // Release, leads to another try.
        if (!ok) {
            log::Warning("no {}x{} offscreen target with {} samples: drawing into the window", width, height, samples);
            Free(draw_);
            Free(resolve_);
            failed_ = true;
        }
    }
    if (failed_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, draw_.fbo);
    return true;
}

void SceneTarget::Present(int windowWidth, int windowHeight) {
    glDisable(GL_SCISSOR_TEST);  // a blit is clipped by it like any drawing
    GLuint from = draw_.fbo;
    if (samples_ > 0) {
        // The resolve needs the same size and format on both sides.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, draw_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        from = resolve_.fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches to fit: 640x360 in a 1280x720 window turns each pixel into a 2x2 block.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace fw
