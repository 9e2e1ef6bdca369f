// GameManager's checkpoints, respawns and lives.
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "ride/GameManager.h"
#include "ride/RideHelpers.h"

namespace {

constexpr float kCheckPointNoticeSeconds = 2.0f;
constexpr float kHandBackSeconds = 0.2f;  // kinematic after a respawn, so it settles at the pose

fw::Rigidbody* BodyOf(const fw::Ref<fw::GameObject>& bicycle) {
    return bicycle ? bicycle->GetComponent<fw::Rigidbody>() : nullptr;
}

}  // namespace

void GameManager::CheckPointEnter(fw::Transform* t) {
    // A checkpoint whose target is missing saves nothing: forgetting the last pose would leave
    // the next fall with nowhere to respawn.
    if (!t) {
        fw::log::Warning("A checkpoint without a respawn target was passed; the last respawn pose stays");
        return;
    }
    lastSavedPos = t;
    ride::SetShown(checkPointSavedText, true);
    Invoke("DisableCheckPointText", kCheckPointNoticeSeconds);
}

void GameManager::DisableCheckPointText() { ride::SetShown(checkPointSavedText, false); }

void GameManager::ResetCar(int i) {
    auto respawn = [this] {
        fw::Rigidbody* body = BodyOf(bicycleObj);
        // The bicycle or the respawn pose may be gone (the scene is being left): nothing to move.
        if (!body || !vehicleTransform || !lastSavedPos) {
            fw::log::Warning("Respawn skipped: the bicycle or its respawn pose is gone");
            return;
        }
        body->isKinematic = true;
        body->SetVelocity(fw::Vec3(0.0f));
        // A bicycle that was tumbling would come back still turning.
        body->SetAngularVelocity(fw::Vec3(0.0f));
        vehicleTransform->SetPositionAndRotation(lastSavedPos->position(), lastSavedPos->rotation());
    };
    if (currentMode != 0) {
        if (livesCounter <= 0) {
            if (i == 0) {
                currentReward = 0;
                RequestRewardedVideo();
                return;
            }
            MissionFail(i);
        }
        respawn();
        --livesCounter;
        if (livesCounter <= 0) ride::SetShown(livesCounterWatchVideo, true);
        ride::SetText(livesCounterText, std::to_string(livesCounter));
    } else {
        respawn();
    }
    Invoke("ResetCarAfter", kHandBackSeconds);
}

void GameManager::ResetCarAfter() {
    if (fw::Rigidbody* body = BodyOf(bicycleObj)) body->isKinematic = false;
}
