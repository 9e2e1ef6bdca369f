#include "riders/Balloons.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"

FW_REFLECT(Balloons) {
    d.Field("waypoints", &Balloons::waypoints);
    d.Field("currentWaypoint", &Balloons::currentWaypoint);
    d.Field("m_Transform", &Balloons::m_Transform);
    d.Field("speed", &Balloons::speed);
}

void Balloons::Start() {
    m_Transform = &transform();
    ChooseWaypoint();
}

void Balloons::ChooseWaypoint() {
    fw::Transform* parent = waypoints.Get();
    const int count = parent ? parent->childCount() : 0;
    // Nothing to fly to: the balloons stay where they are rather than read past the list.
    if (count == 0) {
        fw::log::Warning("{}: Balloons has no waypoints; it stays put", name());
        currentWaypoint = nullptr;
        return;
    }
    currentWaypoint = parent->GetChild(fw::Random::Range(0, count));
}

void Balloons::Update() {
    fw::Transform* target = currentWaypoint.Get();
    fw::Transform* self = m_Transform.Get();
    if (!target || !self) return;
    const fw::Vec3 from = self->position(), to = target->position();
    const float step = std::max(0.0f, static_cast<float>(speed) * fw::Time::deltaTime());
    const float left = glm::length(to - from);
    if (left > step) {
        self->SetPosition(from + (to - from) * (step / left));
        return;
    }
    // Arrived: on the spot, and off to the next (perhaps the same one, flown to next frame).
    self->SetPosition(to);
    ChooseWaypoint();
}
