#pragma once
// Rotations in the game's convention: left-handed, x right, y up, z forward, angles in degrees.
// Euler angles apply z (roll) first, then x (pitch), then y (yaw): Euler(x, y, z) is
// Ry * Rx * Rz, each an ordinary angle-axis rotation. So a positive y turns forward toward
// right, a positive x pitches forward down, and a positive z rolls right up.
#include "platform/math/Types.h"

namespace fw {

Quat Euler(float x, float y, float z);
Quat Euler(Vec3 degrees);
/// The Euler angles of q, each in [0, 360). At x = 90 or 270 only y - z (or y + z) is defined;
/// all of it goes to y and z reads 0.
Vec3 EulerAngles(Quat q);

/// Rotation of `degrees` about axis (need not be unit); a zero axis gives identity.
Quat AngleAxis(float degrees, Vec3 axis);
/// The angle in degrees, 0..180, of the rotation taking a to b.
float Angle(Quat a, Quat b);
Quat Inverse(Quat q);
Quat Normalize(Quat q);  ///< unit length; a zero quaternion gives identity

/// Spherical interpolation along the shortest path, constant angular speed; t clamped.
Quat Slerp(Quat a, Quat b, float t);
/// Normalised linear interpolation along the shortest path; t clamped.
Quat Lerp(Quat a, Quat b, float t);
/// Turns from toward to by at most maxDegrees, never past it.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

/// Rotation whose z axis is along forward and whose y axis leans toward up. A zero forward
/// gives identity; a forward parallel to up gives the smallest turn from kForward to it.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3{0.0f, 1.0f, 0.0f});
/// The smallest rotation taking the direction of from to the direction of to. Opposite
/// directions turn 180 degrees about an axis as close to up as possible.
Quat FromToRotation(Vec3 from, Vec3 to);

Vec3 Rotate(Quat q, Vec3 v);  ///< q * v
Vec3 Forward(Quat q);         ///< q * (0, 0, 1)
Vec3 Right(Quat q);           ///< q * (1, 0, 0)
Vec3 Up(Quat q);              ///< q * (0, 1, 0)

}  // namespace fw
