#pragma once
// Balloons: flies its object from one waypoint to another picked at random, for ever, in a
// straight line at a steady speed. The waypoints are the children of `waypoints`.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Balloons : public fw::Behaviour {
    FW_COMPONENT(Balloons, fw::Behaviour)

    fw::Ref<fw::Transform> waypoints;        ///< object link: parent whose children are the waypoints
    fw::Ref<fw::Transform> currentWaypoint;  ///< object link: the waypoint being flown to
    fw::Ref<fw::Transform> m_Transform;      ///< object link: its own object; taken at start
    int speed = 50;                          ///< m/s

    void Start() override;
    void Update() override;

private:
    void ChooseWaypoint();
};
