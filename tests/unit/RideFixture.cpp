/*
 * Builds a miniature riding scene out of code and drives it frame by frame for the ride tests. The
 * builder functions are registered under names as templates and one scene; BuildScene looks the
 * templates up by those names and hands them to a GameManager, which the tests then exercise.
 * Builders take no arguments, so a test steers them through the shared Options(), set after SetUp
 * and before Open. Open stores the menu choices, loads the scene and fills gm and car; the other
 * helpers step the engine, read the screen texts or feed trigger volumes to the bicycle.
 * ClearState runs on both sides of a test, because engine, preferences and recorded logs are
 * global.
 */
#include "RideFixture.h"

#include "content/BikeTemplate.h"
#include "content/Controllers.h"
#include "platform/ads/AdNetworks.h"
#include "platform/anim/Animator.h"
#include "platform/app/App.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/paths/PathData.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/services/Analytics.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Notices.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "menus/MainMenu.h"
#include "progress/DatabaseManager.h"
#include "ride/CarController.h"
#include "ride/CheckpointTrigger.h"
#include "ride/GameManager.h"
#include "ride/LapTriggerScript.h"
#include "ride/LevelInfo.h"
#include "ride/PositionManager.h"
#include "ride/VehicleInfo.h"
#include "riders/BikeCamera.h"

namespace ride_test {
namespace {

using fw::GameObject;
using fw::Transform;
using fw::Vec3;

GameObject* At(const std::string& name, Transform* parent, Vec3 p) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetPosition(p);
    return g;
}

// The tag is what the ride code tells volumes apart by, so it is passed separately from the name,
// which serves for lookup. A box 2 high centred at y = 1, as the callers place it, stands on the
// ground plane at y = 0.
GameObject* TriggerVolume(const std::string& name, const std::string& tag, Transform* parent, Vec3 p) {
    GameObject* g = At(name, parent, p);
    g->SetTag(tag);
    auto* box = g->AddComponent<fw::BoxCollider>();
    box->size = {4.0f, 2.0f, 1.0f};
    box->isTrigger = true;
    return g;
}

// The slab is 1 thick and centred at y = -0.5, so its top lies at y = 0, the height of the start
// and end poses. Reaching 200 along z, it extends well past the rival paths, which end at 100.
void Ground(Transform* parent) {
    auto* box = At("Ground", parent, {0.0f, -0.5f, 0.0f})->AddComponent<fw::BoxCollider>();
    box->size = {400.0f, 1.0f, 400.0f};
}

// Label and crown are children of the vehicle, so they travel with it and go away with it.
void AddLabel(VehicleInfo* info) {
    info->textMesh = GameObject::Create("Label", &info->transform())->AddComponent<fw::TextMesh>();
    info->crown = GameObject::Create("Crown", &info->transform());
}

// Reads Options() while the level is being built, so changing an option afterwards has no effect
// on a level that already exists. Names given here are the paths that Ride::Volume searches for
// under the root; renaming or re-parenting a volume breaks the tests that enter it.
GameObject* BuildLevel() {
    GameObject* root = GameObject::Create("TestLevel");
    Transform* r = &root->transform();
    auto* info = root->AddComponent<LevelInfo>();
    Ground(r);
    info->levelReward = Options().levelReward;
    info->objective = "Finish first";
    info->vehiclePos = &At("VehiclePos", r, {0.0f, 0.0f, 0.0f})->transform();
    GameObject* fireWorks = At("FireWorks", r, {0.0f, 3.0f, 80.0f});
    // Starts switched off so that a test can see the completed mission switch it on.
    fireWorks->SetActive(false);
    info->fireWorks = fireWorks;
    GameObject* checkPoints = At("CheckPoints", r, {0.0f, 0.0f, 0.0f});
    // For k = 0 the volume gets z 20 and its respawn target z 22; for k = 1 they get 40 and 42.
    // The target sits beyond its checkpoint, and the two targets are far enough apart for a
    // distance check to tell them apart.
    for (int k = 0; k < 2; ++k) {
        GameObject* cp = TriggerVolume("CheckPoint" + std::to_string(k), "CheckPoint", &checkPoints->transform(),
                                       {0.0f, 1.0f, 20.0f + 20.0f * k});
        GameObject* target = At("Target", &cp->transform(), {0.0f, 0.0f, 22.0f + 20.0f * k});
        cp->AddComponent<CheckpointTrigger>()->targetPos = &target->transform();
    }
    info->checkPoints = &checkPoints->transform();
    TriggerVolume("Coin", "Coin", r, {0.0f, 1.0f, 10.0f});
    TriggerVolume("Gift", "Gift", r, {0.0f, 1.0f, 12.0f});
    // Two volumes 1 deep with centres 1 apart touch at z = 60.5 and act as one lake, which lets a
    // test enter both during a single fall.
    TriggerVolume("Water", "Water", r, {0.0f, 1.0f, 60.0f});
    TriggerVolume("Water2", "Water", r, {0.0f, 1.0f, 61.0f});
    TriggerVolume("EndPoint", "EndPoint", r, {0.0f, 1.0f, 80.0f});
    info->cameraEndPos = &At("CameraEndPos", r, {3.0f, 2.0f, 85.0f})->transform();
    info->vehicleEndPos = &At("VehicleEndPos", r, {0.0f, 0.0f, 88.0f})->transform();

    GameObject* lap = At("CheckPointsForPosition", r, {0.0f, 0.0f, 0.0f});
    GameObject* triggers[2];
    for (int k = 0; k < 2; ++k) {
        triggers[k] = TriggerVolume("CP" + std::to_string(k), "CPPosition", &lap->transform(), {0.0f, 1.0f, 30.0f + 40.0f * k});
        triggers[k]->AddComponent<LapTriggerScript>();
    }
    // Linking needs a second loop because the first trigger points at one that does not exist
    // until the first loop has ended. The modulo closes the ring: 0 leads to 1, and 1 leads back
    // to 0.
    for (int k = 0; k < 2; ++k) triggers[k]->GetComponent<LapTriggerScript>()->nextTrigger = triggers[(k + 1) % 2];
    info->checkPointsForPosition = &lap->transform();

    fw::Template* rival = fw::templates::Find("RideTestRival");
    // Prefabs, positions, paths and speeds are parallel lists indexed by rival, so each pass must
    // push to all four. With nullRival the first entry is a null template but still takes its
    // slot, which keeps rival 1 lined up with its own path and its speed of 6. A path's first
    // point matches the rival's start position, x = -3 or 3 at z = -2.
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -3.0f : 3.0f;
        info->aiPlayersPrefabs.push_back(i == 0 && Options().nullRival ? nullptr : rival);
        info->aiPlayerPositions.push_back(&At("RivalPos" + std::to_string(i), r, {x, 0.0f, -2.0f})->transform());
        auto* path = At("RivalPath" + std::to_string(i), r, {x, 0.0f, 0.0f})->AddComponent<fw::PathData>();
        path->points = {{x, 0.0f, -2.0f}, {x, 0.0f, 50.0f}, {x, 0.0f, 100.0f}};
        info->aiPaths.push_back(path);
        info->aiSpeeds.push_back(5.0f + i);
    }
    return root;
}

GameObject* BuildRival() {
    GameObject* root = GameObject::Create("Rival");
    // Kinematic, so gravity and collisions do not push the rival while its path follower moves it.
    root->AddComponent<fw::Rigidbody>()->isKinematic = true;
    root->AddComponent<fw::BoxCollider>()->size = {0.3f, 1.0f, 1.0f};
    root->AddComponent<fw::PathFollower>();
    AddLabel(root->AddComponent<VehicleInfo>());
    return root;
}

GameObject* BuildPlayerBike() {
    GameObject* bike = fw::templates::Find(content::kBikeTemplate)->Build();
    if (!bike->GetComponent<VehicleInfo>()) {
        auto* info = bike->AddComponent<VehicleInfo>();
        info->isPlayerCar = true;
        AddLabel(info);
    }
    return bike;
}

// The pose here is (5, 0, 5) while the scene's own is (-5, 0, -5), so the position of the bicycle
// shows which of the two was used.
GameObject* BuildFreeWorld() {
    GameObject* root = GameObject::Create("FreeWorld");
    Ground(&root->transform());
    At("FreeModePos", &root->transform(), {5.0f, 0.0f, 5.0f});
    return root;
}

GameObject* BuildDancer() {
    GameObject* root = GameObject::Create("Dancer");
    auto* animator = GameObject::Create("Rider", &root->transform())->AddComponent<fw::Animator>();
    // The parameter is declared up front because the celebration picks its dance through this
    // integer, which the outcome test reads back.
    animator->AddParameter("state", fw::AnimatorParameterType::Int);
    return root;
}

// The sprites are static, so repeated calls return the same two addresses. Tests identify a star's
// colour by comparing pointers, and the sprites outlive the engine resets between tests.
fw::Sprite* StarSprite(bool yellow) {
    static fw::Sprite kYellow("RideTestStarYellow"), kGray("RideTestStarGray");
    return yellow ? &kYellow : &kGray;
}

template <typename T>
T* Widget(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent)->AddComponent<T>();
}

GameObject* Panel(const std::string& name, Transform* parent, bool shown) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetActive(shown);
    return g;
}

fw::ParticleSystem* Effect(const std::string& name, Transform* parent) {
    return Widget<fw::ParticleSystem>(name, parent);
}

void BuildScene() {
    // The controllers outlive a scene, so they are built here just when no DatabaseManager is
    // alive; a second load would otherwise create a duplicate set.
    if (!DatabaseManager::instance) content::BuildLongLivedControllers();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<fw::Camera>();
    auto* camera = cameraObject->AddComponent<BikeCamera>();
    auto* standings = GameObject::Create("PositionManager")->AddComponent<PositionManager>();

    GameObject* canvas = GameObject::Create("Canvas");
    Transform* c = &canvas->transform();
    GameObject* managerObject = GameObject::Create("GameManager");
    auto* gm = managerObject->AddComponent<GameManager>();
    gm->pausePanel = Panel("PausePanel", c, false);
    gm->gameplayPanel = Panel("GameplayPanel", c, false);
    gm->missionCompletePanel = Panel("MissionCompletePanel", c, false);
    gm->missionFailPanel = Panel("MissionFailPanel", c, false);
    gm->missionPanel = Panel("MissionPanel", c, false);
    gm->missionPanelFreeMode = Panel("MissionPanelFreeMode", c, false);
    gm->livesCounterWatchVideo = Panel("LivesCounterWatchVideo", c, false);
    // This and the children of the complete panel have their own flag on although the parent is
    // hidden. They appear together with the parent unless the ride code turns them off, and tests
    // read that own flag through activeSelf.
    gm->skipLevelObj = Panel("SkipLevel", &gm->missionFailPanel->transform(), true);
    gm->checkPointSavedText = Panel("CheckPointSaved", c, false);
    gm->unlockNextLevelText = Panel("UnlockNextLevel", &gm->missionCompletePanel->transform(), true);
    gm->firstPosAnim = Panel("FirstPosAnim", &gm->missionCompletePanel->transform(), true);
    gm->nextButton = Panel("NextButton", &gm->missionCompletePanel->transform(), true);
    gm->adsCallerEnd = Panel("AdsCallerEnd", c, false);
    gm->tutorialScreen = Panel("TutorialScreen", c, false);
    gm->progressBarImage = Panel("ProgressBarImage", c, true);
    // The order in gm->stars is the order of creation. All three start hidden, so a test can see
    // them being revealed.
    for (int i = 0; i < 3; ++i) {
        auto* star = Widget<fw::Image>("Star" + std::to_string(i), &gm->missionCompletePanel->transform());
        star->gameObject().SetActive(false);
        gm->stars.push_back(star);
    }
    gm->starYellow = StarSprite(true);
    gm->starGray = StarSprite(false);
    gm->timerText = Widget<fw::Text>("Timer", c);
    gm->coinsTextGameplay = Widget<fw::Text>("Coins", c);
    gm->coinsTextGameover = Widget<fw::Text>("CoinsGameOver", c);
    gm->levelCompleteRewardText = Widget<fw::Text>("Reward", c);
    gm->coinsTextGameComplete = Widget<fw::Text>("CoinsComplete", c);
    gm->livesCounterText = Widget<fw::Text>("Lives", c);
    // Starting text that tests rely on: it stays "3" until the ride code writes a new count, even
    // if livesCounter itself is changed directly.
    gm->livesCounterText->text = "3";
    gm->objectiveText = Widget<fw::Text>("Objective", c);
    gm->reasonText = Widget<fw::Text>("Reason", c);
    gm->reasonText->text = "No lives left";
    gm->countText = Widget<fw::Text>("Count", c);
    for (int i = 0; i < 3; ++i) gm->progressBars.push_back(Widget<fw::Scrollbar>("Bar" + std::to_string(i), c));
    GameObject* effects = GameObject::Create("Effects");
    gm->waterSplashPS = Effect("WaterSplash", &effects->transform());
    gm->waterFoamPS = Effect("WaterFoam", &effects->transform());
    gm->giftPSConfetti = Effect("GiftConfetti", &effects->transform());
    gm->giftPSCoin = Effect("GiftCoin", &effects->transform());
    for (const char* button : {"Race", "Brake", "Left", "Right", "Nos"}) {
        auto* b = Widget<fw::Button>(button, c);
        // The comparison goes through std::string because comparing two const char* values would
        // compare addresses, not letters.
        if (std::string(button) == "Race") gm->raceButton = b;
        if (std::string(button) == "Brake") gm->brakeButton = b;
        if (std::string(button) == "Left") gm->leftButton = b;
        if (std::string(button) == "Right") gm->rightButton = b;
        if (std::string(button) == "Nos") gm->nosButton = b;
    }
    gm->arrowsMat = fw::Material::Get("RideTestArrows", fw::MaterialMode::Unlit, fw::Color::White());
    gm->arrowRed = fw::Material::Get("RideTestArrowRed", fw::MaterialMode::Transparent, fw::Color::White());
    gm->arrowGreen = fw::Material::Get("RideTestArrowGreen", fw::MaterialMode::Transparent, fw::Color::White());

    gm->vehiclesPrefabs = {fw::templates::Find("RideTestBike")};
    fw::Template* level = fw::templates::Find("RideTestLevel");
    // One template fills both slots, so level indexes 0 and 1 can be loaded. Tests that need a
    // higher level number change gm->currentLevel after the scene is up.
    gm->levelsPrefabs = {level, level};
    gm->freeModePrefab = fw::templates::Find("RideTestFreeWorld");
    gm->dancingBicycles = {fw::templates::Find("RideTestDancer")};
    // With the option off the field stays unset, which leaves the pose inside the free world as
    // the one to be found.
    if (Options().freeModePos) gm->freeModePos = &At("FreeModePos", nullptr, {-5.0f, 0.0f, -5.0f})->transform();
    gm->positionManager = standings;
    gm->bikeCamera = camera;
}

// These names must match the strings passed to Find above. The lookups happen when a scene or
// level is built, so the order of these registrations does not matter to them.
FW_TEMPLATE("RideTestLevel", BuildLevel);
FW_TEMPLATE("RideTestRival", BuildRival);
FW_TEMPLATE("RideTestBike", BuildPlayerBike);
FW_TEMPLATE("RideTestFreeWorld", BuildFreeWorld);
FW_TEMPLATE("RideTestDancer", BuildDancer);
FW_SCENE(kScene, BuildScene);

// The engine is reset before the preferences are deleted, so anything stored while objects go away
// is removed too. The time scale returns to 1 in case a test ended paused. The Take calls discard
// what was recorded so far, so the next test's lists start empty.
void ClearState() {
    MainMenu::isTutorial = false;
    fw::Engine::Get().Reset();
    fw::Time::SetTimeScale(1.0f);
    fw::PlayerPrefs::DeleteAll();
    fw::ads::AdNetworks::InstallDefault();
    fw::ui::Notices::Clear();
    fw::ui::Notices::TakeShown();
    fw::audio::TakePlayed();
    fw::Analytics::TakeSent();
}

}  // namespace

// One shared instance for the process, created on first use, which both the builders and the tests
// reach.
RideOptions& Options() {
    static RideOptions options;
    return options;
}

// Options are reset first, so a test's own settings belong after this call. Services are installed
// before ClearState, which then puts the default ad networks in place. Some tests call SetUp and
// TearDown again inside a loop, so both must stand being repeated.
void Ride::SetUp() {
    Options() = {};
    fw::app::InstallServices();
    ClearState();
}

void Ride::TearDown() {
    ClearState();
    Options() = {};
}

// The preferences are written before the load because the ride picks its mode, level and bicycle
// from them as it starts. The function returns void, as the fatal ASSERT macros require.
void Ride::Open(int mode, int level, int vehicle, bool settle) {
    fw::PlayerPrefs::SetInt("Mode", mode);
    fw::PlayerPrefs::SetInt("CurrentLevel", level);
    fw::PlayerPrefs::SetInt("CurrentVehicle", vehicle);
    if (settle) {
        ASSERT_TRUE(fw::app::LoadSceneAndSettle(kScene, kDt));
    } else {
        fw::scenes::Load(kScene);
        Frames(1);  // the load lands at the end of this frame
    }
    // Both pointers are plain and refreshed by each Open; they must not be used once the objects
    // behind them are destroyed.
    gm = GameManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    car = gm->carController.Get();
    // Drops the sounds of the loading phase, so a test can compare the whole list of clips with
    // the ones it caused.
    fw::audio::TakePlayed();
}

void Ride::Frames(int n) {
    for (int i = 0; i < n; ++i) fw::Engine::Get().Step(kDt);
}

// Press and release get a frame each, so the key is up again before the next call and a repeated
// press counts as a new one.
void Ride::PressKey(const std::string& name) {
    fw::Input::QueueKey(name, true);
    Frames(1);
    fw::Input::QueueKey(name, false);
    Frames(1);
}

// Adding 0.5 rounds to the nearest frame: 1.1 s is 66 frames, and a quotient of 65.99 would
// otherwise be cut to 65.
void Ride::Run(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

// Samples after each frame and compares with the last recorded value alone, so 1, 1, 2, 1 gives 1,
// 2, 1. Result i belongs to texts[i] and stays empty if that text was blank throughout. A text
// that is not blank must start with a number, since std::stoi throws otherwise.
std::vector<std::vector<int>> Ride::Watch(const std::vector<fw::Text*>& texts, float seconds) {
    std::vector<std::vector<int>> seen(texts.size());
    for (int f = 0; f < static_cast<int>(seconds / kDt + 0.5f); ++f) {
        Frames(1);
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i]->text.empty()) continue;
            const int v = std::stoi(texts[i]->text);
            if (seen[i].empty() || seen[i].back() != v) seen[i].push_back(v);
        }
    }
    return seen;
}

// Needs a live level behind gm->levelInfo. Returns null when the path does not match.
GameObject* Ride::Volume(const std::string& name) const {
    Transform* t = gm->levelInfo->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

// Calls the trigger handler directly with the volume's collider. The bicycle is not moved and no
// frame passes, so a test that cares about the position sets it first, and timed effects need a
// later Run.
void Ride::Enter(const std::string& name) {
    GameObject* volume = Volume(name);
    ASSERT_NE(volume, nullptr) << name;
    car->OnTriggerEnter(*volume->GetComponent<fw::Collider>());
}

}  // namespace ride_test
