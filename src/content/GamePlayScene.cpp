// "GamePlay": the ride. The builder lays out the scene as a designer would: the long-lived
// controllers, the chase camera with the riding HUD, the panels, the effects, the standings and
// the ride controller with every designer field set. The ride controller itself spawns the
// bicycle and the world (a level with its rivals, or the free-ride world) when it wakes.
#include <string>
#include <vector>

#include "content/SkidmarksLayer.h"
#include "content/BikeCatalog.h"
#include "content/BikeDesigns.h"
#include "content/ChaseCamera.h"
#include "content/Controllers.h"
#include "content/GamePlayHud.h"
#include "content/GamePlayPanels.h"
#include "content/GamePlayTouches.h"
#include "content/LevelTemplates.h"
#include "content/PanelKit.h"
#include "content/RideEffects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/ui/Notices.h"
#include "progress/DatabaseManager.h"
#include "ride/GameManager.h"
#include "ride/PositionManager.h"
#include "riders/BikeCamera.h"

namespace content {
namespace {

using fw::Color;

/// Seconds the reason a ride could not start stays on the menu's screen.
constexpr double kRefusalSeconds = 8.0;

/// A progress bar's colour for each racer number: each rival's frame colour (rivals 0 and 1,
/// red and blue when the level names none), the player's white.
std::vector<Color> RacerColors(const LevelData* level) {
    struct Known {
        const char* rival;
        Color frame;
    };
    static const Known kFrames[] = {{"RivalRed", Color::Rgb(176, 18, 44)},
                                    {"RivalBlue", Color::Rgb(28, 92, 220)},
                                    {"RivalGreen", Color::Rgb(36, 168, 72)},
                                    {"RivalOrange", Color::Rgb(250, 128, 20)}};
    std::vector<Color> colors = {kFrames[0].frame, kFrames[1].frame};
    for (size_t i = 0; level && i < level->levelInfo.aiPlayersPrefabs.size() && i < colors.size(); ++i)
        for (const Known& k : kFrames)
            if (level->levelInfo.aiPlayersPrefabs[i] == k.rival) colors[i] = k.frame;
    colors.push_back(Color::White());
    return colors;
}

/// The stored choice, read the way the ride controller will read it.
DatabaseManager* Store() {
    if (DatabaseManager::instance) return DatabaseManager::instance.Get();
    return fw::FindObjectOfType<DatabaseManager>(true);  // made by this build, not awake yet
}

/// The world the ride will spawn, or the reason it cannot; a stored level out of range rides
/// level 0, as the ride controller does.
const WorldEntry* ChosenWorld(const LevelTemplates& worlds, int mode, int level, std::string& refusal) {
    if (mode == 0) {
        if (!worlds.freeRide.world) refusal = "The free ride cannot start: " + worlds.freeRide.fault;
        return &worlds.freeRide;
    }
    if (worlds.levels.empty()) {
        refusal = "No level can be ridden: " +
                  (worlds.catalogFault.empty() ? std::string("the data folder lists none") : worlds.catalogFault);
        return nullptr;
    }
    if (level < 0 || level >= static_cast<int>(worlds.levels.size())) level = 0;
    const WorldEntry& entry = worlds.levels[level];
    if (!entry.world) refusal = "Level " + std::to_string(level + 1) + " cannot be ridden: " + entry.fault;
    return &entry;
}

void WireTemplates(GameManager& game, const LevelTemplates& worlds) {
    // Every bicycle of the shop by its index, each with its celebration bicycle.
    for (const BikeEntry& bike : BikeCatalog()) game.vehiclesPrefabs.push_back(fw::templates::Find(bike.rideTemplate));
    for (size_t i = 0; i < game.vehiclesPrefabs.size(); ++i)
        game.dancingBicycles.push_back(fw::templates::Find(DancingTemplateName(static_cast<int>(i))));
    // By level index; a level whose file did not load keeps its place, empty, so the next ones
    // keep theirs.
    for (const WorldEntry& level : worlds.levels) game.levelsPrefabs.push_back(level.world);
    game.freeModePrefab = worlds.freeRide.world;
}

/// The free ride's start pose as a scene object, from the free-ride world's file.
void BuildFreeModePos(GameManager& game, const LevelTemplates& worlds) {
    fw::GameObject* pos = fw::GameObject::Create("FreeModePos");
    if (const LevelData* data = worlds.freeRide.data.get()) {
        pos->transform().SetPosition(data->freeModePos.position);
        pos->transform().SetEulerAngles(data->freeModePos.rotation);
    }
    game.freeModePos = &pos->transform();
}

void BuildGamePlay() {
    BuildLongLivedControllers();

    const LevelTemplates& worlds = GetLevelTemplates();
    DatabaseManager* store = Store();
    const int mode = store ? store->GetCurrentMode() : 0;
    const int level = store ? store->GetCurrentLevel() : 0;
    std::string refusal;
    const WorldEntry* world = ChosenWorld(worlds, mode, level, refusal);
    if (!refusal.empty()) {
        // Back to where the ride was chosen, saying why; the player is never left in a ride
        // without a world.
        fw::log::Error("{}", refusal);
        fw::ui::Notices::Show(refusal, kRefusalSeconds);
        fw::scenes::Load("menu");
        return;
    }

    auto* game = fw::GameObject::Create("GameManager")->AddComponent<GameManager>();
    game->starYellow = panels::Icon("star");
    game->starGray = panels::Icon("star_empty");
    WireTemplates(*game, worlds);
    BuildFreeModePos(*game, worlds);
    game->positionManager = fw::GameObject::Create("PositionManager")->AddComponent<PositionManager>();

    // The ride controller sets the camera's target when it spawns the bicycle.
    ChaseCameraRig rig = BuildChaseCamera(nullptr, *game);
    game->bikeCamera = rig.chase;
    const LevelData* levelData = mode == 1 && world ? world->data.get() : nullptr;
    AddGamePlayHud(rig.hud, *game, RacerColors(levelData));
    rig.hud.canvas->SetActive(false);  // shown when the ride starts
    const int shown = level >= 0 && level < static_cast<int>(worlds.levels.size()) ? level : 0;
    BuildGamePlayPanels(*game, "LEVEL " + std::to_string(shown + 1));
    AddGamePlayTouches(rig, *game, mode);
    BuildRideEffects(*game);
    BuildSkidmarks();
}

}  // namespace

FW_SCENE("GamePlay", BuildGamePlay);

}  // namespace content
