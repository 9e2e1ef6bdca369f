#pragma once
// AnimatorIK: pins a scripted character's hands and feet to four targets every IK pass while
// isAnimatorIK is on; a set piece switches it off to let the character's own motion show.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fw {
class Animator;
}

class AnimatorIK : public fw::Behaviour {
    FW_COMPONENT(AnimatorIK, fw::Behaviour)

    fw::Ref<fw::GameObject> leftHandPos;   ///< object link: left hand target
    fw::Ref<fw::GameObject> rightHandPos;  ///< object link: right hand target
    fw::Ref<fw::GameObject> leftFootPos;   ///< object link: left foot target
    fw::Ref<fw::GameObject> rightFootPos;  ///< object link: right foot target
    fw::Ref<fw::Animator> animator;        ///< the character's animator; taken at start
    bool isAnimatorIK = true;              ///< pinning on

    void Start() override;
    void OnAnimatorIK(int layer) override;
};
