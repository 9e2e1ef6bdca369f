#include "platform/ui/ImGuiLayer.h"
#include "platform/ui/Notices.h"
#include "platform/ui/WorldLabels.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <future>
#include <memory>
#include <string>

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/StartupTrace.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneFadeIn.h"
#include "platform/ui/UiRenderer.h"

namespace fw::ui {
namespace {

/// The font atlas, built before the ImGui context that uses it.
struct Fonts {
    std::unique_ptr<ImFontAtlas> atlas;
    UiFonts fonts;
};

Fonts MakeFonts() {
    Fonts f;
    f.atlas = std::make_unique<ImFontAtlas>();
    f.fonts = LoadUiFonts(*f.atlas);
    f.atlas->Build();
    // The GL back end uploads the colour form; made here, its first frame only hands it over.
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    f.atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    return f;
}

struct State {
    bool ready = false;
    std::future<Fonts> preparing;  // the atlas being made on its own thread
    std::unique_ptr<ImFontAtlas> atlas;  // shared with the context, which does not own it
    bool overlay = false;
    UiRenderer renderer;
    Ref<GameObject> selected;
    double rssMb = 0.0;
    int rssAge = 0;
};

State& S() {
    static State s;
    return s;
}

// Resident memory from the kernel, in MiB; read now and then, it is only for the overlay.
double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void ObjectTree(GameObject& go) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (go.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (S().selected.Get() == &go) flags |= ImGuiTreeNodeFlags_Selected;
    // Inactive objects are dimmed, as they draw and update nothing.
    if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool open = ImGui::TreeNodeEx(static_cast<void*>(&go), flags, "%s", go.name().c_str());
    if (!go.activeInHierarchy()) ImGui::PopStyleColor();
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) S().selected = &go;
    if (open) {
        for (auto& k : go.children()) ObjectTree(*k);
        ImGui::TreePop();
    }
}

void Components(GameObject& go) {
    ImGui::Text("%s", go.Path().c_str());
    ImGui::TextDisabled("tag %s, %s", go.tag().c_str(), go.activeInHierarchy() ? "active" : "inactive");
    const auto fields = ImGuiLayer::Inspect(go);
    bool open = false;
    int group = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        if (i == 0 || f.component != fields[i - 1].component) {
            ImGui::PushID(group++);
            open = ImGui::CollapsingHeader(f.component.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
            ImGui::PopID();
        }
        if (!open || f.name.empty()) continue;
        ImGui::TextDisabled("%s", f.name.c_str());
        ImGui::SameLine(160.0f);
        ImGui::TextUnformatted(f.value.c_str());
    }
}

}  // namespace

void ImGuiLayer::PrepareFonts() {
    State& s = S();
    if (s.ready || s.preparing.valid()) return;
    // No ImGui context exists while it runs, so the atlas's allocations touch nothing shared.
    s.preparing = std::async(std::launch::async, MakeFonts);
}

bool ImGuiLayer::Init(SDL_Window* window, void* glContext) {
    State& s = S();
    if (s.ready) return true;
    IMGUI_CHECKVERSION();
    Fonts fonts = s.preparing.valid() ? s.preparing.get() : MakeFonts();
    s.atlas = std::move(fonts.atlas);
    ImGui::CreateContext(s.atlas.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini dropped wherever the game was started from
    ImGui::StyleColorsDark();
    s.renderer.SetFonts(fonts.fonts);
    if (!s.renderer.fonts().dejaVu) log::Warning("interface: {} not found, using ImGui's own font", kDejaVuSans);
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        log::Error("interface: the ImGui SDL2 back end would not start");
        ImGui::DestroyContext();
        s.atlas.reset();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        log::Error("interface: the ImGui OpenGL 3 back end would not start");
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        s.atlas.reset();
        return false;
    }
    s.ready = true;
    return true;
}

void ImGuiLayer::Shutdown() {
    State& s = S();
    if (!s.ready) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    s.atlas.reset();
    s.renderer.SetFonts({});
    s.ready = false;
}

bool ImGuiLayer::initialised() { return S().ready; }

bool ImGuiLayer::ProcessEvent(const SDL_Event& e) {
    State& s = S();
    if (!s.ready) return false;
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F1) {
        ToggleOverlay();
        return true;
    }
    ImGui_ImplSDL2_ProcessEvent(&e);
    // The game's own interface takes pointers through the event system; only the overlay's
    // windows keep events from the game.
    if (!s.overlay) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN: case SDL_KEYUP: case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

namespace {

/// The back end uploads the atlas as RGBA, every colour white. One channel holds all of it,
/// read back as (1, 1, 1, coverage): the same pixels drawn from a quarter of the memory.
void ShrinkFontTexture(const ImFontAtlas& fonts) {
    if (!fonts.TexPixelsAlpha8 || !fonts.TexID) return;
    GLint texture = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(fonts.TexID)));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fonts.TexWidth, fonts.TexHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 fonts.TexPixelsAlpha8);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
}

}  // namespace

void ImGuiLayer::BeginFrame() {
    if (!S().ready) return;
    ImGui_ImplOpenGL3_NewFrame();  // uploads the font atlas on the first frame
    startup::Mark("font atlas");
    // Once the atlas is on the GPU the CPU copies (alpha and colour) are dead weight, and so
    // are the font files it was built from (one copy a size, 3 MiB in all).
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    ShrinkFontTexture(fonts);
    if (fonts.TexPixelsAlpha8 || fonts.TexPixelsRGBA32) fonts.ClearTexData();
    if (fonts.TexID && !fonts.ConfigData.empty()) fonts.ClearInputData();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::DrawInterface() {
    State& s = S();
    if (!s.ready) return;
    // The background list sits under ImGui's windows, so the overlay stays readable over the HUD;
    // the cover of a scene fading in goes first, then labels in the world, under the interface.
    ImDrawList& under = *ImGui::GetBackgroundDrawList();
    if (const float cover = scenefade::coverOpacity(); cover > 0.0f) {
        const Color& c = RenderSettings::skyHorizonColor;
        under.AddRectFilled({0.0f, 0.0f}, ImGui::GetIO().DisplaySize, ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, cover}));
    }
    DrawWorldLabels(under, s.renderer.fonts());
    s.renderer.Draw(under);
    DrawNotices(under, s.renderer.fonts());
    if (s.overlay) DrawOverlay();
}

void ImGuiLayer::EndFrame() {
    if (!S().ready) return;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiLayer::ToggleOverlay() { S().overlay = !S().overlay; }
bool ImGuiLayer::overlayVisible() { return S().overlay; }
UiRenderer& ImGuiLayer::renderer() { return S().renderer; }
void ImGuiLayer::Select(GameObject* go) { S().selected = go; }
GameObject* ImGuiLayer::selected() { return S().selected.Get(); }

std::vector<ImGuiLayer::Field> ImGuiLayer::Inspect(const GameObject& go) {
    std::vector<Field> out;
    for (auto& c : go.components()) {
        const TypeInfo& type = c->Type();
        const auto all = type.AllFields();
        // A component with no fields still gets its header, so the list shows what is there.
        if (all.empty()) out.push_back({type.Name(), "", ""});
        for (const FieldInfo* f : all) {
            std::string shown;
            try {
                shown = f->get(static_cast<const void*>(static_cast<const Component*>(c.get()))).ToString();
            } catch (const std::exception& e) {
                shown = std::string("<") + e.what() + ">";  // one bad getter must not hide the rest
            }
            out.push_back({type.Name(), f->name, std::move(shown)});
        }
    }
    return out;
}

void ImGuiLayer::DrawOverlay() {
    State& s = S();
    Engine& engine = Engine::Get();
    const FrameStats& st = engine.stats();
    if (s.rssAge-- <= 0) {
        s.rssMb = ResidentMb();
        s.rssAge = 30;
    }

    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.8f);
    if (ImGui::Begin("Frame", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        const ImGuiIO& io = ImGui::GetIO();
        ImGui::Text("frame %.2f ms (%.0f fps)", io.DeltaTime * 1000.0f, io.Framerate);
        if (st.frames)
            ImGui::Text("engine step avg %.2f ms, worst %.2f ms", st.totalFrameMs / static_cast<double>(st.frames),
                        st.worstFrameMs);
        ImGui::Text("physics steps %llu, last fixed step %.0f us", static_cast<unsigned long long>(st.physicsSteps),
                    st.lastFixedStepUs);
        ImGui::Text("objects %u live", Object::LiveCount());
        ImGui::Text("memory %.1f MiB resident", s.rssMb);
    }
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(10, 160), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(640, 480), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    if (ImGui::Begin("Inspector")) {
        if (ImGui::BeginChild("tree", ImVec2(200, 0), true)) {
            for (Scene* scene : engine.loadedScenes()) {
                if (ImGui::TreeNodeEx(scene->name().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                    for (auto& r : scene->roots()) ObjectTree(*r);
                    ImGui::TreePop();
                }
            }
        }
        ImGui::EndChild();
        ImGui::SameLine();
        if (ImGui::BeginChild("components", ImVec2(0, 0), true)) {
            if (GameObject* go = s.selected.Get())
                Components(*go);
            else
                ImGui::TextDisabled("pick an object");
        }
        ImGui::EndChild();
    }
    ImGui::End();
}

}  // namespace fw::ui
