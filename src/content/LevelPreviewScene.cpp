// "LevelPreview": the world of the stored level (or the free-ride world when "Mode" is 0) with
// the player's bicycle at its start and the chase camera: to ride and look at a world without
// the ride's rules around it.
#include <string>

#include "content/SkidmarksLayer.h"
#include "content/BikeTemplate.h"
#include "content/Controllers.h"
#include "content/PauseMenuRig.h"
#include "content/DataFolder.h"
#include "content/JsonReader.h"
#include "content/LevelCatalog.h"
#include "content/LevelLoader.h"
#include "content/WorldBuilder.h"
#include "menus/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "ride/LevelInfo.h"

namespace content {
namespace {

/// The level file the stored choice names, or empty with the reason logged.
std::filesystem::path StoredWorldFile(const std::filesystem::path& folder) {
    const LevelCatalog catalog = LoadLevelCatalog(folder);
    if (fw::PlayerPrefs::GetInt("Mode", 1) == 0) {
        if (catalog.freeModePrefab.empty()) {
            fw::log::Warning("LevelPreview: no free-ride world in the catalog yet; showing level 0");
        } else {
            return folder / "levels" / catalog.freeModePrefab;
        }
    }
    int index = fw::PlayerPrefs::GetInt("CurrentLevel", 0);
    if (index < 0 || index >= static_cast<int>(catalog.levelsPrefabs.size())) {
        fw::log::Warning("LevelPreview: stored level {} does not exist; showing level 0", index);
        index = 0;
    }
    if (catalog.levelsPrefabs.empty()) return {};
    return folder / "levels" / catalog.levelsPrefabs[static_cast<size_t>(index)];
}

void BuildLevelPreview() {
    BuildLongLivedControllers();
    MainMenu::isTutorial = false;
    fw::GameObject* worldRoot = nullptr;
    Pose start;
    try {
        const std::filesystem::path file = StoredWorldFile(DataFolder());
        if (!file.empty()) {
            const LevelData level = LoadLevelFile(file);
            worldRoot = BuildWorld(level);
            start = level.isLevel ? level.levelInfo.vehiclePos : level.freeModePos;
        }
    } catch (const ContentError& e) {
        fw::log::Error("LevelPreview: {}", e.what());
    }
    fw::GameObject* bike = nullptr;
    if (const fw::Template* bikeTemplate = fw::templates::Find(kBikeTemplate))
        if (worldRoot) bike = fw::Instantiate(*bikeTemplate, start.position, fw::Euler(start.rotation));
    BuildChaseCameraWithPauseMenu(bike);

    BuildSkidmarks();
}

}  // namespace

FW_SCENE("LevelPreview", BuildLevelPreview);

}  // namespace content
