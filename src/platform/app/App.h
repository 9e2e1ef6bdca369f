#pragma once
// The application: sets up the data folder, the preference store, the seed and the engine
// services, then runs the game, a scenario, or a screenshot.
#include <functional>
#include <string>

#include "platform/app/AppInfo.h"
#include "platform/app/CommandLine.h"

namespace fw::app {

/// Runs the application `info` describes with the command line in argv; returns the exit code.
int Main(const AppInfo& info, int argc, char** argv);
int Run(const AppInfo& info, const Options& options);

/// What the first scene would have created before any other (the long-lived controllers):
/// run when the game starts somewhere other than its first scene.
void SetControllerBootstrap(std::function<void()> bootstrap);
void RunControllerBootstrap();

/// Installs the engine services into the frame (input, pointer routing, sound). Idempotent.
void InstallServices();

/// The default save folder: $XDG_DATA_HOME/`folder`, else ~/.local/share/`folder`.
std::string DefaultDataDir(const std::string& folder);
/// The default cache folder: $XDG_CACHE_HOME/`folder`, else ~/.cache/`folder`.
std::string DefaultCacheDir(const std::string& folder);

/// Loads a scene now and runs frames until it has had its first frame. False if unknown.
bool LoadSceneAndSettle(const std::string& name, float frameSeconds);

}  // namespace fw::app
