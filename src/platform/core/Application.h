#pragma once
// Application-wide settings and state: the data folder, the frame-rate target, the screen
// sleep time-out, the graphics quality index, whether the run is headless, and quitting.
#include <filesystem>
#include <string>

namespace fw {

class Application {
public:
    static const std::filesystem::path& dataPath();  ///< where saves and logs go
    static void SetDataPath(std::filesystem::path p);
    /// Where what can be made again is kept between runs (compiled GL programs); empty: nowhere.
    static const std::filesystem::path& cachePath();
    static void SetCachePath(std::filesystem::path p);
    static bool isHeadless();
    static void SetHeadless(bool headless);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Asks the application to end, as the window's close button does: the frame in progress
    /// finishes, then the run ends with everything saved and exit status 0.
    static void Quit();
    static bool quitRequested();
    static void ClearQuit();
};

class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    /// The screen (window) size in pixels; 1280 x 720 in headless runs.
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

/// The engine's graphics quality index, 1 until set; the renderer reads it each frame (what each
/// index costs: platform/render/RenderQuality.h).
class QualitySettings {
public:
    static int GetQualityLevel();
    static void SetQualityLevel(int index);
};

}  // namespace fw
