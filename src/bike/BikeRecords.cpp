/*
 * Pairs the members of the bicycle's tuning records and per-wheel record with text names, one
 * block per record, so that a field can be reached by its name.
 */
#include "bike/BikeRecords.h"

#include "platform/core/Reflect.h"

FW_REFLECT_RECORD(ConnectWheel) {
    d.Field("wheelFront", &ConnectWheel::wheelFront);
    d.Field("wheelBack", &ConnectWheel::wheelBack);
    d.Field("AxleFront", &ConnectWheel::AxleFront);
    d.Field("AxleBack", &ConnectWheel::AxleBack);
}

FW_REFLECT_RECORD(WheelSetting) {
    d.Field("Radius", &WheelSetting::Radius);
    d.Field("Weight", &WheelSetting::Weight);
    d.Field("Distance", &WheelSetting::Distance);
}

FW_REFLECT_RECORD(BikeWheels) {
    d.Field("wheels", &BikeWheels::wheels);
    d.Field("setting", &BikeWheels::setting);
}

FW_REFLECT_RECORD(BikeParticles) { d.Field("shiftParticles", &BikeParticles::shiftParticles); }

FW_REFLECT_RECORD(BikeSetting) {
    d.Field("bikerMan", &BikeSetting::bikerMan);
    d.Field("cameraSwitchView", &BikeSetting::cameraSwitchView);
    d.Field("MainBody", &BikeSetting::MainBody);
    d.Field("bikeSteer", &BikeSetting::bikeSteer);
    d.Field("maxWheelie", &BikeSetting::maxWheelie);
    // The climb rate is this divided by speed / 50, so 30 at speed 100 lifts 15 degrees per
    // second; the drop runs at 2.6 times this, 78.
    d.Field("speedWheelie", &BikeSetting::speedWheelie);
    d.Field("slipBrake", &BikeSetting::slipBrake);
    d.Field("springs", &BikeSetting::springs);
    d.Field("dampers", &BikeSetting::dampers);
    d.Field("bikePower", &BikeSetting::bikePower);
    d.Field("shiftPower", &BikeSetting::shiftPower);
    d.Field("brakePower", &BikeSetting::brakePower);
    // Under active keyboard control the physics step overwrites this according to throttle, unless
    // crashed, so a value set by name does not last.
    d.Field("shiftCentre", &BikeSetting::shiftCentre);
    d.Field("maxSteerAngle", &BikeSetting::maxSteerAngle);
    d.Field("maxTurn", &BikeSetting::maxTurn);
    d.Field("shiftDownRPM", &BikeSetting::shiftDownRPM);
    d.Field("shiftUpRPM", &BikeSetting::shiftUpRPM);
    d.Field("idleRPM", &BikeSetting::idleRPM);
    d.Field("stiffness", &BikeSetting::stiffness);
    d.Field("automaticGear", &BikeSetting::automaticGear);
    // The table may change size: the physics step clamps the current gear into it, and an empty
    // one gives ratio 0, hence no drive torque.
    d.Field("gears", &BikeSetting::gears);
    d.Field("LimitBackwardSpeed", &BikeSetting::LimitBackwardSpeed);
    d.Field("LimitForwardSpeed", &BikeSetting::LimitForwardSpeed);
}

FW_REFLECT_RECORD(WheelComponent) {
    d.Field("wheel", &WheelComponent::wheel);
    d.Field("axle", &WheelComponent::axle);
    d.Field("collider", &WheelComponent::collider);
    // Middle of the axle's travel: with Distance 0.2 its local y stays within 0.2 of this, at the
    // low end without ground contact.
    d.Field("startPos", &WheelComponent::startPos);
    d.Field("rotation", &WheelComponent::rotation);
    d.Field("maxSteer", &WheelComponent::maxSteer);
    d.Field("drive", &WheelComponent::drive);
}
