#pragma once
// Window: the game's SDL2 window with an OpenGL 3.3 core context. Resizable; F11 toggles
// desktop fullscreen; vsync plus a frame cap at Application::targetFrameRate().
#include <SDL2/SDL.h>

#include <chrono>
#include <functional>
#include <string>

namespace fw {

class Window {
public:
    /// Opens the window; null (with an error in the log) when there is no display or no GL 3.3.
    static Window* Open(const std::string& title, int width, int height, int msaaSamples);
    static Window* current();
    ~Window();

    /// Hands every pending SDL event to `handler` (after the window has looked at it: resizes,
    /// F11). False once the player has asked to quit.
    bool PollEvents(const std::function<void(const SDL_Event&)>& handler);
    /// Shows the drawn frame, then waits out the rest of the frame-rate cap; `afterSwap` runs
    /// in between (to time the frame's own work).
    void Present(const std::function<void()>& afterSwap = {});
    /// Real seconds since the previous call (the first call: one frame at the target rate).
    float FrameDelta();

    void ToggleFullscreen();
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    /// The GL driver's name for what draws (GL_RENDERER), e.g. to tell a software rasteriser.
    const std::string& glRenderer() const { return glRenderer_; }
    SDL_Window* sdlWindow() const { return window_; }   ///< for the interface layer
    SDL_GLContext glContext() const { return context_; }
    /// Keeps the screen awake while riding.
    void SetScreenSaver(bool allowed);

private:
    Window() = default;
    void UpdateSize();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0, height_ = 0, samples_ = 0;
    std::string glRenderer_;
    bool quit_ = false;
    std::chrono::steady_clock::time_point lastPresent_{}, lastDelta_{};
    bool haveDelta_ = false;
};

}  // namespace fw
