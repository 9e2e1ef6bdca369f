/*
 * Collects its direct children once at start and spins them by frame time, so a child added later
 * stays still.
 */
#include "riders/CoinsRotator.h"

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"

FW_REFLECT(CoinsRotator) { d.Field("coins", &CoinsRotator::coins); }

void CoinsRotator::Start() {
    coins.clear();
    for (int i = 0; i < transform().childCount(); ++i) coins.emplace_back(transform().GetChild(i));
}

void CoinsRotator::Update() {
    // A 0.02 s frame turns each coin 2 degrees.
    const float turn = kDegreesPerSecond * fw::Time::deltaTime();
    for (const auto& coin : coins)
        if (fw::Transform* t = coin.Get()) t->Rotate({0.0f, turn, 0.0f}, fw::Space::Self);
}
