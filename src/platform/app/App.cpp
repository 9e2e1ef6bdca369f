#include "platform/app/App.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/app/Scenario.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"

namespace fw::app {
namespace {

std::function<void()>& Bootstrap() {
    static std::function<void()> b;
    return b;
}

volatile std::sig_atomic_t gInterrupted = 0;
const auto gStarted = std::chrono::steady_clock::now();
void OnSignal(int) { gInterrupted = 1; }

constexpr float kHeadlessFrame = 1.0f / 60.0f;

/// A scratch folder for a scenario run that named none; removed when the run ends.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "freewheel-XXXXXX").string();
        if (char* made = mkdtemp(templ.data())) path = made;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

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

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "freewheel").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local" / "share" / "freewheel").string();
    return "freewheel-data";
}

bool LoadSceneAndSettle(const std::string& name, float frameSeconds) {
    Engine& e = Engine::Get();
    if (!scenes::Exists(name)) return false;
    uint64_t loads = e.sceneLoadCount();
    scenes::Load(name);
    // The load lands at the end of a frame; then the scene runs its first frame.
    for (int guard = 0; e.sceneLoadCount() == loads && guard < 1000; ++guard) e.Step(frameSeconds);
    e.Step(frameSeconds);
    return true;
}

int Run(const Options& o) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::optional<ScratchDir> scratch;
    std::filesystem::path dataDir = o.dataDir;
    if (dataDir.empty()) {
        if (!o.script.empty()) {
            scratch.emplace();
            dataDir = scratch->path;
        } else {
            dataDir = DefaultDataDir();
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        log::Error("cannot create the data folder {}: {}", dataDir.string(), ec.message());
        return 1;
    }
    Application::SetDataPath(dataDir);
    PlayerPrefs::Open(dataDir / "prefs.sqlite");

    uint64_t seed = o.seed ? *o.seed : static_cast<uint64_t>(std::random_device{}());
    Random::InitState(seed);

    bool headless = o.headless;
    if (!headless) {
        log::Info("the game window is not available in this build yet; running headless");
        headless = true;
    }
    Application::SetHeadless(headless);
    InstallServices();

    if (!o.script.empty()) {
        int code = RunScenario(o.script, seed);
        Engine::Get().Reset();  // tear the scenes down while every service is still there
        return code;
    }

    if (!o.screenshot.empty()) {
        log::Error("--screenshot needs the game window, which this build does not have yet");
        return 1;
    }
    if (o.scene != "menu") RunControllerBootstrap();
    if (!scenes::Exists(o.scene)) {
        log::Error("there is no scene called \"{}\"", o.scene);
        return 1;
    }
    LoadSceneAndSettle(o.scene, kHeadlessFrame);
    log::Info("first frame of \"{}\" done {:.1f} ms after start", o.scene,
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gStarted).count());

    // Without a window, a plain run shows the menu working for a moment; --frames sets how long.
    const int frames = o.frames ? *o.frames : (o.headless ? -1 : 180);
    const bool paced = !o.headless;
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; (frames < 0 || i < frames) && !gInterrupted && !Application::quitRequested(); ++i) {
        Engine::Get().Step(kHeadlessFrame);
        if (paced) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    log::Info("ran {} frames in scene \"{}\"", Engine::Get().stats().frames, scenes::ActiveName());
    Engine::Get().Reset();
    PlayerPrefs::Close();
    return 0;
}

int Main(int argc, char** argv) {
    int code = 0;
    auto options = ParseCommandLine(argc, argv, code);
    if (!options) return code;
    return Run(*options);
}

}  // namespace fw::app
