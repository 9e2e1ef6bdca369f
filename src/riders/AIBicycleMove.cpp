/*
 * Adds zone reactions and moving parts to a rival that a path follower carries. Two states decide
 * who moves it: a Fall zone pauses the follower and sets User, in which Update pushes the object
 * forward itself, and a Water zone sets Spline and resumes the follower. Update works from the
 * crank outwards, so that the foot goals are copied last.
 */
#include "riders/AIBicycleMove.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/Collider.h"
#include "ride/GameManager.h"
#include "ride/TriggerVolume.h"

FW_REFLECT(AIBicycleMove) {
    d.Field("aiState", &AIBicycleMove::aiState);
    d.Field("pipe", &AIBicycleMove::pipe);
    d.Field("leftPedal", &AIBicycleMove::leftPedal);
    d.Field("rightPedal", &AIBicycleMove::rightPedal);
    d.Field("leftFootIK", &AIBicycleMove::leftFootIK);
    d.Field("rightFootIK", &AIBicycleMove::rightFootIK);
    d.Field("leftFootIKPedal", &AIBicycleMove::leftFootIKPedal);
    d.Field("rightFootIKPedal", &AIBicycleMove::rightFootIKPedal);
    d.Field("leftPedalRotation", &AIBicycleMove::leftPedalRotation);
    d.Field("rightPedalRotation", &AIBicycleMove::rightPedalRotation);
    d.Field("leftHandIK", &AIBicycleMove::leftHandIK);
    d.Field("rightHandIK", &AIBicycleMove::rightHandIK);
    d.Field("animator", &AIBicycleMove::animator);
    d.Field("m_Transform", &AIBicycleMove::m_Transform);
    d.Field("pathFollower", &AIBicycleMove::pathFollower);
    d.Field("tyres", &AIBicycleMove::tyres);
    d.Field("Fall", &AIBicycleMove::Fall);
    d.Field("Water", &AIBicycleMove::Water);
    d.Field("EndPoint", &AIBicycleMove::EndPoint);
    d.Field("SpeedInc", &AIBicycleMove::SpeedInc);
    d.Field("SpeedDec", &AIBicycleMove::SpeedDec);
    d.Field("lastSavedPos", &AIBicycleMove::lastSavedPos);
}

void AIBicycleMove::Start() {
    m_Transform = &transform();
    // Looked up once, on this object or one above it. With no follower the spin is 0, the User
    // state does not move the rival and the speed zones have no effect.
    pathFollower = GetComponentInParent<fw::PathFollower>();
}

void AIBicycleMove::Update() {
    fw::PathFollower* follower = pathFollower.Get();
    // Development keys: stop and start the rivals.
    if (fw::Input::GetKeyDown("M")) {
        if (follower) follower->Pause();
    } else if (fw::Input::GetKeyDown("N")) {
        if (follower) follower->Resume();
    }

    // Degrees per frame, as the rivals always turned them: the spin shows the rider pedalling,
    // and a speed zone does not change the cadence.
    const float spin = follower ? follower->baseSpeed() : 0.0f;
    // Not scaled by the frame time: a base speed of 8 turns a wheel 8 degrees a frame, which is
    // 480 degrees a second at 60 frames per second.
    for (const auto& tyre : tyres)
        if (tyre) tyre->transform().Rotate({spin, 0.0f, 0.0f});
    if (pipe) pipe->transform().Rotate({spin, 0.0f, 0.0f});

    // Set after the crank has turned, as a world rotation, so any tilt the turn gave the pedals is
    // overwritten.
    if (leftPedal) leftPedal->transform().SetRotation(leftPedalRotation);
    if (rightPedal) rightPedal->transform().SetRotation(rightPedalRotation);
    // Copied after the crank and pedals have moved, so the feet get this frame's place. Only the
    // position is taken; the goal keeps its own rotation.
    if (leftFootIK && leftFootIKPedal) leftFootIK->transform().SetPosition(leftFootIKPedal->transform().position());
    if (rightFootIK && rightFootIKPedal) rightFootIK->transform().SetPosition(rightFootIKPedal->transform().position());

    // Off its path the rival keeps the follower's speed as its straight-line speed.
    if (aiState == AIStates::User && follower)
        transform().Translate({0.0f, 0.0f, follower->speed * fw::Time::deltaTime()}, fw::Space::Self);
}

void AIBicycleMove::OnTriggerEnter(fw::Collider& other) {
    fw::GameObject& zone = other.gameObject();
    fw::PathFollower* follower = pathFollower.Get();
    if (zone.CompareTag(Fall)) {
        // One chance in three; a zone that throws a rider off is spent for everyone after.
        if (fw::Random::Range(0, 3) == 2) {
            // Reached only when the draw throws the rider off; otherwise the zone stays active for
            // the next one. State and pause change together, so that the follower and Update do
            // not both move the rival.
            zone.SetActive(false);
            aiState = AIStates::User;
            if (follower) follower->Pause();
        }
    } else if (zone.CompareTag(Water)) {
        // Reverses both halves of a fall; with User left set, Update would go on pushing the rival
        // while the follower drives it.
        aiState = AIStates::Spline;
        if (follower) follower->Resume();
    } else if (zone.CompareTag(EndPoint)) {
        if (GameManager* manager = GameManager::instance.Get()) ++manager->finishCounter;
    } else if (zone.CompareTag(SpeedInc)) {
        // Relative to the current speed, so zones add up: a second one starts from what the first
        // left.
        if (follower) follower->ChangeSpeed(follower->speed + kSpeedZoneChange);
    } else if (zone.CompareTag(SpeedDec)) {
        if (follower) follower->ChangeSpeed(follower->speed - kSpeedZoneChange);
    }
}
