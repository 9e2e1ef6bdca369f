/*
 * Keeps the application, screen and quality settings in one State object that the static accessors
 * read and write. The setters only store values and start nothing themselves. Quit, for instance,
 * raises a flag that stays up until ClearQuit, so whoever runs the frames has to poll
 * quitRequested.
 */
#include "platform/core/Application.h"

namespace fw {
namespace {

struct State {
    std::filesystem::path dataPath = ".";
    std::filesystem::path cachePath;
    bool headless = false;
    int targetFrameRate = 60;
    bool quit = false;
    int sleepTimeout = -2;  // the system's own setting
    int quality = 1;
    int width = 1280, height = 720;
};

// Made on first use, so a setter called from another file's static initialiser finds it ready.
State& S() {
    static State s;
    return s;
}

}  // namespace

const std::filesystem::path& Application::dataPath() { return S().dataPath; }
void Application::SetDataPath(std::filesystem::path p) { S().dataPath = std::move(p); }
const std::filesystem::path& Application::cachePath() { return S().cachePath; }
void Application::SetCachePath(std::filesystem::path p) { S().cachePath = std::move(p); }
bool Application::isHeadless() { return S().headless; }
void Application::SetHeadless(bool headless) { S().headless = headless; }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ClearQuit() { S().quit = false; }

int Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { S().sleepTimeout = timeout; }
int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
// Each side is kept at 1 or more, so an aspect ratio never divides by zero: SetSize(0, 600) stores
// 1 x 600.
void Screen::SetSize(int width, int height) {
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
}

int QualitySettings::GetQualityLevel() { return S().quality; }
void QualitySettings::SetQualityLevel(int index) { S().quality = index; }

}  // namespace fw
