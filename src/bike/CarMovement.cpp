#include "bike/CarMovement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace {

// What a script sees of the stop routine.
std::string RoutineState(const fw::ResumableRoutine& r) {
    if (!r) return "none";
    if (r.ended()) return "ended";
    return r.running() ? "running" : "idle";
}

// Yaw as -180..180, so a body turned left reads below 0 (Euler angles come back as 0..360).
float SignedYaw(const fw::Transform& t) {
    const float y = t.localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

}  // namespace

FW_REFLECT(CarMovement) {
    d.Field("Speed", &CarMovement::Speed);
    d.Field("MySpeed", &CarMovement::MySpeed);
    d.Field("AccelarationThrust", &CarMovement::AccelarationThrust);
    d.Field("GravityForce", &CarMovement::GravityForce);
    d.Field("Wheels", &CarMovement::Wheels);
    d.Field("Body", &CarMovement::Body);
    d.Field("IsDriving", &CarMovement::IsDriving);
    d.Property("temp", [](const CarMovement& c) { return RoutineState(c.temp); }, nullptr);
    d.Field("SteerLimitLeft", &CarMovement::SteerLimitLeft);
    d.Field("SteerLimitRight", &CarMovement::SteerLimitRight);
    d.Field("TempCount", &CarMovement::TempCount);
    d.Op("Accelrate", &CarMovement::Accelrate);
    d.Op("Brake", &CarMovement::Brake);
    d.Op("TurnRight", &CarMovement::TurnRight);
    d.Op("TurnLeft", &CarMovement::TurnLeft);
}

void CarMovement::Start() { temp = fw::ResumableRoutine(StopCar()); }

void CarMovement::Update() {
    const float dt = fw::Time::deltaTime();
    if (fw::Input::GetKey("W")) {
        Accelrate();
        temp.Stop();
    }
    if (fw::Input::GetKeyUp("W")) temp.Start(*this);
    if (fw::Input::GetKey("S")) Brake();
    if (fw::Input::GetKey("D")) TurnRight();
    if (fw::Input::GetKey("A")) TurnLeft();
    if (fw::Input::GetKeyUp("A") || fw::Input::GetKeyUp("D")) {
        StartRoutine(StraightenBody());
        TempCount = 0;
    }
    transform().Translate(fw::Vec3(0.0f, 0.0f, 1.0f) * dt * MySpeed);
    // About the car's own right axis: the axles stay axles however the car is headed.
    const fw::Vec3 spin = fw::Vec3(1.0f, 0.0f, 0.0f) * MySpeed * kWheelSpin * dt;
    for (size_t i = 0; i < Wheels.size() && i < 4; ++i)
        if (Wheels[i]) Wheels[i]->transform().Rotate(spin);
}

void CarMovement::Accelrate() {
    if (MySpeed > Speed) return;
    IsDriving = true;
    MySpeed += AccelarationThrust;
}

void CarMovement::Brake() {
    if (MySpeed >= 0.0f) MySpeed -= 1.0f;
}

void CarMovement::TurnRight() {
    if (!IsDriving) return;
    transform().Translate(fw::Vec3(1.0f, 0.0f, 0.0f) * kSideSlide * fw::Time::deltaTime());
    if (Body && SignedYaw(Body->transform()) < SteerLimitRight) {
        fw::Vec3 e = Body->transform().localEulerAngles();
        Body->transform().SetLocalEulerAngles({e.x, e.y + 1.0f, e.z});
    }
}

void CarMovement::TurnLeft() {
    if (!IsDriving) return;
    transform().Translate(fw::Vec3(-1.0f, 0.0f, 0.0f) * kSideSlide * fw::Time::deltaTime());
    if (TempCount == kLeftSteps) return;
    if (Body) {
        fw::Vec3 e = Body->transform().localEulerAngles();
        Body->transform().SetLocalEulerAngles({e.x, e.y - 1.0f, e.z});
    }
    ++TempCount;
}

fw::Routine CarMovement::StopCar() {
    fw::log::Info("Times");
    for (;;) {
        if (MySpeed > 0.0f) {
            MySpeed = 0.0f;
            IsDriving = false;
            co_return;
        }
        // Backing away no faster than the top speed: unbounded, a car released while standing
        // would race backwards faster every frame until W is held for longer and longer.
        MySpeed = std::max(MySpeed - 1.0f, -std::abs(Speed));
        fw::log::Info("sdadasdaws");
        co_await fw::NextFrame{};
    }
}

fw::Routine CarMovement::StraightenBody() {
    if (!Body) co_return;
    fw::Transform& body = Body->transform();
    const fw::Vec3 start = body.localEulerAngles();
    // Turned left (below 0) the target is 360. The blend goes the short way round: the angles
    // read back as 0..360, and a body just past 0 would otherwise swing a whole turn.
    const fw::Vec3 target(start.x, SignedYaw(body) < 0.0f ? 360.0f : 0.0f, start.z);
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        if (!Body) co_return;
        const fw::Vec3 now = body.localEulerAngles();
        body.SetLocalEulerAngles({fw::mathf::LerpAngle(now.x, target.x, t), fw::mathf::LerpAngle(now.y, target.y, t),
                                  fw::mathf::LerpAngle(now.z, target.z, t)});
        co_await fw::NextFrame{};
    }
}
