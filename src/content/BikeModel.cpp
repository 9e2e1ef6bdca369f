#include "content/BikeModel.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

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

/// A seated rider: no joints yet, just the parts where they sit on the bicycle.
GameObject* Rider(Transform* frame) {
    GameObject* rider = Part("BikerMan", frame, {0.0f, 0.95f, -0.2f});
    Transform* t = &rider->transform();
    GameObject* torso = Part("Torso", t, {0.0f, 0.25f, 0.15f});
    torso->transform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});
    Part("Head", &torso->transform(), {0.0f, 0.42f, 0.05f});
    for (float side : {-1.0f, 1.0f}) {
        Part(side < 0 ? "LeftUpperArm" : "RightUpperArm", &torso->transform(), {0.18f * side, 0.3f, 0.0f});
        Part(side < 0 ? "LeftHand" : "RightHand", t, {0.25f * side, 0.25f, 0.62f});
        Part(side < 0 ? "LeftThigh" : "RightThigh", t, {0.1f * side, 0.0f, 0.0f});
    }
    return rider;
}

}  // namespace

// The look: every part is vertex-coloured and shares one lit material.
namespace look {

using fw::Color;
using fw::Mesh;
namespace mesh = fw::meshes;

namespace {

const Color kDark = Color::Rgb(34, 34, 38);       // tyres, seat, shoes
const Color kMetal = Color::Rgb(196, 200, 208);   // rims, spokes, bars
const Color kPants = Color::Rgb(40, 52, 84);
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

/// Tyre, rim, hub and 20 spokes laced from alternate hub flanges: the same for every wheel of
/// every bicycle, so one mesh while any is about.
std::shared_ptr<Mesh> Wheel() {
    static std::weak_ptr<Mesh> shared;
    if (auto m = shared.lock()) return m;
    auto m = std::make_shared<Mesh>("BikeWheel");
    shared = m;
    m->Append(*mesh::Torus(kWheelRadius - 0.035f, 0.035f, 40, 10, kDark), AlongX({0, 0, 0}));
    m->Append(*mesh::Torus(kWheelRadius - 0.075f, 0.013f, 32, 6, kMetal), AlongX({0, 0, 0}));
    m->Append(*mesh::Cylinder(0.028f, 0.11f, 12, kMetal), AlongX({0, 0, 0}));
    const int spokes = 20;
    for (int i = 0; i < spokes; ++i) {
        float a = 6.2831853f * i / spokes;
        float side = (i % 2) ? 0.045f : -0.045f;
        Vec3 rim(0.0f, std::cos(a) * (kWheelRadius - 0.075f), std::sin(a) * (kWheelRadius - 0.075f));
        Vec3 hub(side, std::cos(a + 0.5f) * 0.025f, std::sin(a + 0.5f) * 0.025f);
        Tube(*m, {hub, rim}, 0.004f, kMetal, 4);
    }
    return m;
}

}  // namespace

void Dress(GameObject* root, const BikeColours& colours) {
    const Color paint = colours.frame;
    const Color jersey = colours.jersey;
    const Color accent = colours.accent;
    Transform* r = &root->transform();
    Transform* body = r->Find("MainBody");
    Transform* steer = r->Find("MainBody/BikeSteer");
    Transform* riderT = r->Find("MainBody/BikerMan");
    auto local = [](Transform* t, Vec3 world) { return t->InverseTransformPoint(world); };

    // Frame, in the main body's frame (it carries the lean).
    const Vec3 headTop = steer->TransformPoint({0.0f, 0.16f, 0.0f});
    const Vec3 headBottom = steer->TransformPoint({0.0f, -0.08f, 0.0f});
    const Vec3 bb = r->Find("MainBody/Crank")->position();
    const Vec3 seat(0.0f, 0.74f, -0.21f);
    const Vec3 rear(0.0f, kWheelRadius, -kHalfWheelbase);
    auto frame = std::make_shared<Mesh>("BikeFrame");
    Tube(*frame, {local(body, headBottom), local(body, headTop)}, 0.024f, paint);
    Tube(*frame, {local(body, headTop + Vec3(0, -0.03f, 0)), local(body, seat)}, 0.02f, paint);
    Tube(*frame, {local(body, headBottom), local(body, bb)}, 0.024f, paint);
    Tube(*frame, {local(body, bb), local(body, seat + Vec3(0, 0.04f, -0.01f))}, 0.02f, paint);
    for (float side : {-0.055f, 0.055f}) {
        Tube(*frame, {local(body, bb + Vec3(side * 0.5f, 0, 0)), local(body, rear + Vec3(side, 0, 0))}, 0.013f, paint);
        Tube(*frame, {local(body, seat + Vec3(side * 0.3f, 0, 0)), local(body, rear + Vec3(side, 0.01f, 0))}, 0.011f, paint);
    }
    // Seat post and a slim BMX seat.
    Tube(*frame, {local(body, seat), local(body, seat + Vec3(0, 0.13f, -0.04f))}, 0.012f, kMetal);
    frame->Append(*mesh::Box({0.11f, 0.05f, 0.25f}, kDark),
                  glm::rotate(At(local(body, seat + Vec3(0, 0.16f, -0.02f))), glm::radians(-8.0f), Vec3(1, 0, 0)));
    Child("FrameLook", body, frame);

    // Fork, stem and tall riser bars turn with the steer; the grips sit where the hands are.
    const Vec3 axle = local(steer, r->Find("AxleFront")->position());
    auto fork = std::make_shared<Mesh>("BikeFork");
    Tube(*fork, {{0, -0.1f, 0}, {0, 0.22f, 0}}, 0.014f, kMetal);
    Tube(*fork, {{-0.06f, -0.1f, 0.0f}, {0.06f, -0.1f, 0.0f}}, 0.018f, paint);
    for (float side : {-0.055f, 0.055f}) Tube(*fork, {{side, -0.1f, 0}, axle + Vec3(side, 0, 0)}, 0.014f, paint);
    Vec3 grip[2];
    int k = 0;
    for (const char* hand : {"LeftHand", "RightHand"}) grip[k++] = local(steer, riderT->Find(hand)->position());
    Vec3 clamp(0.0f, 0.24f, 0.02f);
    Tube(*fork, {{0, 0.2f, 0}, clamp}, 0.018f, kDark);
    Vec3 lowL(-0.09f, clamp.y + 0.01f, clamp.z), lowR(0.09f, clamp.y + 0.01f, clamp.z);
    Vec3 topL(grip[0].x * 0.7f, grip[0].y, grip[0].z), topR(grip[1].x * 0.7f, grip[1].y, grip[1].z);
    Tube(*fork, {grip[0] + Vec3(-0.05f, 0, 0), topL, lowL, lowR, topR, grip[1] + Vec3(0.05f, 0, 0)}, 0.011f, kMetal);
    Tube(*fork, {(lowL + topL) * 0.5f, (lowR + topR) * 0.5f}, 0.009f, kMetal);
    for (int i = 0; i < 2; ++i) {
        float out = i == 0 ? -1.0f : 1.0f;
        Tube(*fork, {grip[i] - Vec3(out * 0.06f, 0, 0), grip[i] + Vec3(out * 0.06f, 0, 0)}, 0.017f, kDark);
    }
    // A race number plate on the bars: the first thing that says BMX.
    fork->Append(*mesh::Box({0.22f, 0.17f, 0.012f}, accent), At(clamp + Vec3(0.0f, 0.07f, 0.07f)));
    fork->Append(*mesh::Box({0.23f, 0.02f, 0.014f}, paint), At(clamp + Vec3(0.0f, 0.155f, 0.07f)));
    Child("ForkLook", steer, fork);

    Child("WheelLook", &r->Find("AxleFront/WheelFront")->transform(), Wheel());
    Child("WheelLook", &r->Find("AxleBack/WheelBack")->transform(), Wheel());
    // Rear hub sprocket and the chain, on the frame (they do not turn with the wheel).
    auto drive = std::make_shared<Mesh>("BikeDrive");
    drive->Append(*mesh::Torus(0.045f, 0.008f, 16, 5, kMetal), AlongX(local(body, rear + Vec3(0.07f, 0, 0))));
    for (float dy : {-1.0f, 1.0f})
        Tube(*drive, {local(body, bb + Vec3(0.07f, dy * 0.095f, 0)), local(body, rear + Vec3(0.07f, dy * 0.045f, 0))},
             0.005f, kDark, 4);
    Child("DriveLook", body, drive);

    // Crank: spindle, chainring, two arms; a platform pedal on each pedal.
    Transform* crank = r->Find("MainBody/Crank");
    auto arms = std::make_shared<Mesh>("BikeCrank");
    arms->Append(*mesh::Cylinder(0.02f, 0.16f, 10, kMetal), AlongX({0, 0, 0}));
    arms->Append(*mesh::Torus(0.095f, 0.01f, 24, 5, kMetal), AlongX({0.07f, 0, 0}));
    for (const char* pedal : {"LeftPedal", "RightPedal"}) {
        Vec3 p = crank->Find(pedal)->localPosition();
        Tube(*arms, {{p.x * 0.6f, 0, 0}, {p.x * 0.8f, p.y, p.z}}, 0.014f, kDark, 8);
        auto plate = mesh::Box({0.1f, 0.022f, 0.1f}, kDark);
        Child("PedalLook", crank->Find(pedal), plate);
    }
    Child("CrankLook", crank, arms);

    // The rider, seated: jersey, helmet and sleeves in the jersey colour, dark trousers.
    Transform* torso = riderT->Find("Torso");
    auto chest = std::make_shared<Mesh>("RiderTorso");
    chest->Append(*mesh::Capsule(0.12f, 0.56f, 14, jersey),
                  glm::scale(At({0.0f, 0.06f, 0.0f}), Vec3(1.35f, 1.0f, 0.85f)));
    Child("TorsoLook", torso, chest);

    auto head = std::make_shared<Mesh>("RiderHead");
    head->Append(*mesh::Sphere(0.095f, 14, 10, kSkin), At({0.0f, -0.01f, 0.025f}));
    head->Append(*mesh::Sphere(0.125f, 16, 10, jersey), glm::scale(At({0.0f, 0.035f, -0.02f}), Vec3(1.0f, 0.92f, 1.1f)));
    head->Append(*mesh::Box({0.2f, 0.018f, 0.09f}, jersey),
                 glm::rotate(At({0.0f, 0.085f, 0.13f}), glm::radians(12.0f), Vec3(1, 0, 0)));
    Child("HeadLook", torso->Find("Head"), head);

    auto limbs = std::make_shared<Mesh>("RiderLimbs");
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        Vec3 shoulder = local(riderT, torso->Find(i == 0 ? "LeftUpperArm" : "RightUpperArm")->position());
        Vec3 hand = riderT->Find(i == 0 ? "LeftHand" : "RightHand")->localPosition();
        Vec3 elbow = (shoulder + hand) * 0.5f + Vec3(side * 0.07f, -0.06f, -0.02f);
        Tube(*limbs, {shoulder, elbow, hand}, 0.045f, jersey);
        limbs->Append(*mesh::Sphere(0.048f, 10, 6, jersey), At(elbow));
        Vec3 hip = riderT->Find(i == 0 ? "LeftThigh" : "RightThigh")->localPosition();
        Vec3 foot = local(riderT, r->Find(i == 0 ? "MainBody/Crank/LeftPedal/LeftFootPoint"
                                                 : "MainBody/Crank/RightPedal/RightFootPoint")->position());
        foot.x = side * 0.13f;
        Vec3 knee = (hip + foot) * 0.5f + Vec3(side * 0.03f, 0.16f, 0.2f);
        Tube(*limbs, {hip + Vec3(0, 0.02f, 0), knee, foot + Vec3(0, 0.06f, 0)}, 0.062f, kPants);
        limbs->Append(*mesh::Box({0.09f, 0.07f, 0.22f}, kDark), At(foot + Vec3(0, 0.04f, 0.04f)));
    }
    limbs->Append(*mesh::Capsule(0.13f, 0.3f, 14, kPants), glm::rotate(At({0, 0.02f, 0.02f}), glm::radians(90.0f), Vec3(0, 0, 1)));
    Child("LimbsLook", riderT, limbs);
    for (const char* hand : {"LeftHand", "RightHand"})
        Child("GloveLook", riderT->Find(hand), mesh::Sphere(0.05f, 10, 8, accent));
}

}  // namespace look

BikeModel BuildBikeParts(GameObject* root) {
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
    m.rider = Rider(f);

    m.wheelFront = Wheel("AxleFront", "WheelFront", r, kHalfWheelbase, m.axleFront);
    m.wheelBack = Wheel("AxleBack", "WheelBack", r, -kHalfWheelbase, m.axleBack);

    m.leftFootIK = Part("LeftFootIK", r, m.leftFootPoint->transform().position());
    m.rightFootIK = Part("RightFootIK", r, m.rightFootPoint->transform().position());
    return m;
}

BikeModel BuildBikeModel(GameObject* root, const BikeColours& colours) {
    BikeModel model = BuildBikeParts(root);
    look::Dress(root, colours);
    return model;
}

}  // namespace content
