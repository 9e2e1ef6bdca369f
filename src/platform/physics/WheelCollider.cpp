#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace fw {

using bt::FromBt;
using bt::ToBt;

FW_REFLECT_RECORD(WheelFrictionCurve) {
    d.Field("extremumSlip", &WheelFrictionCurve::extremumSlip);
    d.Field("extremumValue", &WheelFrictionCurve::extremumValue);
    d.Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
    d.Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
    d.Field("stiffness", &WheelFrictionCurve::stiffness);
}

FW_REFLECT_RECORD(JointSpring) {
    d.Field("spring", &JointSpring::spring);
    d.Field("damper", &JointSpring::damper);
    d.Field("targetPosition", &JointSpring::targetPosition);
}

FW_REFLECT(WheelCollider) {
    d.Field("radius", &WheelCollider::radius);
    d.Property("mass", [](const WheelCollider& w) { return w.mass; },
               [](WheelCollider& w, float m) { w.mass = Rigidbody::CheckedMass(m); });
    d.Field("suspensionDistance", &WheelCollider::suspensionDistance);
    d.Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
    d.Field("wheelDampingRate", &WheelCollider::wheelDampingRate);
    d.Field("center", &WheelCollider::center);
    d.Field("suspensionSpring", &WheelCollider::suspensionSpring);
    d.Field("forwardFriction", &WheelCollider::forwardFriction);
    d.Field("sidewaysFriction", &WheelCollider::sidewaysFriction);
    d.Field("motorTorque", &WheelCollider::motorTorque);
    d.Field("brakeTorque", &WheelCollider::brakeTorque);
    d.Field("steerAngle", &WheelCollider::steerAngle);
    d.Property("rpm", [](const WheelCollider& w) { return w.rpm(); }, nullptr);
    d.Property("isGrounded", [](const WheelCollider& w) { return w.isGrounded(); }, nullptr);
}

// The world calls this at the start of every sub-step, before the solver.
class WheelCollider::Action : public btActionInterface {
public:
    explicit Action(WheelCollider& w) : wheel_(w) {}
    void updateAction(btCollisionWorld*, btScalar dt) override { wheel_.Step(float(dt)); }
    void debugDraw(btIDebugDraw*) override {}

private:
    WheelCollider& wheel_;
};

namespace {

wheel::FrictionCurve ToModel(const WheelFrictionCurve& c) {
    return {c.extremumSlip, c.extremumValue, c.asymptoteSlip, c.asymptoteValue, c.stiffness};
}

double Now() { return Engine::Get().clock.fixedTime; }

constexpr float kStandable = 0.5f;  // cos of the steepest ground a wheel stands on (60 degrees)
// A tyre's grip grows with its load only so far: the spike of a hard landing (tens of times the
// weight for a sub-step) lends it no more traction than this many times the wheel's share of the
// body's weight. Without the limit a driven wheel landing a jump throws the vehicle forward.
constexpr float kMaxGripLoad = 2.5f;

glm::mat4 Unscaled(Vec3 position, Quat rotation) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

// The physics takes a body's frozen axes out of its velocities once the actions are done; until
// then a wheel must neither react to what another wheel put there nor count on it.
Vec3 WithoutFrozen(const Rigidbody* rb, const btRigidBody& b, Vec3 v, bool angular) {
    if (!rb || rb->constraints == NoConstraints) return v;
    const btMatrix3x3& basis = b.getWorldTransform().getBasis();
    for (int k = 0; k < 3; ++k) {
        if (!angular && (uint32_t(rb->constraints) & (uint32_t(FreezePositionX) << k))) v[k] = 0.0f;
        if (angular && (uint32_t(rb->constraints) & (uint32_t(FreezeRotationX) << k))) {
            const Vec3 axis = FromBt(basis.getColumn(k));
            v -= axis * vec::Dot(axis, v);
        }
    }
    return v;
}

Vec3 PointVelocity(const Rigidbody* rb, const btRigidBody& b, const btVector3& rel, const btVector3& linear,
                   const btVector3& angular) {
    return WithoutFrozen(rb, b, FromBt(linear), false) +
           vec::Cross(WithoutFrozen(rb, b, FromBt(angular), true), FromBt(rel));
}

// What the suspensions on one body have done to its velocity in this sub-step. Each wheel
// reads the body without them: else the back wheel feels the body pitch under the front
// suspension's push, which its own push is about to balance, and its damper and tyre answer
// that (the body rests pitched, the wheel spins up). The tyres do see each other's grip, so two
// locked wheels do not both stop the same motion, but measure how far they have crept by the
// motion before any wheel, so they agree on it and do not end up pulling against each other.
// Every wheel of the body signs in once a sub-step, so one finding itself signed in already
// knows a new sub-step has begun.
struct BodyShare {
    uint64_t step = 0;
    std::vector<const void*> wheels;
    size_t wheelsBefore = 0;  // how many signed in the sub-step before: the body's wheel count
    btVector3 pushLinear{0, 0, 0}, pushAngular{0, 0, 0};  // suspensions'
    btVector3 gripLinear{0, 0, 0}, gripAngular{0, 0, 0};  // tyres'
};

std::unordered_map<const void*, BodyShare>& Shares() {
    static std::unordered_map<const void*, BodyShare> shares;
    return shares;
}

BodyShare& SignIn(const void* body, const void* wheel) {
    BodyShare& s = Shares()[body];
    const uint64_t step = Physics::stepCount();
    if (s.step != step || std::find(s.wheels.begin(), s.wheels.end(), wheel) != s.wheels.end()) {
        const size_t before = s.wheels.size();
        s = BodyShare{};
        s.step = step;
        s.wheelsBefore = before;
    }
    s.wheels.push_back(wheel);
    return s;
}

void SignOut(const void* body, const void* wheel) {
    auto it = Shares().find(body);
    if (it == Shares().end()) return;
    std::erase(it->second.wheels, wheel);
    if (it->second.wheels.empty()) Shares().erase(it);
}

// How fast a body's point moves along `dir` per unit impulse there along `dir`.
float InvMassAlong(const Rigidbody* rb, const btRigidBody* b, const btVector3& rel, const btVector3& dir) {
    if (!b || b->getInvMass() == 0.0f) return 0.0f;
    const Vec3 dv = FromBt(dir * b->getLinearFactor() * b->getInvMass());
    const Vec3 dw = FromBt((b->getInvInertiaTensorWorld() * rel.cross(dir * b->getLinearFactor())) * b->getAngularFactor());
    return vec::Dot(FromBt(dir), WithoutFrozen(rb, *b, dv, false) + vec::Cross(WithoutFrozen(rb, *b, dw, true), FromBt(rel)));
}

}  // namespace

WheelCollider::WheelCollider() : action_(std::make_unique<Action>(*this)) {}

WheelCollider::~WheelCollider() {
    if (registered_) Physics::RemoveAction(action_.get());
    SignOut(body_, this);
}

wheel::Wheel WheelCollider::Params() const {
    wheel::Wheel w;
    w.radius = radius;
    w.mass = mass;
    w.dampingRate = wheelDampingRate;
    w.forward = ToModel(forwardFriction);
    w.sideways = ToModel(sidewaysFriction);
    return w;
}

float WheelCollider::Omega() const {
    if (registered_) return state_.omega;
    return wheel::Coast(state_.omega, Params(), float(std::max(0.0, Now() - stoppedAt_)));
}

float WheelCollider::rpm() const { return wheel::Rpm(Omega()); }

bool WheelCollider::isGrounded() const { return registered_ && grounded_; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!isGrounded()) return false;
    hit = hit_;
    hit.collider = hitCollider_.Get();
    return true;
}

Rigidbody* WheelCollider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    const float drop = isGrounded() ? extension_ : std::max(suspensionDistance, 0.0f);
    position = t.TransformPoint(center) - t.up() * drop;
    rotation = t.rotation() * AngleAxis(steerAngle, vec::kUp) * AngleAxis(spinDegrees_, vec::kRight);
}

void WheelCollider::ResetMotion() {
    state_ = wheel::WheelState{};
    stoppedAt_ = Now();
    grounded_ = false;
    hitCollider_.Reset();
}

void WheelCollider::OnEnable() {
    if (registered_) return;
    state_.omega = Omega();
    state_.driftLong = state_.driftLat = 0.0f;
    grounded_ = false;
    Physics::AddAction(action_.get());
    registered_ = true;
}

void WheelCollider::OnDisable() {
    if (!registered_) return;
    Physics::RemoveAction(action_.get());
    registered_ = false;
    grounded_ = false;
    stoppedAt_ = Now();
    SignOut(body_, this);
    body_ = nullptr;
}

void WheelCollider::Step(float dt) {
    const wheel::Wheel params = Params();
    const wheel::Drive drive{motorTorque, brakeTorque};
    const float travel = std::max(suspensionDistance, 0.0f);
    const float r = std::max(radius, 1e-3f);
    auto spinFreely = [&](float groundSpeed) {
        grounded_ = false;
        hitCollider_.Reset();
        wheel::Spin(state_, params, drive, groundSpeed, dt);
        spinDegrees_ = mathf::Repeat(spinDegrees_ + state_.omega * dt * mathf::kRad2Deg, 360.0f);
    };

    Rigidbody* rb = attachedRigidbody();
    btRigidBody* body = rb && rb->inWorld() ? rb->native() : nullptr;
    if (body != body_) {
        SignOut(body_, this);
        body_ = body;
    }
    if (!body) return spinFreely(0.0f);
    BodyShare& share = SignIn(body, this);
    if (!body->isActive()) {
        // A parked vehicle may sleep; anything that would move it wakes it.
        if (motorTorque == 0.0f && state_.omega == 0.0f) return;
        body->activate();
    }

    // Where the wheel is now: its pose on the body's object, carried by the body as the
    // physics has it this sub-step (the Transforms only catch up after the step).
    const Transform& bodyT = rb->transform();
    const glm::mat4 rel = glm::inverse(Unscaled(bodyT.position(), bodyT.rotation())) * transform().localToWorldMatrix();
    const glm::mat4 m = Unscaled(rb->position(), rb->rotation()) * rel;
    const Vec3 top = Vec3(m * glm::vec4(center, 1.0f));
    const Vec3 up = vec::Normalized(Vec3(m * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f)));
    const Quat steer = AngleAxis(steerAngle, up);
    const Vec3 axle = Rotate(steer, vec::Normalized(Vec3(m * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f))));
    const Vec3 heading = Rotate(steer, vec::Normalized(Vec3(m * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f))));

    RaycastHit ray;
    QueryFilter filter;
    filter.ignoreBody = rb;
    filter.hitTriggers = false;
    // Off the ground: how fast the ground passes under it, taken as still and level.
    auto offGround = [&] {
        const btVector3 com = body->getCenterOfMassPosition();
        const Vec3 v = PointVelocity(rb, *body, ToBt(top) - com, body->getLinearVelocity(), body->getAngularVelocity());
        Vec3 along = heading - vec::kUp * vec::Dot(heading, vec::kUp);
        const float length = vec::Magnitude(along);
        return spinFreely(length > 1e-3f ? vec::Dot(v, along / length) : 0.0f);
    };
    // The cast starts a wheel radius above the top of travel, inside the body: from the top of
    // travel itself, a body sunk that deep would start its casts inside the ground, find nothing
    // and stay sunk. Ground above the top of travel is an overlap the bump stop pushes out of.
    // It also reaches as far below as the wheel comes down this sub-step, to stop it there.
    const float lift = r;
    const Vec3 topVelocity = FromBt(body->getVelocityInLocalPoint(ToBt(top) - body->getCenterOfMassPosition()));
    const float fall = std::max(0.0f, -vec::Dot(topVelocity, up)) * dt;
    if (!Physics::Raycast(top + up * lift, -up, lift + travel + r + fall, ray, filter)) return offGround();
    ray.distance -= lift;
    const bool inReach = ray.distance <= travel + r;

    Vec3 n = ray.normal;
    if (vec::Dot(n, up) < 0.0f) n = -n;  // a back face met from behind
    // A wall, or an edge the cast grazes and reports its side for, is nothing a wheel stands
    // on: its push along such a normal throws the body sideways. The body's colliders meet it.
    if (vec::Dot(n, up) < kStandable) return offGround();
    const wheel::ContactFrame frame = wheel::MakeContactFrame(axle, heading, n);
    const Vec3 contact = ray.point;
    const Vec3 apply = contact + up * forceAppPointDistance;

    Rigidbody* groundRb = ray.rigidbody && ray.rigidbody != rb && ray.rigidbody->inWorld() ? ray.rigidbody : nullptr;
    btRigidBody* ground = groundRb ? groundRb->native() : nullptr;
    const btVector3 com = body->getCenterOfMassPosition();
    const btVector3 groundCom = ground ? ground->getCenterOfMassPosition() : btVector3(0, 0, 0);
    const btVector3 relApply = ToBt(apply) - com;
    const btVector3 groundRelApply = ToBt(apply) - groundCom;
    const Vec3 groundVelocity = ground ? PointVelocity(groundRb, *ground, ToBt(contact) - groundCom,
                                                       ground->getLinearVelocity(), ground->getAngularVelocity())
                                       : Vec3(0.0f);

    // However fast it comes down, no sub-step carries the wheel past its full compression: the
    // speed that would is taken out of the whole body before the suspension acts, at its centre,
    // so that the next wheel does not find it turned into the ground. The other wheels see it;
    // it is no load on the tyre.
    if (body->getInvMass() > 0.0f) {
        const Vec3 v = PointVelocity(rb, *body, ToBt(contact) - com, body->getLinearVelocity(), body->getAngularVelocity());
        const float closing = -vec::Dot(v - groundVelocity, n);
        const float room = std::max(0.0f, ray.distance - r) * vec::Dot(n, up);
        if (const float excess = closing - room / dt; excess > 0.0f) {
            const btVector3 stop = ToBt(n * (excess / body->getInvMass()));
            body->applyCentralImpulse(stop);
            if (ground && ground->getInvMass() > 0.0f) ground->applyImpulse(-stop, groundRelApply);
        }
    }
    if (!inReach) return offGround();

    // The body without the other suspensions' pushes of this sub-step (see BodyShare), and as it
    // moved over the last sub-step, before any wheel of this one.
    const btVector3 pushed = body->getLinearVelocity() - share.pushLinear;
    const btVector3 pushedTurn = body->getAngularVelocity() - share.pushAngular;
    Vec3 vRel = PointVelocity(rb, *body, ToBt(contact) - com, pushed, pushedTurn);
    Vec3 vMoved = PointVelocity(rb, *body, ToBt(contact) - com, pushed - share.gripLinear, pushedTurn - share.gripAngular);
    const Vec3 vNow =
        PointVelocity(rb, *body, ToBt(contact) - com, body->getLinearVelocity(), body->getAngularVelocity()) - groundVelocity;
    vRel -= groundVelocity;
    vMoved -= groundVelocity;
    auto invMass = [&](Vec3 dir) {
        const btVector3 d = ToBt(dir);
        return InvMassAlong(rb, body, relApply, d) + (ground ? InvMassAlong(groundRb, ground, groundRelApply, d) : 0.0f);
    };

    // Out of an overlap the bump stop answers the body as the other wheels left it, so that two
    // wheels in the ground do not each push it all the way out.
    const float rate = -vec::Dot(ray.distance < r ? vNow : vRel, n) / std::max(vec::Dot(n, up), 0.1f);
    const float normalImpulse =
        wheel::SuspensionImpulse({suspensionSpring.spring, suspensionSpring.damper, suspensionSpring.targetPosition},
                                 travel, r, ray.distance, rate, invMass(n), dt);

    wheel::Contact c;
    const float weightShare =
        rb->mass * vec::Magnitude(Physics::gravity()) / float(std::max<size_t>(share.wheelsBefore, share.wheels.size()));
    const float load = normalImpulse / dt;
    c.load = std::min(load, kMaxGripLoad * weightShare);
    c.vLong = vec::Dot(vRel, frame.forward);
    c.vLat = vec::Dot(vRel, frame.sideways);
    c.movedLong = vec::Dot(vMoved, frame.forward);
    c.movedLat = vec::Dot(vMoved, frame.sideways);
    c.invMassLong = invMass(frame.forward);
    c.invMassLat = invMass(frame.sideways);
    const wheel::ContactResult tyre = wheel::Solve(state_, params, drive, c, dt);

    if (body->getInvMass() > 0.0f) {
        const btVector3 push = ToBt(n * normalImpulse);
        const btVector3 grip = ToBt(frame.forward * tyre.impulseLong + frame.sideways * tyre.impulseLat);
        const btVector3 impulse = push + grip;
        btVector3 linear = body->getLinearVelocity(), angular = body->getAngularVelocity();
        body->applyImpulse(push, relApply);
        share.pushLinear += body->getLinearVelocity() - linear;
        share.pushAngular += body->getAngularVelocity() - angular;
        linear = body->getLinearVelocity();
        angular = body->getAngularVelocity();
        body->applyImpulse(grip, relApply);
        share.gripLinear += body->getLinearVelocity() - linear;
        share.gripAngular += body->getAngularVelocity() - angular;
        if (ground && ground->getInvMass() > 0.0f) {
            ground->applyImpulse(-impulse, groundRelApply);
            ground->activate();
        }
    }
    if (motorTorque != 0.0f || state_.omega != 0.0f) body->activate();

    grounded_ = true;
    extension_ = mathf::Clamp(ray.distance - r, 0.0f, travel);
    hit_.point = contact;
    hit_.normal = n;
    hit_.forwardDir = frame.forward;
    hit_.sidewaysDir = frame.sideways;
    hit_.force = load;
    hit_.forwardSlip = tyre.forwardSlip;
    hit_.sidewaysSlip = tyre.sidewaysSlip;
    hitCollider_ = ray.collider;
    spinDegrees_ = mathf::Repeat(spinDegrees_ + state_.omega * dt * mathf::kRad2Deg, 360.0f);
}

}  // namespace fw
