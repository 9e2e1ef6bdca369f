#pragma once
// AIBicycle: the rival's rider model. Every IK pass it pins the hands to the grips and the feet
// to the pedals' foot goals, and at start it makes the model's own bodies and colliders inert,
// so the rider follows the bicycle instead of falling as a ragdoll.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace fw {
class Animator;
class Transform;
}  // namespace fw

class AIBicycle : public fw::Behaviour {
    FW_COMPONENT(AIBicycle, fw::Behaviour)

    enum class AIStates : int32_t {
        Spline = 0,  ///< on its path
        User = 1,    ///< off its path
    };

    AIStates aiState = AIStates::Spline;       ///< not read
    fw::Ref<fw::GameObject> pipe;              ///< object link: not read
    fw::Ref<fw::GameObject> leftPedal;         ///< object link: not read
    fw::Ref<fw::GameObject> rightPedal;        ///< object link: not read
    fw::Ref<fw::GameObject> leftFootIK;        ///< object link: left foot target (the bicycle moves it onto the pedal)
    fw::Ref<fw::GameObject> rightFootIK;       ///< object link: right foot target (the bicycle moves it onto the pedal)
    fw::Ref<fw::GameObject> leftFootIKPedal;   ///< object link: not read
    fw::Ref<fw::GameObject> rightFootIKPedal;  ///< object link: not read
    fw::Quat leftPedalRotation{1, 0, 0, 0};    ///< not read
    fw::Quat rightPedalRotation{1, 0, 0, 0};   ///< not read
    fw::Ref<fw::GameObject> leftHandIK;        ///< object link: left hand target
    fw::Ref<fw::GameObject> rightHandIK;       ///< object link: right hand target
    fw::Ref<fw::Animator> animator;            ///< the model's animator; taken at start
    fw::Ref<fw::Transform> m_Transform;        ///< object link: the model's own object; taken at start
    bool isAnimatorIK = true;                  ///< not read

    void Start() override;
    void OnAnimatorIK(int layer) override;

    /// true: the model's bodies fall under gravity and its colliders collide; false: inert.
    void DisableRagdoll(bool active);
};
