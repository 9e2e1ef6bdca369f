#include "content/world/BallAndGoal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/world/GroundGrid.h"
#include "content/world/MeshKit.h"
#include "content/world/WorldMaterials.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "riders/SoccerBall.h"

namespace world {
namespace {

using fw::GameObject;

// The ball's feel against an 80 kg bicycle: it is knocked on ahead a little faster than the
// bicycle rode into it and rolls out over a few lengths of grass, neither a stone nor a balloon.
constexpr float kBallDrag = 0.3f;          // of its speed lost per second, rolling on grass
constexpr float kBallAngularDrag = 0.3f;   // likewise of its spin
constexpr float kBallFriction = 0.7f;      // grips the ground so it rolls rather than slides
constexpr float kBallMaxSpin = 60.0f;      // rad/s: rolls freely up to 45 m/s at 0.75 m
constexpr float kPost = 0.14f;             // m, square section of the posts and the bar
constexpr float kNetMesh = 0.3f;           // m between the net's strings
constexpr float kNetString = 0.025f;       // m, thickness of a string
constexpr float kNetSolid = 0.1f;          // m, thickness of the net's colliders

/// A sphere of black and white patches: an icosahedron divided thrice, each face dark when it
/// lies near one of the twelve corners, so the dark patches sit where the classic ball has them.
std::shared_ptr<fw::Mesh> BallMesh(float radius) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vec3> corners = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                 {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& c : corners) c = glm::normalize(c);
    using Face = std::array<Vec3, 3>;
    std::vector<Face> faces;
    const int ico[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                            {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                            {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto& f : ico) faces.push_back({corners[f[0]], corners[f[1]], corners[f[2]]});
    for (int level = 0; level < 3; ++level) {
        std::vector<Face> finer;
        for (const Face& f : faces) {
            const Vec3 ab = glm::normalize(f[0] + f[1]), bc = glm::normalize(f[1] + f[2]), ca = glm::normalize(f[2] + f[0]);
            finer.push_back({f[0], ab, ca});
            finer.push_back({ab, f[1], bc});
            finer.push_back({ca, bc, f[2]});
            finer.push_back({ab, bc, ca});
        }
        faces = std::move(finer);
    }
    auto mesh = std::make_shared<fw::Mesh>("Ball");
    const float patch = std::cos(21.0f * fw::mathf::kDeg2Rad);  // a pentagon's reach from its corner
    for (const Face& f : faces) {
        const Vec3 mid = glm::normalize(f[0] + f[1] + f[2]);
        float nearest = -1.0f;
        for (const Vec3& c : corners) nearest = std::max(nearest, glm::dot(mid, c));
        const Color colour = nearest > patch ? Color::Rgb(38, 38, 44) : Color::Rgb(245, 245, 240);
        AddTriangle(*mesh, f[0] * radius, f[1] * radius, f[2] * radius, colour);
    }
    return mesh;
}

/// A static box collider on a child of `goal`, centred at `at` in the goal's frame.
void Solid(GameObject* goal, const char* name, Vec3 at, Vec3 size, Vec3 eulerDegrees = Vec3(0.0f)) {
    GameObject* g = GameObject::Create(name, &goal->transform());
    g->transform().SetLocalPosition(at);
    g->transform().SetLocalEulerAngles(eulerDegrees);
    g->AddComponent<fw::BoxCollider>()->size = size;
}

/// Strings across a rectangle of the net: `origin` one corner, `u` and `v` its two sides.
void AddNetPanel(fw::Mesh& mesh, const glm::mat4& m, Vec3 origin, Vec3 u, Vec3 v, Color colour) {
    const Vec3 across = glm::normalize(glm::cross(u, v)) * kNetString;
    auto string = [&](Vec3 a, Vec3 b) {
        // A thin ribbon seen from both sides, and turned a quarter so it shows edge-on too.
        const Vec3 side = glm::normalize(glm::cross(b - a, across)) * kNetString;
        const Vec3 pa = Vec3(m * glm::vec4(a, 1)), pb = Vec3(m * glm::vec4(b, 1));
        const Vec3 s = Vec3(m * glm::vec4(side, 0)), n = Vec3(m * glm::vec4(across, 0));
        AddQuad(mesh, pa - s, pb - s, pb + s, pa + s, colour);
        AddQuad(mesh, pa + s, pb + s, pb - s, pa - s, colour);
        AddQuad(mesh, pa - n, pb - n, pb + n, pa + n, colour);
        AddQuad(mesh, pa + n, pb + n, pb - n, pa - n, colour);
    };
    const int nu = std::max(1, static_cast<int>(std::round(glm::length(u) / kNetMesh)));
    const int nv = std::max(1, static_cast<int>(std::round(glm::length(v) / kNetMesh)));
    for (int i = 0; i <= nu; ++i) string(origin + u * (float(i) / nu), origin + u * (float(i) / nu) + v);
    for (int j = 0; j <= nv; ++j) string(origin + v * (float(j) / nv), origin + v * (float(j) / nv) + u);
}

void BuildGoal(GameObject* goal, const GoalPiece& p, const Look& look, MeshBatch& batch) {
    const float w = 0.5f * p.width, h = p.height, d = p.depth;
    const float backHeight = 0.8f * h;  // the net slopes down from the bar to its back frame
    // The frame: two posts and the bar at the goal line, a lower frame at the back.
    Solid(goal, "PostLeft", {-w - 0.5f * kPost, 0.5f * h, 0}, {kPost, h, kPost});
    Solid(goal, "PostRight", {w + 0.5f * kPost, 0.5f * h, 0}, {kPost, h, kPost});
    Solid(goal, "Bar", {0, h + 0.5f * kPost, 0}, {2.0f * w + 2.0f * kPost, kPost, kPost});
    // The net holds the ball in: back, sides and roof.
    Solid(goal, "NetBack", {0, 0.5f * backHeight, -d - 0.5f * kNetSolid}, {2.0f * w + 2.0f * kPost, backHeight, kNetSolid});
    for (float side : {-1.0f, 1.0f})
        Solid(goal, side < 0 ? "NetLeft" : "NetRight", {side * (w + 0.5f * kNetSolid), 0.5f * h, -0.5f * d},
              {kNetSolid, h, d});
    const float slope = std::atan2(h - backHeight, d) * fw::mathf::kRad2Deg;
    Solid(goal, "NetTop", {0, 0.5f * (h + backHeight), -0.5f * d}, {2.0f * w, kNetSolid, std::hypot(d, h - backHeight)},
          {-slope, 0, 0});

    // The ball scores once it is wholly over the line: the volume starts a ball's width behind it.
    GameObject* volume = GameObject::Create("GoalPost", &goal->transform());
    volume->SetTag("GoalPost");
    const float front = 0.2f, back = d - 0.05f;
    volume->transform().SetLocalPosition({0, 0.5f * (h - 0.1f), -0.5f * (front + back)});
    auto* box = volume->AddComponent<fw::BoxCollider>();
    box->size = {2.0f * w - 0.2f, h - 0.1f, back - front};
    box->isTrigger = true;

    const glm::mat4 m = goal->transform().localToWorldMatrix();
    fw::Mesh& mesh = batch.Target(PropMaterial(), true);
    const Color white = Color::Rgb(250, 250, 250), net = Color::Rgb(235, 238, 240), frame = Shade(look.rock, 0.8f);
    auto box3 = [&](Vec3 at, Vec3 size, Color c) { AddBox(mesh, glm::translate(m, at), size, c); };
    box3({-w - 0.5f * kPost, 0.5f * h, 0}, {kPost, h, kPost}, white);
    box3({w + 0.5f * kPost, 0.5f * h, 0}, {kPost, h, kPost}, white);
    box3({0, h + 0.5f * kPost, 0}, {2.0f * w + 2.0f * kPost, kPost, kPost}, white);
    // The back frame, thinner and grey, on the ground and up the back corners.
    const float bar = 0.6f * kPost;
    box3({0, 0.5f * bar, -d}, {2.0f * w, bar, bar}, frame);
    for (float side : {-1.0f, 1.0f}) {
        box3({side * w, 0.5f * backHeight, -d}, {bar, backHeight, bar}, frame);
        box3({side * w, 0.5f * bar, -0.5f * d}, {bar, bar, d}, frame);
    }
    box3({0, backHeight, -d}, {2.0f * w, bar, bar}, frame);
    AddNetPanel(mesh, m, {-w, 0, -d}, {2.0f * w, 0, 0}, {0, backHeight, 0}, net);                  // back
    AddNetPanel(mesh, m, {-w, h, 0}, {2.0f * w, 0, 0}, {0, backHeight - h, -d}, net);             // roof
    for (float side : {-1.0f, 1.0f})
        AddNetPanel(mesh, m, {side * w, 0, 0}, {0, 0, -d}, {0, h, 0}, net);                        // sides
    // The goal line and the six-yard box, painted on the grass.
    const Color paint = Color::Rgb(248, 248, 244);
    auto line = [&](Vec3 a, Vec3 b) {
        const Vec3 dir = glm::normalize(b - a), side = glm::cross(Vec3(0, 1, 0), dir) * 0.06f;
        const Vec3 lift(0, 0.03f, 0);
        auto at = [&](Vec3 q) { return Vec3(m * glm::vec4(q + lift, 1)); };
        AddQuad(mesh, at(a + side), at(b + side), at(b - side), at(a - side), paint);
    };
    const float box6 = std::max(2.0f, 0.75f * p.width);
    line({-w - box6, 0, 0}, {w + box6, 0, 0});
    line({-w - 0.5f * box6, 0, 0}, {-w - 0.5f * box6, 0, box6});
    line({w + 0.5f * box6, 0, 0}, {w + 0.5f * box6, 0, box6});
    line({-w - 0.5f * box6, 0, box6}, {w + 0.5f * box6, 0, box6});
}

}  // namespace

void BuildBalls(GameObject* parent, const LevelData& level, const GroundGrid& ground) {
    std::map<float, std::shared_ptr<fw::Mesh>> meshes;
    for (size_t i = 0; i < level.balls.size(); ++i) {
        const BallPiece& b = level.balls[i];
        GameObject* g = GameObject::Create(b.id.empty() ? "Ball" + std::to_string(i) : b.id, &parent->transform());
        const float foot = std::max(b.position.y, ground.HeightAt(b.position.x, b.position.z));
        g->transform().SetPosition({b.position.x, foot + b.radius + 0.02f, b.position.z});
        auto* body = g->AddComponent<fw::Rigidbody>();
        body->mass = b.mass;
        body->drag = kBallDrag;
        body->angularDrag = kBallAngularDrag;
        body->maxAngularVelocity = kBallMaxSpin;
        auto* sphere = g->AddComponent<fw::SphereCollider>();
        sphere->radius = b.radius;
        sphere->bounciness = b.bounciness;
        sphere->friction = kBallFriction;
        g->AddComponent<SoccerBall>();
        auto& mesh = meshes[b.radius];
        if (!mesh) {
            mesh = BallMesh(b.radius);
            mesh->releaseAfterUpload = true;
        }
        g->AddComponent<fw::MeshFilter>()->mesh = mesh;
        g->AddComponent<fw::MeshRenderer>()->material = PropMaterial();
    }
}

void BuildGoals(GameObject* parent, const LevelData& level, const GroundGrid& ground, MeshBatch& batch) {
    for (size_t i = 0; i < level.goals.size(); ++i) {
        const GoalPiece& p = level.goals[i];
        GameObject* g = GameObject::Create(p.id.empty() ? "Goal" + std::to_string(i) : p.id, &parent->transform());
        Vec3 at = p.pose.position;
        at.y = std::max(at.y, ground.HeightAt(at.x, at.z));
        g->transform().SetPosition(at);
        g->transform().SetEulerAngles(p.pose.rotation);
        BuildGoal(g, p, level.look, batch);
    }
}

}  // namespace world
