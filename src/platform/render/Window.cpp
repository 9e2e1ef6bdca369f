/*
 * Opens the one SDL window with its GL context, feeds it events and paces its frames. Open stores
 * the window in gCurrent, which current() returns until the destructor clears it. Resizes, whether
 * from events or the fullscreen toggle, go through UpdateSize, which passes the pixel size on to
 * Screen. Present and FrameDelta keep separate clocks, so the frame cap and the measured time step
 * do not disturb each other.
 */
#include "platform/render/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTrace.h"

namespace fw {
namespace {
Window* gCurrent = nullptr;
}

Window* Window::current() { return gCurrent; }

// A second call returns the window already open and ignores its arguments, so both callers hold
// the same pointer and only one may delete it.
Window* Window::Open(const std::string& title, int width, int height, int msaaSamples) {
    if (gCurrent) return gCurrent;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error("cannot start SDL video: {}", SDL_GetError());
        return nullptr;
    }
    startup::Mark("sdl video");
    // SDL reads these attributes when it creates the window, so each attempt sets them first, and
    // a retry overwrites the multisample pair.
    auto attempt = [&](int samples) -> SDL_Window* {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    };
    int samples = msaaSamples;
    SDL_Window* w = attempt(samples);
    // Asked for 4 samples and refused, it tries once more with 0, and samples() then reports 0.
    if (!w && samples > 0) {
        log::Warning("no {}x multisampled window ({}); drawing without", samples, SDL_GetError());
        samples = 0;
        w = attempt(0);
    }
    if (!w) {
        log::Error("cannot open the game window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    // Each failure undoes the earlier steps in reverse, so a later Open starts afresh.
    if (!ctx) {
        log::Error("cannot make an OpenGL 3.3 core context: {}", SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, ctx);
    // Adaptive vsync where there is one; the frame cap below keeps us honest either way.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    auto* win = new Window();
    win->window_ = w;
    win->context_ = ctx;
    win->samples_ = samples;
    // On a high-DPI display the drawable size can exceed the width and height asked for, so it is
    // read back from SDL.
    win->UpdateSize();
    gCurrent = win;
    win->SetScreenSaver(false);
    startup::Mark("gl context");
    if (const GLubyte* name = glGetString(GL_RENDERER)) win->glRenderer_ = reinterpret_cast<const char*>(name);
    log::Info("window {}x{}, OpenGL {} on {}", win->width_, win->height_,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), win->glRenderer_);
    return win;
}

// The context goes before its window, and the video subsystem last, matching the SDL_InitSubSystem
// call in Open.
Window::~Window() {
    if (gCurrent == this) gCurrent = nullptr;
    SDL_EnableScreenSaver();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // A zero size is kept in width_ and height_ but not passed to Screen, which holds on to its
    // last usable size.
    if (width_ > 0 && height_ > 0) Screen::SetSize(width_, height_);
}

void Window::SetScreenSaver(bool allowed) {
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void Window::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateSize();
}

// Empties the whole queue even after a quit event. quit_ is never cleared, so every later call
// returns false too.
bool Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateSize();
                break;
            case SDL_KEYDOWN:
                // Holding F11 down sends repeats, which would flip the mode back and forth.
                if (ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) ToggleFullscreen();
                break;
            default: break;
        }
        if (handler) handler(ev);
    }
    return !quit_;
}

void Window::Present(const std::function<void()>& afterSwap) {
    SDL_GL_SwapWindow(window_);
    if (afterSwap) afterSwap();
    int fps = Application::targetFrameRate();
    auto now = std::chrono::steady_clock::now();
    // At 60 fps a frame is 16.67 ms: last shown at 100 ms, the next is due at 116.67. Ready at
    // 110, it sleeps and records 116.67, not the wake-up time, so oversleeping does not add up.
    // Ready at 120, it goes on at once and records 120. The first frame has nothing to wait for,
    // and a rate of 0 or less means no cap.
    if (fps > 0) {
        auto frame = std::chrono::nanoseconds(1'000'000'000LL / fps);
        if (lastPresent_.time_since_epoch().count() != 0) {
            auto due = lastPresent_ + frame;
            if (now < due) {
                std::this_thread::sleep_until(due);
                now = due;
            } else if (now - due > frame) {
                due = now;  // fell behind: do not sprint to catch up
            }
            now = std::max(now, due);
        }
    }
    lastPresent_ = now;
}

float Window::FrameDelta() {
    auto now = std::chrono::steady_clock::now();
    // At least 1, so a target rate of 0 or below cannot divide by zero on the first call. Later
    // calls return the real gap with no upper limit, so a long stall comes back whole.
    int fps = std::max(Application::targetFrameRate(), 1);
    float dt = haveDelta_ ? std::chrono::duration<float>(now - lastDelta_).count() : 1.0f / fps;
    haveDelta_ = true;
    lastDelta_ = now;
    return dt;
}

}  // namespace fw
