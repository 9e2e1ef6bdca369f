#pragma once
// CoinsRotator: turns every coin placed under its object about the coin's own vertical. The
// coins are the children it finds at start; a coin picked up stays in the list, turning unseen.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class CoinsRotator : public fw::Behaviour {
    FW_COMPONENT(CoinsRotator, fw::Behaviour)

    /// degrees/s each coin turns
    static constexpr float kDegreesPerSecond = 100.0f;

    std::vector<fw::Ref<fw::Transform>> coins;  ///< object links: its direct children at start, in order

    void Start() override;
    void Update() override;
};
