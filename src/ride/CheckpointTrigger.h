#pragma once
// CheckpointTrigger: on a checkpoint volume, the respawn pose that passing it saves.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class CheckpointTrigger : public fw::Behaviour {
    FW_COMPONENT(CheckpointTrigger, fw::Behaviour)

    fw::Ref<fw::Transform> targetPos;  ///< object link: the respawn pose saved by passing this checkpoint
};
