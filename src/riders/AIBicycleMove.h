#pragma once
// AIBicycleMove: the rival's bicycle. Its path follower drives it; on top of that it reacts to
// the track's zones (a chance to fall off the path, water that puts it back, the finish, speed
// zones), spins the wheels and the crank, holds the pedals level and keeps the feet goals on them.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace fw {
class Animator;
class PathFollower;
class Transform;
}  // namespace fw

class AIBicycleMove : public fw::Behaviour {
    FW_COMPONENT(AIBicycleMove, fw::Behaviour)

    enum class AIStates : int32_t {
        Spline = 0,  ///< the path follower drives the rival
        User = 1,    ///< off its path: it rides straight ahead by itself
    };

    AIStates aiState = AIStates::Spline;             ///< who moves the rival
    fw::Ref<fw::GameObject> pipe;                    ///< object link: the crank, spun every frame
    fw::Ref<fw::GameObject> leftPedal;               ///< object link: held at leftPedalRotation
    fw::Ref<fw::GameObject> rightPedal;              ///< object link: held at rightPedalRotation
    fw::Ref<fw::GameObject> leftFootIK;              ///< object link: left foot goal, moved onto its pedal
    fw::Ref<fw::GameObject> rightFootIK;             ///< object link: right foot goal, moved onto its pedal
    fw::Ref<fw::GameObject> leftFootIKPedal;         ///< object link: where the left foot sits on its pedal
    fw::Ref<fw::GameObject> rightFootIKPedal;        ///< object link: where the right foot sits on its pedal
    fw::Quat leftPedalRotation{1, 0, 0, 0};          ///< world rotation of the left pedal, every frame
    fw::Quat rightPedalRotation{1, 0, 0, 0};         ///< world rotation of the right pedal, every frame
    fw::Ref<fw::GameObject> leftHandIK;              ///< object link: left hand goal; not read here
    fw::Ref<fw::GameObject> rightHandIK;             ///< object link: right hand goal; not read here
    fw::Ref<fw::Animator> animator;                  ///< the rider's animator; not read here
    fw::Ref<fw::Transform> m_Transform;              ///< object link: the rival's own object; taken at start
    fw::Ref<fw::PathFollower> pathFollower;          ///< the rival's path follower; taken at start
    std::vector<fw::Ref<fw::GameObject>> tyres;      ///< object links: the wheels, spun every frame
    std::string Fall = "Fall";                       ///< tag of the fall zones
    std::string Water = "Water";                     ///< tag of the water zones
    std::string EndPoint = "EndPoint";               ///< tag of the finish
    std::string SpeedInc = "SpeedInc";               ///< tag of the speed-up zones
    std::string SpeedDec = "SpeedDec";               ///< tag of the slow-down zones
    fw::Ref<fw::GameObject> lastSavedPos;            ///< object link: nothing reads it

    void Start() override;
    void Update() override;
    void OnTriggerEnter(fw::Collider& other) override;
};
