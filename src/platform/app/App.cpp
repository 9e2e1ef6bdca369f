#include "platform/app/App.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/app/Interrupt.h"
#include "platform/app/Scenario.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StartupTrace.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneFadeIn.h"
#include "platform/render/Window.h"
#include "platform/services/Analytics.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/ImGuiLayer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"

namespace fw::app {
namespace {

std::function<void()>& Bootstrap() {
    static std::function<void()> b;
    return b;
}

constexpr float kHeadlessFrame = 1.0f / 60.0f;

/// A scratch folder for a scenario run that named none; removed when the run ends.
struct ScratchDir {
    std::filesystem::path path;
    explicit ScratchDir(const std::string& prefix) {
        std::string templ = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (char* made = mkdtemp(templ.data())) path = made;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

/// The window and its renderer for a run that is not headless.
struct Display {
    Window* window = nullptr;
    Renderer* renderer = nullptr;
    bool shotWanted = false;
    std::vector<double> workMs;  // each frame's time before waiting for the cap
    bool newSceneShown = false;  // the frame being made is the first of a scene just loaded
    bool soundSettled = false;   // the sound device opened in the background is in use, or failed
    double shownSinceMainMs = 0.0, shownMonotonicMs = 0.0;  // when the last frame was shown, before the frame cap's wait

    bool Open(const std::string& title, int width, int height) {
        // Never multisampled: the renderer multisamples its own 3D target at the quality that
        // wants it, so a change of quality needs no new window.
        window = Window::Open(title, width, height, 0);
        if (!window) return false;
        renderer = Renderer::Create(*window);
        if (!renderer) return false;
        startup::Mark("renderer");
        SdlInput::Init();
        ui::ImGuiLayer::Init(window->sdlWindow(), window->glContext());
        startup::Mark("interface");
        // The 3D scene first, then the interface over it, in frames and screenshots alike.
        renderer->SetOverlay([] {
            startup::Mark("3d draw");
            ui::ImGuiLayer::BeginFrame();
            ui::ImGuiLayer::DrawInterface();
            ui::ImGuiLayer::EndFrame();
            startup::Mark("interface draw");
        });
        Engine::Get().AddHook(HookPhase::Render, [] {
            startup::Mark("frame logic");
            if (Renderer* r = Renderer::current()) r->Render();
        });
        return true;
    }

    /// One real frame: events, a step of the time that really passed, drawing, showing it.
    void Frame() {
        bool open = window->PollEvents([this](const SDL_Event& ev) {
            if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F12 && !ev.key.repeat) shotWanted = true;
            // The developer overlay keeps the events it takes; the game gets the rest.
            if (!ui::ImGuiLayer::ProcessEvent(ev)) SdlInput::Handle(ev);
        });
        if (!open) Application::Quit();
        if (!soundSettled) soundSettled = audio::AdoptDevice();
        startup::Mark("events");
        auto start = std::chrono::steady_clock::now();
        Engine& engine = Engine::Get();
        const uint64_t loads = engine.sceneLoadCount();
        engine.Step(window->FrameDelta());
        startup::Mark("frame logic");
        if (shotWanted) {
            shotWanted = false;
            std::time_t now = std::time(nullptr);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
            renderer->Screenshot(Application::dataPath() / (std::string("screenshot-") + stamp + ".png"));
        }
        window->Present([&] {
            workMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            startup::Mark("swap");
            shownSinceMainMs = startup::SinceMainMs();
            shownMonotonicMs = startup::MonotonicMs();
            if (newSceneShown) LogSceneShown(start);
            newSceneShown = engine.sceneLoadCount() != loads;
        });
    }

    /// The figure of going from one scene to the next: asked for, torn down, built, first drawn.
    static void LogSceneShown(std::chrono::steady_clock::time_point frameStart) {
        using Ms = std::chrono::duration<double, std::milli>;
        const auto now = std::chrono::steady_clock::now();
        const SceneLoadTimes& t = Engine::Get().lastLoadTimes();
        log::Info("scene \"{}\": first frame drawn {:.1f} ms after its load was asked for (the scene before torn "
                  "down in {:.1f} ms, this one built in {:.1f} ms, its first frame {:.1f} ms)",
                  scenes::ActiveName(), Ms(now - t.asked).count(), t.teardownMs, t.buildMs, Ms(now - frameStart).count());
    }

    void Close() {
        if (!workMs.empty()) {
            std::vector<double> sorted = workMs;
            std::sort(sorted.begin(), sorted.end());
            log::Info("frame time with the window: median {:.1f} ms, p99 {:.1f} ms, worst {:.1f} ms over {} frames",
                      sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back(), sorted.size());
        }
        SdlInput::Shutdown();
        ui::ImGuiLayer::Shutdown();
        delete renderer;
        delete window;
        renderer = nullptr;
        window = nullptr;
    }
};

/// The one way a run ends, however it was asked to (the window closed, the game's quit call, the
/// last frame, a signal): the scenes are torn down while every service is still there, so what
/// their teardown writes is kept, then the window goes and the preference store is closed.
/// Every preference write and analytics event is already on disk when its call returns; closing
/// the store ends its journal cleanly.
void EndRun(Display& display) {
    WindowedFrame() = nullptr;
    audio::AbandonDeviceInBackground();
    Engine::Get().Reset();
    display.Close();
    PlayerPrefs::Close();
}

}  // namespace

void SetControllerBootstrap(std::function<void()> bootstrap) { Bootstrap() = std::move(bootstrap); }

void RunControllerBootstrap() {
    if (!Bootstrap()) return;
    Engine& e = Engine::Get();
    e.BeginBuild();
    Bootstrap()();
    e.EndBuild();
}

void InstallServices() {
    static bool done = false;
    if (done) return;
    done = true;
    InstallInput();
    Physics::Install();
    audio::Install();
    ui::Install();
    // Pointer events of the frame go to the interface right after input is read.
    Engine::Get().AddHook(HookPhase::Input, [] {
        for (const PointerEvent& ev : Input::pointerEvents()) {
            switch (ev.kind) {
                case PointerEvent::Down: ui::PointerDown(ev.pointerId, ev.position); break;
                case PointerEvent::Move: ui::PointerMove(ev.pointerId, ev.position); break;
                case PointerEvent::Up: ui::PointerUp(ev.pointerId, ev.position); break;
            }
        }
    });
}

std::string DefaultDataDir(const std::string& folder) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / folder).string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local" / "share" / folder).string();
    return folder + "-data";
}

std::string DefaultCacheDir(const std::string& folder) {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return (std::filesystem::path(xdg) / folder).string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".cache" / folder).string();
    return folder + "-cache";
}

bool LoadSceneAndSettle(const std::string& name, float frameSeconds) {
    Engine& e = Engine::Get();
    if (!scenes::Exists(name)) return false;
    uint64_t loads = e.sceneLoadCount();
    scenes::Load(name);
    // The load lands at the end of a frame; then the scene runs its first frame.
    auto frame = [&] {
        if (WindowedFrame())
            WindowedFrame()();
        else
            e.Step(frameSeconds);
    };
    for (int guard = 0; e.sceneLoadCount() == loads && guard < 1000; ++guard) frame();
    frame();
    return true;
}

int Run(const AppInfo& info, const Options& o) {
    CatchInterrupts();

    std::optional<ScratchDir> scratch;
    std::filesystem::path dataDir = o.dataDir;
    if (dataDir.empty()) {
        if (!o.script.empty()) {
            scratch.emplace(info.dataFolder);
            dataDir = scratch->path;
        } else {
            dataDir = DefaultDataDir(info.dataFolder);
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        log::Error("cannot create the data folder {}: {}", dataDir.string(), ec.message());
        return 1;
    }
    Application::SetDataPath(dataDir);
    // A run given its own data folder (or a scratch one) keeps its cache in it too, so tests and
    // benchmarks neither read nor fill the player's.
    Application::SetCachePath(o.dataDir.empty() && o.script.empty() ? std::filesystem::path(DefaultCacheDir(info.dataFolder))
                                                                   : dataDir / "cache");
    // The interface's fonts and the game's sounds are made on threads of their own while the
    // store and the window open (headless runs play no samples, so they make none ahead).
    if (!o.headless) {
        ui::ImGuiLayer::PrepareFonts();
        audio::SoundBank::MakeAhead();
    }
    startup::Mark("start");
    PlayerPrefs::Open(dataDir / "prefs.sqlite");
    Analytics::WriteTo(dataDir / "analytics.jsonl");
    startup::Mark("store open");
    // Every outside service waits on its setting: with none, nothing leaves the machine.
    ServiceSettings::LoadFrom(dataDir / "services.json");
    RemoteSettings::Start(dataDir);
    Reachability::Start();
    startup::Mark("service settings");

    uint64_t seed = o.seed ? *o.seed : static_cast<uint64_t>(std::random_device{}());
    Random::InitState(seed);

    // The saved quality before the window opens, so the first frame is drawn at it.
    if (info.applySavedQuality) info.applySavedQuality();

    const bool headless = o.headless;
    Application::SetHeadless(headless);
    Screen::SetSize(o.windowWidth, o.windowHeight);  // a headless run lays out at this size too
    // The window first: the scene is drawn before anything else of the Render phase (the
    // interface goes on top), and services that draw find the GL context ready.
    Display display;
    if (!headless && !display.Open(info.title, o.windowWidth, o.windowHeight)) {
        display.Close();
        log::Error("cannot open the game window (is there a display?); --headless runs without one");
        return 1;
    }
    InstallServices();
    // Answers of the services' worker threads are taken in on the main thread, before the frame's logic.
    Engine::Get().AddHook(HookPhase::Input, [] {
        RemoteSettings::Poll();
        Reachability::Poll();
    });
    Engine::Get().AddHook(HookPhase::SceneLoaded, [] { startup::Mark("scene build"); });
    startup::Mark("services");
    // The sound card, on a thread of its own; headless runs stay silent.
    if (display.window) audio::OpenDeviceInBackground();
    startup::Mark("audio device");
    auto step = [&](float headlessDelta) {
        if (display.window)
            display.Frame();
        else
            Engine::Get().Step(headlessDelta);
    };

    // The game's own options are stored as the game would store them, so its controllers are
    // made first.
    const bool gameOptions = !o.gameOptions.empty();
    auto applyGameOptions = [&] {
        for (const auto& [index, value] : o.gameOptions) info.options[index].apply(value);
    };
    if (!o.script.empty()) {
        if (gameOptions) {
            RunControllerBootstrap();
            applyGameOptions();
        }
        if (display.window) WindowedFrame() = [&] { display.Frame(); };
        int code = RunScenario(o.script, seed);
        EndRun(display);
        return code;
    }
    if (o.scene != info.firstScene || gameOptions) RunControllerBootstrap();
    applyGameOptions();
    if (display.window)
        WindowedFrame() = [&] { display.Frame(); };

    // The window runs until closed (or --frames); a screenshot waits a few seconds by default
    // so the scene has settled. --frames N runs N frames, the first of them the scene's first: it is
    // built before the first frame, so no frame of nothing is drawn and shown ahead of it.
    const int frames = o.frames ? *o.frames : (!o.screenshot.empty() ? 90 : -1);
    Engine& engine = Engine::Get();
    // The first frame goes out without the 3D scene, which then fades in; a screenshot run
    // wants the whole picture.
    if (display.window && o.screenshot.empty()) scenefade::HoldNextFrame();
    scenes::Load(o.scene);
    engine.LoadFirstScene();
    for (int i = 0; (frames < 0 || i < frames) && !Interrupted() && !Application::quitRequested(); ++i) {
        step(kHeadlessFrame);
        if (i == 0) {
            // The clock is the monotonic one, so a launcher outside can count from the exec.
            const bool shown = display.window != nullptr;
            log::Info("first frame of \"{}\" done {:.1f} ms after start, monotonic clock {:.3f} ms", o.scene,
                      shown ? display.shownSinceMainMs : startup::SinceMainMs(),
                      shown ? display.shownMonotonicMs : startup::MonotonicMs());
            log::Info("start-up pieces: {}", startup::Pieces());
            startup::Finish();
        }
    }
    int code = 0;
    if (Interrupted()) {
        log::Info("stopped by {}", InterruptName());
        code = InterruptExitCode();
    } else {
        if (Application::quitRequested()) log::Info("quit on request");
        if (!o.screenshot.empty() && !display.renderer->Screenshot(o.screenshot)) code = 1;
    }
    log::Info("ran {} frames in scene \"{}\"", Engine::Get().stats().frames, scenes::ActiveName());
    EndRun(display);
    return code;
}

int Main(const AppInfo& info, int argc, char** argv) {
    int code = 0;
    auto options = ParseCommandLine(info, argc, argv, code);
    if (!options) return code;
    if (options->checkData) {
        // Nothing is opened: the files are read, judged and the verdict is one line.
        const DataCheckResult result = info.checkData();
        if (!result.ok) {
            log::Error("{}", result.message);
            return 1;
        }
        log::Info("{}", result.message);
        return 0;
    }
    return Run(info, *options);
}

}  // namespace fw::app
