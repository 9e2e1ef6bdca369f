#pragma once
// ImGuiLayer: the window's hook-up to ImGui. It owns the ImGui context, feeds it SDL events,
// draws the game's interface and, on F1, the developer overlay (frame figures and an object
// inspector). One window, one layer.
//
// Order: Init once the GL context is current; each frame ProcessEvent for every SDL event,
// then BeginFrame, DrawInterface, and EndFrame after the 3D scene is drawn; Shutdown before
// the GL context goes.
#include <SDL.h>

#include <string>
#include <vector>

namespace fw {
class GameObject;
}

namespace fw::ui {

class UiRenderer;

class ImGuiLayer {
public:
    /// Starts reading the interface fonts and rasterising the atlas of every size on a thread
    /// of its own (10 ms), to be done while the window and its GL context are made; Init takes
    /// it. Call before any ImGui context exists.
    static void PrepareFonts();
    /// False (and logged) when a back end would not start; the layer then does nothing.
    static bool Init(SDL_Window* window, void* glContext);
    static void Shutdown();
    static bool initialised();

    /// True when the overlay has the pointer or keyboard, so the game should ignore the event.
    static bool ProcessEvent(const SDL_Event& event);
    static void BeginFrame();
    /// The interface canvases, then the overlay when it is shown.
    static void DrawInterface();
    /// Draws everything the frame added; call after the 3D scene.
    static void EndFrame();

    static void ToggleOverlay();
    static bool overlayVisible();
    /// The developer overlay's windows, into the current ImGui frame (works headless too).
    static void DrawOverlay();

    /// The object the inspector shows, or null.
    static void Select(GameObject* go);
    static GameObject* selected();

    /// One line of the inspector: a component's field and its value as text.
    struct Field {
        std::string component, name, value;
    };
    /// Every field of every component of `go`, read through the type registry.
    static std::vector<Field> Inspect(const GameObject& go);

    static UiRenderer& renderer();
};

}  // namespace fw::ui
