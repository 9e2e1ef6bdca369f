#include "riders/SoccerBall.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "ride/GameManager.h"

FW_REFLECT(SoccerBall) { d.Field("GoalPost", &SoccerBall::GoalPost); }

void SoccerBall::OnTriggerEnter(fw::Collider& other) {
    if (!other.gameObject().CompareTag(GoalPost)) return;
    GameManager* ride = GameManager::instance.Get();
    // A goal after the outcome changes nothing, not even the finishing count.
    if (!ride || ride->isGameOver) return;
    // The goal is the player's finish, as the finish volume is on other levels: without the count
    // a goal before any rival came in would read as no place at all, and one after the first
    // rival as a win.
    ride->finishCounter += 1;
    ride->MissionComplete();
}
