/*
 * Builds the bike's two wheel colliders, handles gear changes and works out the steering angle for
 * a given speed. Awake fills wheels through SetWheelComponent and then centres and tunes the
 * colliders, so wheels is empty until it has run. ShiftUp and ShiftDown share currentGear,
 * NeutralGear and shiftDelay, and have to agree on what each combination means. SteerAngle and
 * SteerBand work from their arguments alone.
 */
#include "bike/BikeControl.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"

FW_REFLECT(BikeControl) {
    d.Field("controlMode", &BikeControl::controlMode);
    d.Field("activeControl", &BikeControl::activeControl);
    d.Field("bikeWheels", &BikeControl::bikeWheels);
    d.Field("bikeParticles", &BikeControl::bikeParticles);
    d.Field("bikeSetting", &BikeControl::bikeSetting);
    d.Field("SteerRotation", &BikeControl::SteerRotation);
    d.Field("grounded", &BikeControl::grounded);
    d.Field("MotorRotation", &BikeControl::MotorRotation);
    d.Field("crash", &BikeControl::crash);
    d.Field("steer", &BikeControl::steer);
    d.Field("brake", &BikeControl::brake);
    d.Field("slip", &BikeControl::slip);
    d.Field("Backward", &BikeControl::Backward);
    d.Field("steer2", &BikeControl::steer2);
    d.Field("accel", &BikeControl::accel);
    d.Field("shifmotor", &BikeControl::shifmotor);
    d.Field("curTorque", &BikeControl::curTorque);
    d.Field("powerShift", &BikeControl::powerShift);
    d.Field("shift", &BikeControl::shift);
    d.Field("flipRotate", &BikeControl::flipRotate);
    d.Field("speed", &BikeControl::speed);
    d.Field("efficiencyTable", &BikeControl::efficiencyTable);
    d.Field("efficiencyTableStep", &BikeControl::efficiencyTableStep);
    d.Field("shiftDelay", &BikeControl::shiftDelay);
    d.Field("currentGear", &BikeControl::currentGear);
    d.Field("NeutralGear", &BikeControl::NeutralGear);
    d.Field("motorRPM", &BikeControl::motorRPM);
    d.Field("wantedRPM", &BikeControl::wantedRPM);
    d.Field("w_rotate", &BikeControl::w_rotate);
    d.Field("myRigidbody", &BikeControl::myRigidbody);
    d.Field("shifting", &BikeControl::shifting);
    d.Field("Wheelie", &BikeControl::Wheelie);
    d.Field("deltaRotation1", &BikeControl::deltaRotation1);
    d.Field("deltaRotation2", &BikeControl::deltaRotation2);
    d.Field("accelFwd", &BikeControl::accelFwd);
    d.Field("accelBack", &BikeControl::accelBack);
    d.Field("steerAmount", &BikeControl::steerAmount);
    d.Field("wheels", &BikeControl::wheels);
    d.Field("pipe", &BikeControl::pipe);
    d.Field("leftPedal", &BikeControl::leftPedal);
    d.Field("rightPedal", &BikeControl::rightPedal);
    d.Field("leftFootIK", &BikeControl::leftFootIK);
    d.Field("rightFootIK", &BikeControl::rightFootIK);
    d.Field("leftFootIKPedal", &BikeControl::leftFootIKPedal);
    d.Field("rightFootIKPedal", &BikeControl::rightFootIKPedal);
    d.Field("leftPedalRotation", &BikeControl::leftPedalRotation);
    d.Field("rightPedalRotation", &BikeControl::rightPedalRotation);
    d.Field("shiftCenterAccel", &BikeControl::shiftCenterAccel);
    d.Field("shiftCenterBreak", &BikeControl::shiftCenterBreak);
    d.Op("ShiftUp", &BikeControl::ShiftUp);
    d.Op("ShiftDown", &BikeControl::ShiftDown);
    d.Op("SetWheelComponent", &BikeControl::SetWheelComponent);
}

// ---------------------------------------------------------------------------------------------
// Creation: two wheel colliders in the bicycle's centre plane, tuned from the template.

void BikeControl::Awake() {
    controlMode = ControlMode::touch;
    // The automatic box has no neutral. If the flag stayed set in gear 0, the lower limit in
    // ShiftDown would not hold and the gear would drop to -1.
    if (bikeSetting.automaticGear) NeutralGear = false;
    myRigidbody = GetComponent<fw::Rigidbody>();
    if (bikeSetting.bikeSteer) SteerRotation = bikeSetting.bikeSteer->transform().localRotation();

    // The order matters to code that indexes wheels: 0 is the front wheel, which steers but is not
    // driven, and 1 the back wheel, which is driven and has a steering limit of 0.
    wheels.clear();
    wheels.push_back(SetWheelComponent(bikeWheels.wheels.wheelFront, bikeWheels.wheels.AxleFront, false,
                                       bikeSetting.maxSteerAngle));
    wheels.push_back(SetWheelComponent(bikeWheels.wheels.wheelBack, bikeWheels.wheels.AxleBack, true, 0.0f));

    // Each collider was placed where its wheel model stands, which may be a little to one side.
    // Setting x to zero lines both up on the bike's middle, keeping height and distance along the
    // frame.
    for (WheelComponent& w : wheels) {
        if (!w.collider) continue;
        fw::Transform& t = w.collider->transform();
        fw::Vec3 p = t.localPosition();
        t.SetLocalPosition({0.0f, p.y, p.z});
    }
    const WheelSetting& ws = bikeWheels.setting;
    for (WheelComponent& w : wheels) {
        fw::WheelCollider* c = w.collider.Get();
        if (!c) continue;
        c->suspensionDistance = ws.Distance;
        c->suspensionSpring.spring = bikeSetting.springs;
        c->suspensionSpring.damper = bikeSetting.dampers;
        c->radius = ws.Radius;
        c->mass = ws.Weight;
        // Both wheels get the same curves, and the one stiffness setting feeds the forward and the
        // sideways curve alike, so it cannot be used to change grip in one direction only.
        c->forwardFriction = {0.4f, 0.8f, 0.8f, 0.5f, bikeSetting.stiffness};
        c->sidewaysFriction = {0.5f, 1.2f, 0.5f, 0.75f, bikeSetting.stiffness};
    }
}

WheelComponent BikeControl::SetWheelComponent(fw::Ref<fw::GameObject> wheel, fw::Ref<fw::GameObject> axle,
                                              bool drive, float maxSteer) {
    WheelComponent w;
    fw::GameObject* root = &gameObject();
    // Without a wheel model the holder is named "Wheel_Collider" and keeps the position it was
    // created with.
    fw::GameObject* holder = fw::GameObject::Create((wheel ? wheel->name() : std::string("Wheel")) + "_Collider",
                                                    &root->transform());
    if (wheel) holder->transform().SetPosition(wheel->transform().position());
    // Takes the bike's rotation rather than the wheel model's, so the collider faces along the
    // bike however the model is turned.
    holder->transform().SetRotation(root->transform().rotation());
    w.collider = holder->AddComponent<fw::WheelCollider>();
    w.wheel = wheel;
    w.axle = axle;
    w.drive = drive;
    w.maxSteer = maxSteer;
    w.rotation = 0.0f;
    // Remembers where the axle sits before anything moves it; with no axle, startPos keeps its
    // default.
    if (axle) w.startPos = axle->transform().localPosition();
    return w;
}

void BikeControl::Start() {
    // These are world rotations, unlike SteerRotation, which Awake reads as a local one.
    if (leftPedal) leftPedalRotation = leftPedal->transform().rotation();
    if (rightPedal) rightPedalRotation = rightPedal->transform().rotation();
}

// ---------------------------------------------------------------------------------------------
// Gearbox. The manual box runs reverse <-> neutral <-> first <-> ... <-> top; an up-shift
// blocks the next change for a second, a down-shift for a tenth.

void BikeControl::ShiftUp() {
    const float now = fw::Time::timeSinceLevelLoad();
    // shiftDelay holds the moment on the level clock from which a change is allowed again. Both
    // directions test it, so after an up-shift at 12.0 a down-shift is refused until 13.0 as well.
    // A refused change leaves it untouched.
    if (now < shiftDelay) return;
    if (currentGear >= GearCount() - 1) return;
    // In the manual box gear 0 stands for two states: reverse with NeutralGear false, neutral with
    // it true. From reverse, the first up-shift only sets the flag; the second clears it and
    // enters gear 1.
    if (!bikeSetting.automaticGear && currentGear == 0) {
        if (NeutralGear) {
            NeutralGear = false;
            currentGear = 1;
        } else {
            NeutralGear = true;
        }
    } else {
        ++currentGear;
    }
    shiftDelay = now + 1.0f;
}

void BikeControl::ShiftDown() {
    const float now = fw::Time::timeSinceLevelLoad();
    if (now < shiftDelay) return;
    // The bottom of the box is gear 0 with the flag clear. Neutral is also gear 0 but passes,
    // since reverse still lies below it: from first, one down-shift gives gear 0 with the flag
    // set, and the next clears the flag.
    if (currentGear <= 0 && !NeutralGear) return;
    if (bikeSetting.automaticGear) {
        --currentGear;
    } else if (currentGear == 1) {
        if (!NeutralGear) {
            NeutralGear = true;
            currentGear = 0;
        }
    } else if (currentGear == 0) {
        NeutralGear = false;
    } else {
        --currentGear;
    }
    shiftDelay = now + 0.1f;
}

// ---------------------------------------------------------------------------------------------
// Steering: the lock narrows with speed inside each band and widens at each band's edge.

float BikeControl::SteerBand(float speed) {
    if (speed < 20.0f) return 10.0f;
    if (speed < 40.0f) return 15.0f;
    if (speed < 60.0f) return 25.0f;
    return 35.0f;
}

// Divides the full lock by speed over band, never by less than 1, so up to the band's value the
// lock stays whole. With steer 1 and maxSteer 30, speed 15 has band 10 and gives 30 / 1.5 = 20;
// just under 20 it is about 15, and at 20 the band becomes 15 and the angle jumps to 22.5. The
// upper limit matters only in the last band, from speed 35 * 35 = 1225. A negative speed gets the
// full lock.
float BikeControl::SteerAngle(float steer, float maxSteer, float speed) {
    const float band = SteerBand(speed);
    return steer * maxSteer / std::clamp(speed / band, 1.0f, band);
}
