#include "menus/camerroate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "ride/GameManager.h"

FW_REFLECT(camerroate) { d.Field("Player", &camerroate::Player); }

// Outside a ride (no ride controller) or with nothing to orbit it stays where it is.
void camerroate::Update() {
    if (!Player || !GameManager::instance) return;
    const float rate = GameManager::instance->currentLevel == kSlowLevel ? kSlowDegreesPerSecond : kDegreesPerSecond;
    transform().RotateAround(Player->position(), {0.0f, 1.0f, 0.0f}, fw::Time::deltaTime() * rate);
}
