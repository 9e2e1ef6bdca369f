#include "content/BikeModel.h"

#include "platform/anim/ProceduralRig.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace content {

using fw::GameObject;
using fw::Transform;
using fw::Vec3;

GameObject* Part(const char* name, Transform* parent, Vec3 localPosition) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(localPosition);
    return g;
}

void AttachMesh(GameObject* part, std::shared_ptr<fw::Mesh> mesh) {
    mesh->releaseAfterUpload = true;
    part->AddComponent<fw::MeshFilter>()->mesh = std::move(mesh);
    part->AddComponent<fw::MeshRenderer>()->material =
        fw::Material::Get("BikePaint", fw::MaterialMode::Lit, fw::Color::White());
}

namespace {


/// A wheel on its axle.
GameObject* Wheel(const char* axleName, const char* wheelName, Transform* root, float z, GameObject*& axle) {
    axle = Part(axleName, root, {0.0f, kWheelRadius, z});
    return Part(wheelName, &axle->transform(), {0.0f, 0.0f, 0.0f});
}

/// The rider's seat on the saddle: the saddle's top, a little behind its middle.
Vec3 RiderSeat(const BikeLook& look) {
    const Vec3 seat = look.frameShape.seatCluster;
    return {0.0f, seat.y + look.saddle.post + 0.08f, seat.z + 0.01f};
}

/// The rider's sizes: a grown rider on a 20-inch BMX.
fw::anim::RigProportions RiderSizes() {
    fw::anim::RigProportions s;
    s.hipHeight = 0.02f;
    s.thigh = 0.45f;
    s.shin = 0.45f;
    return s;
}

/// A seated rider on its rig: feet on the pedals, hands on the grips, the back leaning forward
/// until the shoulders sit an easy arm's reach from the grips. This pose is the one the rig's
/// motions start from, and the one a model with no animator keeps.
GameObject* Rider(Transform* frame, const BikeLook& look, Transform* leftGrip, Transform* rightGrip,
                  Transform* leftFoot, Transform* rightFoot) {
    using fw::anim::Bone;
    GameObject* rider = Part("BikerMan", frame, RiderSeat(look));
    fw::ProceduralRig* rig = fw::ProceduralRig::Build(*rider, RiderSizes());
    const fw::anim::RigProportions& sizes = rig->proportions();
    const float easyReach = 0.85f * (sizes.upperArm + sizes.forearm);
    Transform* spine = rig->bone(Bone::Spine);
    float pitch = 0.0f, bestMiss = 1e9f;
    for (float p = 0.0f; p <= 70.0f; p += 1.0f) {
        spine->SetLocalEulerAngles({p, 0.0f, 0.0f});
        const float miss = std::abs(glm::distance(rig->bone(Bone::RightUpperArm)->position(), rightGrip->position()) - easyReach);
        if (miss < bestMiss) bestMiss = miss, pitch = p;
    }
    spine->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    // The head looks up the road rather than at the front wheel.
    rig->bone(Bone::Head)->SetLocalEulerAngles({-0.6f * pitch, 0.0f, 0.0f});
    const std::array<std::pair<fw::AvatarIKGoal, Transform*>, 4> limbs{{{fw::AvatarIKGoal::LeftFoot, leftFoot},
                                                                        {fw::AvatarIKGoal::RightFoot, rightFoot},
                                                                        {fw::AvatarIKGoal::LeftHand, leftGrip},
                                                                        {fw::AvatarIKGoal::RightHand, rightGrip}}};
    for (const auto& [limb, target] : limbs) {
        const fw::Quat rotation = target->rotation();
        rig->Reach(limb, target->position(), &rotation);
    }
    rig->CaptureBindPose();
    return rider;
}

}  // namespace

// The look: every part is vertex-coloured and shares one lit material.
namespace look {

using fw::Color;
using fw::Mesh;
namespace mesh = fw::meshes;

namespace {

const Color kDark = Color::Rgb(34, 34, 38);       // stem, crank, pedals, shoes
const Color kMetal = Color::Rgb(196, 200, 208);   // posts, hubs, pegs
const Color kSkin = Color::Rgb(232, 184, 150);

glm::mat4 At(Vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
// Our torus and cylinder run round / along y; wheels and axles turn about x.
glm::mat4 AlongX(Vec3 p) { return glm::rotate(At(p), glm::radians(90.0f), Vec3(0, 0, 1)); }

/// A child that carries a mesh made in its parent's frame.
void Child(const char* name, Transform* parent, std::shared_ptr<Mesh> m) {
    AttachMesh(GameObject::Create(name, parent), std::move(m));
}

void Tube(Mesh& into, std::vector<Vec3> points, float radius, Color c, int segments = 10) {
    into.Append(*mesh::Tube(points, radius, segments, c));
}

/// Points along a tube from `a` to `b` whose middle dips `sag` below the straight line (m).
std::vector<Vec3> Curve(Vec3 a, Vec3 b, float sag) {
    if (sag == 0.0f) return {a, b};
    const Vec3 control = (a + b) * 0.5f - Vec3(0.0f, 2.0f * sag, 0.0f);
    std::vector<Vec3> points;
    for (int i = 0; i <= 8; ++i) {
        const float t = i / 8.0f;
        points.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b);
    }
    return points;
}

/// One mesh for every part drawn from an equal key while any such part is about: bicycles of
/// one look share their frame, fork, rider and wheels, and every wheel look is made once.
template <class Key>
std::shared_ptr<Mesh> Shared(std::string_view kind, const Key& key,
                             const std::function<std::shared_ptr<Mesh>()>& build) {
    struct Made {
        std::string kind;
        Key key;
        std::weak_ptr<Mesh> mesh;
    };
    static std::vector<Made> made;
    std::erase_if(made, [](const Made& entry) { return entry.mesh.expired(); });
    for (const Made& entry : made)
        if (entry.kind == kind && entry.key == key) return entry.mesh.lock();
    std::shared_ptr<Mesh> m = build();
    made.push_back({std::string(kind), key, m});
    return m;
}

/// Tyre, rim, hub and either wire spokes laced from alternate hub flanges or a mag wheel's
/// broad arms.
std::shared_ptr<Mesh> Wheel(const WheelLook& look) {
    return Shared("wheel", look, [&look] {
        auto m = std::make_shared<Mesh>("BikeWheel");
        const float rim = kWheelRadius - 2.0f * look.tyreWidth - 0.005f;  // rim's centre line
        m->Append(*mesh::Torus(kWheelRadius - look.tyreWidth, look.tyreWidth, 40, 10, look.tyre), AlongX({0, 0, 0}));
        m->Append(*mesh::Torus(rim, look.rimDepth, 32, 6, look.rim), AlongX({0, 0, 0}));
        m->Append(*mesh::Cylinder(0.028f, 0.11f, 12, look.rim), AlongX({0, 0, 0}));
        if (look.spokes > 0) {
            for (int i = 0; i < look.spokes; ++i) {
                float a = 6.2831853f * i / look.spokes;
                float side = (i % 2) ? 0.045f : -0.045f;
                Vec3 end(0.0f, std::cos(a) * rim, std::sin(a) * rim);
                Vec3 hub(side, std::cos(a + 0.5f) * 0.025f, std::sin(a + 0.5f) * 0.025f);
                Tube(*m, {hub, end}, 0.004f, look.rim, 4);
            }
        } else {
            // Cast arms, thick at the hub and flat across the wheel's plane.
            for (int i = 0; i < look.magArms; ++i) {
                const float a = 360.0f * i / look.magArms;
                const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(a), Vec3(1, 0, 0));
                m->Append(*mesh::Box({0.026f, rim - 0.02f, 0.045f}, look.rim), turn * At({0, rim * 0.5f + 0.01f, 0}));
            }
            m->Append(*mesh::Cylinder(0.055f, 0.05f, 16, look.rim), AlongX({0, 0, 0}));
        }
        return m;
    });
}

/// Tubes, stays, seat post and saddle, in the main body's frame.
std::shared_ptr<Mesh> Frame(const BikeLook& bike, Transform* r, Transform* body, Transform* steer) {
    return Shared("frame", bike, [&] {
        const FrameLook& f = bike.frameShape;
        const Color paint = bike.frame;
        auto local = [body](Vec3 world) { return body->InverseTransformPoint(world); };
        const Vec3 headTop = local(steer->TransformPoint({0.0f, 0.16f, 0.0f}));
        const Vec3 headBottom = local(steer->TransformPoint({0.0f, -0.08f, 0.0f}));
        const Vec3 bb = local(r->Find("MainBody/Crank")->position());
        const Vec3 seat = local(f.seatCluster);
        const Vec3 rear = local({0.0f, kWheelRadius, -kHalfWheelbase});
        const Vec3 seatTop = seat + Vec3(0, 0.04f, -0.01f);
        auto m = std::make_shared<Mesh>("BikeFrame");
        Tube(*m, {headBottom, headTop}, f.tube * 1.2f, paint);
        Tube(*m, Curve(headTop + Vec3(0, -0.03f, 0), seat, f.topTubeSag), f.tube, paint);
        Tube(*m, Curve(headBottom, bb, f.downTubeBow), f.tube * 1.2f, paint);
        Tube(*m, {bb, seatTop}, f.tube, paint);
        if (f.twinTop) {
            const Vec3 from = glm::mix(headBottom, headTop, 0.45f);
            const Vec3 to = glm::mix(bb, seatTop, 0.62f);
            Tube(*m, Curve(from, to, f.topTubeSag * 0.6f), f.tube * 0.75f, paint);
        }
        if (f.gussets) {
            // Plates where the top and down tubes leave the head tube.
            for (float along : {0.16f, 0.26f}) {
                const Vec3 top = glm::mix(headTop, seat, along);
                const Vec3 down = glm::mix(headBottom, bb, along * 0.8f);
                Tube(*m, {top, down}, f.tube * 0.55f, paint, 6);
            }
        }
        for (float side : {-0.055f, 0.055f}) {
            Tube(*m, {bb + Vec3(side * 0.5f, 0, 0), rear + Vec3(side, 0, 0)}, f.stays + 0.001f, paint);
            Tube(*m, {seat + Vec3(side * 0.3f, 0, 0), rear + Vec3(side, 0.01f, 0)}, f.stays - 0.001f, paint);
        }
        // Seat post and saddle.
        const SaddleLook& s = bike.saddle;
        const Vec3 postTop = seat + Vec3(0, s.post, -0.04f * s.post / 0.13f);
        Tube(*m, {seat, postTop}, 0.012f, kMetal);
        const glm::mat4 saddle =
            glm::rotate(At(seat + Vec3(0, s.post + 0.03f, -0.02f)), glm::radians(s.tilt), Vec3(1, 0, 0));
        switch (s.shape) {
        case SaddleShape::slim:
            m->Append(*mesh::Box({0.11f, 0.05f, 0.25f}, s.colour), saddle);
            break;
        case SaddleShape::padded:
            // A wide sprung cruiser seat: a broad back, a short nose and two coil springs.
            m->Append(*mesh::Box({0.21f, 0.07f, 0.17f}, s.colour), saddle * At({0, 0.01f, -0.03f}));
            m->Append(*mesh::Box({0.1f, 0.055f, 0.12f}, s.colour), saddle * At({0, 0.005f, 0.1f}));
            for (float side : {-0.06f, 0.06f})
                m->Append(*mesh::Cylinder(0.017f, 0.06f, 8, kMetal), saddle * At({side, -0.055f, -0.07f}));
            break;
        case SaddleShape::race:
            // Long and narrow with a pointed nose.
            m->Append(*mesh::Box({0.1f, 0.035f, 0.18f}, s.colour), saddle * At({0, 0, -0.04f}));
            m->Append(*mesh::Wedge(0.06f, 0.14f, 0.035f, s.colour), saddle * At({0, -0.0175f, 0.12f}));
            break;
        }
        return m;
    });
}

/// Fork, stem, bars, grips and plate, in the steer's frame; the grips sit where the hands are.
std::shared_ptr<Mesh> Fork(const BikeLook& bike, Transform* r, Transform* steer) {
    return Shared("fork", bike, [&] {
        const BarLook& b = bike.bars;
        const Color forkPaint = bike.frameShape.fork.a > 0.0f ? bike.frameShape.fork : bike.frame;
        auto local = [steer](Vec3 world) { return steer->InverseTransformPoint(world); };
        const Vec3 axle = local(r->Find("AxleFront")->position());
        auto m = std::make_shared<Mesh>("BikeFork");
        Tube(*m, {{0, -0.1f, 0}, {0, 0.22f, 0}}, 0.014f, kMetal);
        Tube(*m, {{-0.06f, -0.1f, 0.0f}, {0.06f, -0.1f, 0.0f}}, 0.018f, forkPaint);
        for (float side : {-0.055f, 0.055f}) Tube(*m, {{side, -0.1f, 0}, axle + Vec3(side, 0, 0)}, 0.014f, forkPaint);
        Vec3 grip[2];
        int k = 0;
        for (const char* hand : {"LeftHandIK", "RightHandIK"}) grip[k++] = steer->Find(hand)->localPosition();
        Vec3 clamp(0.0f, 0.24f, 0.02f);
        Tube(*m, {{0, 0.2f, 0}, clamp}, 0.018f, kDark);
        Vec3 lowL(-0.09f, clamp.y + 0.01f, clamp.z), lowR(0.09f, clamp.y + 0.01f, clamp.z);
        Vec3 topL(grip[0].x * 0.7f, grip[0].y, grip[0].z), topR(grip[1].x * 0.7f, grip[1].y, grip[1].z);
        Tube(*m, {grip[0] + Vec3(-0.05f, 0, 0), topL, lowL, lowR, topR, grip[1] + Vec3(0.05f, 0, 0)}, 0.011f, b.colour);
        if (b.crossbar) Tube(*m, {(lowL + topL) * 0.5f, (lowR + topR) * 0.5f}, 0.009f, b.colour);
        for (int i = 0; i < 2; ++i) {
            float out = i == 0 ? -1.0f : 1.0f;
            Tube(*m, {grip[i] - Vec3(out * 0.06f, 0, 0), grip[i] + Vec3(out * 0.06f, 0, 0)}, 0.017f, kDark);
        }
        if (b.plate) {
            // A race number plate on the bars: the first thing that says BMX.
            m->Append(*mesh::Box({0.22f, 0.17f, 0.012f}, bike.accent), At(clamp + Vec3(0.0f, 0.07f, 0.07f)));
            m->Append(*mesh::Box({0.23f, 0.02f, 0.014f}, bike.frame), At(clamp + Vec3(0.0f, 0.155f, 0.07f)));
        }
        return m;
    });
}

/// Rear hub sprocket and the chain, on the frame (they do not turn with the wheel).
std::shared_ptr<Mesh> Drive(Vec3 bb, Vec3 rear) {
    return Shared("drive", std::pair{bb, rear}, [&] {
        auto m = std::make_shared<Mesh>("BikeDrive");
        m->Append(*mesh::Torus(0.045f, 0.008f, 16, 5, kMetal), AlongX(rear + Vec3(0.07f, 0, 0)));
        for (float dy : {-1.0f, 1.0f})
            Tube(*m, {bb + Vec3(0.07f, dy * 0.095f, 0), rear + Vec3(0.07f, dy * 0.045f, 0)}, 0.005f, kDark, 4);
        return m;
    });
}

/// Spindle, chainring and two arms, in the crank's frame.
std::shared_ptr<Mesh> Crank(Transform* crank) {
    const Vec3 left = crank->Find("LeftPedal")->localPosition();
    const Vec3 right = crank->Find("RightPedal")->localPosition();
    return Shared("crank", std::pair{left, right}, [&] {
        auto m = std::make_shared<Mesh>("BikeCrank");
        m->Append(*mesh::Cylinder(0.02f, 0.16f, 10, kMetal), AlongX({0, 0, 0}));
        m->Append(*mesh::Torus(0.095f, 0.01f, 24, 5, kMetal), AlongX({0.07f, 0, 0}));
        for (Vec3 p : {left, right}) Tube(*m, {{p.x * 0.6f, 0, 0}, {p.x * 0.8f, p.y, p.z}}, 0.014f, kDark, 8);
        return m;
    });
}

/// Stunt pegs either side of an axle.
std::shared_ptr<Mesh> Pegs() {
    return Shared("pegs", 0, [] {
        auto m = std::make_shared<Mesh>("BikePegs");
        for (float side : {-0.11f, 0.11f}) m->Append(*mesh::Cylinder(0.02f, 0.1f, 12, kMetal), AlongX({side, 0, 0}));
        return m;
    });
}

/// The rider's kit, one mesh per bone, each made in its bone's frame from the joint to the next
/// one (limb bones run down their local -y); left and right limbs share theirs.
void DressRider(const BikeLook& bike, const fw::ProceduralRig& rig) {
    using fw::anim::Bone;
    const fw::anim::RigProportions& s = rig.proportions();
    auto dress = [&rig](Bone b, std::shared_ptr<Mesh> m) { Child("Look", rig.bone(b), std::move(m)); };
    // A limb: a tube down to the next joint, rounded at both ends.
    auto limb = [](const char* name, float length, float top, float bottom, Color c) {
        auto m = std::make_shared<Mesh>(name);
        m->Append(*mesh::Tube({{0, 0, 0}, {0, -length * 0.5f, 0}, {0, -length, 0}}, top, 12, c));
        m->Append(*mesh::Sphere(top * 1.02f, 12, 8, c));
        m->Append(*mesh::Sphere(bottom, 10, 6, c), At({0, -length, 0}));
        return m;
    };
    dress(Bone::Pelvis, Shared("riderHips", bike.pants, [&] {
        auto m = std::make_shared<Mesh>("RiderHips");
        m->Append(*mesh::Capsule(0.12f, 2.0f * s.hipHalfWidth + 0.2f, 14, bike.pants),
                  glm::scale(glm::rotate(At({0, 0.03f, -0.01f}), glm::radians(90.0f), Vec3(0, 0, 1)), Vec3(1.0f, 1.0f, 0.9f)));
        return m;
    }));
    dress(Bone::Spine, Shared("riderTorso", std::pair{bike.jersey, bike.accent}, [&] {
        auto m = std::make_shared<Mesh>("RiderTorso");
        // Chest and belly, broader at the shoulders; a stripe of the accent across the chest.
        m->Append(*mesh::Capsule(0.13f, s.spine + 0.06f, 16, bike.jersey),
                  glm::scale(At({0.0f, s.spine * 0.5f - 0.02f, 0.0f}), Vec3(1.25f, 1.0f, 0.8f)));
        m->Append(*mesh::Capsule(0.075f, 2.0f * s.shoulderHalfWidth + 0.08f, 12, bike.jersey),
                  glm::rotate(At({0.0f, s.spine - 0.03f, -0.01f}), glm::radians(90.0f), Vec3(0, 0, 1)));
        m->Append(*mesh::Box({0.3f, 0.05f, 0.02f}, bike.accent), At({0.0f, s.spine * 0.62f, 0.1f}));
        m->Append(*mesh::Cylinder(0.05f, s.neck + 0.04f, 10, kSkin), At({0.0f, s.spine + s.neck * 0.5f, 0.0f}));
        return m;
    }));
    dress(Bone::Head, Shared("riderHead", bike.helmet, [&] {
        auto m = std::make_shared<Mesh>("RiderHead");
        m->Append(*mesh::Sphere(0.095f, 14, 10, kSkin), At({0.0f, 0.09f, 0.025f}));
        m->Append(*mesh::Sphere(0.125f, 16, 10, bike.helmet),
                  glm::scale(At({0.0f, 0.125f, -0.02f}), Vec3(1.0f, 0.92f, 1.1f)));
        m->Append(*mesh::Box({0.2f, 0.018f, 0.09f}, bike.helmet),
                  glm::rotate(At({0.0f, 0.175f, 0.13f}), glm::radians(12.0f), Vec3(1, 0, 0)));
        m->Append(*mesh::Box({0.17f, 0.035f, 0.02f}, kDark), At({0.0f, 0.1f, 0.115f}));  // goggles
        return m;
    }));
    auto upperArm = Shared("riderUpperArm", bike.jersey, [&] { return limb("RiderUpperArm", s.upperArm, 0.05f, 0.044f, bike.jersey); });
    auto forearm = Shared("riderForearm", bike.jersey, [&] { return limb("RiderForearm", s.forearm, 0.042f, 0.034f, bike.jersey); });
    auto glove = Shared("riderGlove", bike.accent, [&] {
        auto m = std::make_shared<Mesh>("RiderGlove");
        m->Append(*mesh::Sphere(0.05f, 10, 8, bike.accent), glm::scale(At({0, 0, 0}), Vec3(0.9f, 1.0f, 1.2f)));
        return m;
    });
    auto thigh = Shared("riderThigh", bike.pants, [&] { return limb("RiderThigh", s.thigh, 0.07f, 0.055f, bike.pants); });
    auto shin = Shared("riderShin", bike.pants, [&] { return limb("RiderShin", s.shin, 0.054f, 0.04f, bike.pants); });
    auto shoe = Shared("riderShoe", 0, [] {
        auto m = std::make_shared<Mesh>("RiderShoe");
        m->Append(*mesh::Box({0.095f, 0.07f, 0.24f}, kDark), At({0.0f, -0.005f, 0.045f}));
        m->Append(*mesh::Box({0.1f, 0.02f, 0.25f}, Color::Rgb(235, 235, 235)), At({0.0f, -0.04f, 0.045f}));
        return m;
    });
    for (Bone b : {Bone::LeftUpperArm, Bone::RightUpperArm}) dress(b, upperArm);
    for (Bone b : {Bone::LeftLowerArm, Bone::RightLowerArm}) dress(b, forearm);
    for (Bone b : {Bone::LeftHand, Bone::RightHand}) dress(b, glove);
    for (Bone b : {Bone::LeftUpperLeg, Bone::RightUpperLeg}) dress(b, thigh);
    for (Bone b : {Bone::LeftLowerLeg, Bone::RightLowerLeg}) dress(b, shin);
    for (Bone b : {Bone::LeftFoot, Bone::RightFoot}) dress(b, shoe);
}

}  // namespace

void Dress(GameObject* root, const BikeLook& bike) {
    Transform* r = &root->transform();
    Transform* body = r->Find("MainBody");
    Transform* steer = r->Find("MainBody/BikeSteer");
    Transform* riderT = r->Find("MainBody/BikerMan");
    Transform* crank = r->Find("MainBody/Crank");

    Child("FrameLook", body, Frame(bike, r, body, steer));
    Child("ForkLook", steer, Fork(bike, r, steer));
    for (const char* axle : {"AxleFront", "AxleBack"}) {
        Transform* a = r->Find(axle);
        Child("WheelLook", a->GetChild(0), Wheel(bike.wheels));
        if (bike.frameShape.pegs) Child("PegsLook", a, Pegs());
    }
    Child("DriveLook", body,
          Drive(body->InverseTransformPoint(crank->position()),
                body->InverseTransformPoint({0.0f, kWheelRadius, -kHalfWheelbase})));

    // Crank arms, and a platform pedal on each pedal.
    Child("CrankLook", crank, Crank(crank));
    auto plate = Shared("pedal", 0, [] { return mesh::Box({0.1f, 0.022f, 0.1f}, kDark); });
    for (const char* pedal : {"LeftPedal", "RightPedal"}) Child("PedalLook", crank->Find(pedal), plate);

    // The rider: jersey and sleeves, helmet, gloves, trousers, shoes, on the bones they move with.
    if (const auto* rig = riderT->gameObject().GetComponent<fw::ProceduralRig>()) DressRider(bike, *rig);
}

}  // namespace look

BikeModel BuildBikeParts(GameObject* root, const BikeLook& look) {
    Transform* r = &root->transform();
    BikeModel m;
    m.mainBody = Part("MainBody", r, {0.0f, 0.0f, 0.0f});
    Transform* f = &m.mainBody->transform();
    Part("Frame", f, {0.0f, 0.55f, 0.0f});
    m.steer = Part("BikeSteer", f, {0.0f, 0.55f, 0.42f});
    m.steer->transform().SetLocalEulerAngles({-18.0f, 0.0f, 0.0f});  // head-tube rake
    Part("Handlebar", &m.steer->transform(), {0.0f, 0.42f, -0.05f});

    m.crank = Part("Crank", f, {0.0f, kCrankHeight, -0.05f});
    m.leftPedal = Part("LeftPedal", &m.crank->transform(), {-0.12f, -0.17f, 0.0f});
    m.rightPedal = Part("RightPedal", &m.crank->transform(), {0.12f, 0.17f, 0.0f});
    m.leftFootPoint = Part("LeftFootPoint", &m.leftPedal->transform(), {0.0f, 0.03f, 0.0f});
    m.rightFootPoint = Part("RightFootPoint", &m.rightPedal->transform(), {0.0f, 0.03f, 0.0f});
    // The grips on the bars, so the hands follow a turn of the fork.
    Transform* st = &m.steer->transform();
    const BarLook& bars = look.bars;
    auto grip = [&](const char* name, float side) {
        const Vec3 at = f->TransformPoint({side * bars.gripHalfWidth, bars.gripHeight, bars.gripForward});
        return Part(name, st, st->InverseTransformPoint(at));
    };
    m.leftHandIK = grip("LeftHandIK", -1.0f);
    m.rightHandIK = grip("RightHandIK", 1.0f);
    m.rider = Rider(f, look, &m.leftHandIK->transform(), &m.rightHandIK->transform(), &m.leftFootPoint->transform(),
                    &m.rightFootPoint->transform());

    m.wheelFront = Wheel("AxleFront", "WheelFront", r, kHalfWheelbase, m.axleFront);
    m.wheelBack = Wheel("AxleBack", "WheelBack", r, -kHalfWheelbase, m.axleBack);

    m.leftFootIK = Part("LeftFootIK", r, m.leftFootPoint->transform().position());
    m.rightFootIK = Part("RightFootIK", r, m.rightFootPoint->transform().position());
    root->AddComponent<fw::BlobShadow>();  // the rider's shadow at the quality without a shadow map
    return m;
}

void AddRiderParameters(fw::Animator& animator) {
    animator.AddParameter("speed", fw::AnimatorParameterType::Float);
    animator.AddParameter("right", fw::AnimatorParameterType::Float);
    animator.AddParameter("grounded", fw::AnimatorParameterType::Bool);
    animator.SetBool("grounded", true);
}

BikeModel BuildBikeModel(GameObject* root, const BikeLook& look) {
    BikeModel model = BuildBikeParts(root, look);
    look::Dress(root, look);
    return model;
}

BikeModel BuildBikeModel(GameObject* root, const BikeColours& colours) {
    return BuildBikeModel(root, ClassicLook(colours));
}

}  // namespace content
