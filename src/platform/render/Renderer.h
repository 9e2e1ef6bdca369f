#pragma once
// Renderer: the forward renderer on OpenGL 3.3 core. Each frame it draws from Camera::main():
// the sky gradient with its sun, lit meshes with the sun's shadow map (soft PCF), ambient and
// distance fog, unlit meshes, transparent meshes back to front, then particle billboards.
// Nothing of it exists in headless runs.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fw {

class Window;

class Renderer {
public:
    /// Compiles the shaders for `window`'s context; null (logged) if that fails.
    static Renderer* Create(Window& window);
    static Renderer* current();
    ~Renderer();

    /// The Render-phase hook: moves the particles on by this frame's time and draws.
    void Render();
    /// Drawn over the 3D scene in every frame and screenshot (the interface).
    void SetOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
    /// Writes the last frame drawn as PNG. False (logged) when it cannot.
    bool Screenshot(const std::filesystem::path& path);

    /// A pixel of the last screenshot, from its top-left corner; false outside it or before one.
    bool ScreenshotPixel(int x, int y, uint8_t rgb[3]) const;

    /// Objects drawn in the last frame (for tests and the frame figures).
    int lastDrawCount() const;
    int shadowMapSize() const;
    /// Meshes held on the GPU now (each a vertex array and two buffers), and GL programs built.
    int gpuMeshCount() const;
    int programCount() const;

    struct State;

private:
    explicit Renderer(Window& window);
    void Draw();
    void DrawFrame();  // the scene, then the overlay
    std::unique_ptr<State> s_;
    Window& window_;
    std::function<void()> overlay_;
};

}  // namespace fw
