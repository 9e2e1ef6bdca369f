/*
 * Turns the bicycle's physics callbacks into ride events: a trigger volume is matched by tag in
 * one chain of tests, and the outcome goes to the GameManager, the coin store, a sound or a
 * particle effect. Start must run first, as it fetches the components and notes the body's drag.
 * Water overwrites that drag and starts a timer, and WaterEnter puts it back before asking for the
 * respawn. Checkpoints, pickups and vanishing scenery switch their volume off on touch, so one
 * visit counts once.
 */
#include "ride/CarController.h"

#include <string>

#include "bike/BikeControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "progress/DatabaseManager.h"
#include "ride/CheckpointTrigger.h"
#include "ride/GameManager.h"
#include "ride/LevelInfo.h"
#include "ride/RideHelpers.h"
#include "riders/BikeAnimation.h"
#include "riders/BikeCamera.h"

namespace {

constexpr int kCoinValue = 100;
constexpr int kGiftValue = 500;
constexpr float kFinishDrag = 5.0f;   // rolls to a stop past the line
constexpr float kWaterDrag = 10.0f;   // sinks instead of riding on
constexpr float kWaterSeconds = 2.0f; // under water before the respawn
constexpr float kFoamHeight = 1.0f;   // m above the bicycle

void PlayEffect(const fw::Ref<fw::ParticleSystem>& effect) {
    if (effect) effect->Play();
}

// The effect is moved before it plays, so the burst starts at the given position and not where it
// last stood.
void PlayEffectAt(const fw::Ref<fw::ParticleSystem>& effect, fw::Vec3 position) {
    if (!effect) return;
    effect->transform().SetPosition(position);
    effect->Play();
}

}  // namespace

FW_REFLECT(CarController) {
    d.Field("m_Transform", &CarController::m_Transform);
    d.Field("bikeControl", &CarController::bikeControl);
    d.Field("checkPointPS", &CarController::checkPointPS);
    d.Field("coinsPS", &CarController::coinsPS);
    d.Field("bikeAnimation", &CarController::bikeAnimation);
    d.Field("checkPointCounter", &CarController::checkPointCounter);
    d.Field("CheckPoint", &CarController::CheckPoint);
    d.Field("EndPoint", &CarController::EndPoint);
    d.Field("Water", &CarController::Water);
    d.Field("Dancing", &CarController::Dancing);
    d.Field("Coin", &CarController::Coin);
    d.Field("Gift", &CarController::Gift);
    d.Field("Hammer", &CarController::Hammer);
    // Invoke and IsInvoking in OnTriggerEnter use this same string, so a rename has to change all
    // three.
    d.Op("WaterEnter", &CarController::WaterEnter);
}

void CarController::Start() {
    m_Transform = &transform();
    bikeControl = GetComponent<BikeControl>();
    // Found by type name; when that name is not registered, the link keeps whatever it held
    // before.
    if (const fw::TypeInfo* animation = fw::TypeInfo::ByName("BikeAnimation"))
        bikeAnimation = static_cast<fw::Behaviour*>(gameObject().GetComponentInChildren(*animation, true));
    // Read here, before the finish or water can raise the drag; with no rigidbody it stays 0.
    if (auto* body = GetComponent<fw::Rigidbody>()) ownDrag = body->drag;
}

void CarController::OnCollisionEnter(fw::Collision& collision) {
    BikeControl* bike = bikeControl.Get();
    // The crash flag doubles as a latch: once set, further hammer contacts end here and the fall
    // animation is not restarted.
    if (!bike || bike->crash || !collision.gameObject || collision.gameObject->tag() != Hammer) return;
    bike->crash = true;
    if (auto* animation = dynamic_cast<BikeAnimation*>(bikeAnimation.Get())) animation->PlayerCrash();
}

void CarController::Update() {
    GameManager* ride = GameManager::instance.Get();
    if (!ride || ride->currentMode == 0 || !fw::Input::GetKeyDown("P")) return;
    fw::Transform* checkPoints = ride->levelInfo ? ride->levelInfo->checkPoints.Get() : nullptr;
    if (!checkPoints) return;
    const auto& children = checkPoints->gameObject().children();
    if (children.empty()) return;
    // The counter is a reflected field and the level decides how many checkpoints there are, so an
    // index outside the list starts again at the first.
    if (checkPointCounter < 0 || checkPointCounter >= static_cast<int>(children.size())) checkPointCounter = 0;
    // The first child of a checkpoint marks where the bicycle is put; a checkpoint without
    // children moves nothing, but the counter still steps past it.
    const auto& targets = children[checkPointCounter]->children();
    if (!targets.empty()) {
        const fw::Transform& target = targets.front()->transform();
        transform().SetPositionAndRotation(target.position(), target.rotation());
    }
    // Wraps round: with 4 checkpoints, counter 3 gives (3 + 1) % 4 = 0.
    checkPointCounter = (checkPointCounter + 1) % static_cast<int>(children.size());
}

void CarController::OnTriggerEnter(fw::Collider& other) {
    GameManager* ride = GameManager::instance.Get();
    fw::GameObject& volume = other.gameObject();
    fw::Rigidbody* body = GetComponent<fw::Rigidbody>();
    if (volume.CompareTag(CheckPoint)) {
        volume.SetActive(false);
        // Only the report to the ride needs both the trigger component and a GameManager; sound
        // and effect play regardless.
        if (auto* trigger = volume.GetComponent<CheckpointTrigger>(); trigger && ride)
            ride->CheckPointEnter(trigger->targetPos.Get());
        ride::Play(&SoundManager::checkPointClip);
        PlayEffect(checkPointPS);
    } else if (volume.CompareTag(EndPoint)) {
        if (!ride) return;
        // Counted before MissionComplete runs, so that call already sees this finish included.
        ride->finishCounter += 1;
        if (body) body->drag = kFinishDrag;
        ride->MissionComplete();
    } else if (volume.CompareTag(Water)) {
        // Two water volumes (or one entered twice while sinking) are still one fall: a second
        // timed respawn would cost a second life.
        if (IsInvoking("WaterEnter")) return;
        if (body) {
            body->drag = kWaterDrag;
            body->angularDrag = kWaterDrag;
        }
        // The camera script stays off while the bicycle sinks; WaterEnter switches it on again.
        if (ride && ride->bikeCamera) ride->bikeCamera->SetEnabled(false);
        Invoke("WaterEnter", kWaterSeconds);
        const fw::Vec3 at = transform().position();
        if (ride) {
            PlayEffectAt(ride->waterFoamPS, at + fw::Vec3(0.0f, kFoamHeight, 0.0f));
            PlayEffectAt(ride->waterSplashPS, at);
        }
        ride::Play(&SoundManager::waterSplashSound);
    } else if (volume.CompareTag(Dancing)) {
        volume.SetActive(false);
    } else if (volume.CompareTag(Coin)) {
        volume.SetActive(false);
        Collect(kCoinValue);
        PlayEffect(coinsPS);
        ride::Play(&SoundManager::coinPickClip);
    } else if (volume.CompareTag(Gift)) {
        volume.SetActive(false);
        Collect(kGiftValue);
        ride::Play(&SoundManager::coinPickClip);
        if (ride) {
            PlayEffect(ride->giftPSConfetti);
            PlayEffect(ride->giftPSCoin);
        }
    }
}

void CarController::Collect(int coins) {
    DatabaseManager* store = DatabaseManager::instance.Get();
    if (!store) return;
    store->AddCoins(coins);
    // Read back from the store after adding, so the HUD shows the total and not the pickup's
    // value.
    if (GameManager* ride = GameManager::instance.Get()) ride::SetText(ride->coinsTextGameplay, std::to_string(store->coins));
}

void CarController::WaterEnter() {
    if (auto* body = GetComponent<fw::Rigidbody>()) {
        // Back to the bicycle's own drag, not none: without it the bicycle would ride faster
        // after every fall. The physics step sets the angular drag again as soon as a wheel
        // touches the ground.
        body->drag = ownDrag;
        body->angularDrag = 0.0f;
    }
    GameManager* ride = GameManager::instance.Get();
    // The drag is already restored by now; only the camera and the respawn depend on a ride.
    if (!ride) return;
    if (ride->bikeCamera) ride->bikeCamera->SetEnabled(true);
    ride->ResetCar(1);
}
