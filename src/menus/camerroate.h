#pragma once
// camerroate: the end-of-ride camera's slow orbit round the celebrating rider, about the world's
// up axis through `Player`; slower on level index 5, whose end view is a close one.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class camerroate : public fw::Behaviour {
    FW_COMPONENT(camerroate, fw::Behaviour)

    fw::Ref<fw::Transform> Player;  ///< transform link: the point orbited

    static constexpr int kSlowLevel = 5;              ///< level index with the slow orbit
    static constexpr float kSlowDegreesPerSecond = 30.0f;  ///< degrees/s on that level
    static constexpr float kDegreesPerSecond = 65.0f;      ///< degrees/s on every other level

    void Update() override;
};
