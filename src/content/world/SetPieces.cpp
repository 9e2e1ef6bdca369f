/*
 * Builds the moving pieces of a level: balloons that follow waypoints, rings of coins and large
 * turning ornaments. BuildSetPieces names each entry and passes it to the builder for its type,
 * which makes the objects, has a mesh function shape the look, and attaches the component that
 * moves it. The meshes go on objects of their own through Drawn instead of into a batch, because
 * merged geometry could not move separately. What must stay still, such as waypoints and the solid
 * inside a rotator, is placed beside the moving object and not under it.
 */
#include "content/world/SetPieces.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "content/world/GroundGrid.h"
#include "content/world/Landmarks.h"
#include "content/world/MeshKit.h"
#include "content/world/WorldMaterials.h"
#include "content/world/WorldMotions.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "riders/Balloons.h"
#include "riders/CoinsRotator.h"
#include "riders/Rotator.h"

namespace world {
namespace {

using fw::Color;
using fw::GameObject;
using fw::Vec3;

constexpr float kPi = 3.14159265f;
// Callers index this with % 6, so the number of colours and that divisor have to change together.
const Color kFestive[] = {Color::Rgb(240, 70, 80), Color::Rgb(255, 200, 50), Color::Rgb(70, 160, 240),
                          Color::Rgb(120, 210, 90), Color::Rgb(200, 100, 220), Color::Rgb(255, 140, 60)};

glm::mat4 Move(const glm::mat4& m, Vec3 p) { return glm::translate(m, p); }

// The new object gets no pose of its own and so sits at its parent's. The flag is set before the
// move, since `mesh` is null afterwards. A draw distance of 0 means no limit.
GameObject* Drawn(const std::string& name, GameObject* parent, std::shared_ptr<fw::Mesh> mesh, float drawDistance) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    mesh->releaseAfterUpload = true;
    g->AddComponent<fw::MeshFilter>()->mesh = std::move(mesh);
    auto* r = g->AddComponent<fw::MeshRenderer>();
    r->material = PropMaterial();
    r->drawDistance = drawDistance;
    return g;
}

// A thin box from a to b.
void AddStick(fw::Mesh& m, Vec3 a, Vec3 b, float thickness, Color c) {
    const Vec3 d = b - a;
    const float len = glm::length(d);
    // Two ends in the same place give no direction, and dividing by len would spread NaN through
    // the matrix.
    if (len < 1e-4f) return;
    const Vec3 y = d / len;
    // The helper axis must not run along the stick, or the cross product below would shrink to
    // nothing. A stick close to z takes x instead.
    const Vec3 side = std::abs(y.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    const Vec3 x = glm::normalize(glm::cross(y, side)), z = glm::cross(x, y);
    // The columns are the stick's own axes, with y along its length, and the origin is halfway
    // because AddBox centres its box. x, y, z are right-handed, so the faces keep pointing out.
    const glm::mat4 at(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(a + 0.5f * d, 1));
    AddBox(m, at, {thickness, len, thickness}, c, true);
}

/// A big bunch of party balloons, the knot at the origin and the strings trailing down from it.
std::shared_ptr<fw::Mesh> BalloonBunch(float scale) {
    auto m = std::make_shared<fw::Mesh>("BalloonBunch");
    // The origin lies among the balloons; the strings meet 3 * scale below it.
    const Vec3 knot(0, -3.0f * scale, 0);
    for (int i = 0; i < 9; ++i) {
        // Balloons 0 to 6 form a ring in sevenths of a turn; 7 and 8 sit closer in and 1.3 higher
        // to fill the top.
        const float a = 2.0f * kPi * i / 7.0f, ring = i < 7 ? 1.3f : 0.4f;
        const Vec3 c = Vec3(ring * std::cos(a), (i < 7 ? 0.0f : 1.3f) + 0.35f * std::sin(3.0f * a), ring * std::sin(a)) * scale;
        AddLump(*m, Move(glm::mat4(1.0f), c), Vec3(0.75f, 0.9f, 0.75f) * scale, 0.04f, static_cast<unsigned>(i),
                kFestive[i % 6], true);
        AddStick(*m, knot, c - Vec3(0, 0.85f * scale, 0), 0.04f * scale, Color::Rgb(245, 245, 245));
    }
    // A tail of ribbon under the knot.
    AddStick(*m, knot, knot - Vec3(0.2f, 1.5f, 0) * scale, 0.05f * scale, Color::Rgb(255, 214, 64));
    return m;
}

/// A double-sided sign on a pole: stripes of the accent and gold, with a star on top.
std::shared_ptr<fw::Mesh> SignMesh(float scale, const Look& look) {
    auto m = std::make_shared<fw::Mesh>("TurningSign");
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), Vec3(scale));
    AddFrustum(*m, s, 0.5f, 0.4f, 0.4f, 8, Shade(look.rock, 0.8f));
    AddFrustum(*m, s, 0.14f, 0.12f, 5.2f, 8, Color::Rgb(235, 235, 240));
    for (int r = 0; r < 3; ++r)
        AddBox(*m, Move(s, {0, 4.0f + 0.6f * r, 0}), {4.6f, 0.6f, 0.25f}, r % 2 ? Color::Rgb(255, 214, 64) : look.accent, r == 0);
    // A thinner board, 0.15 deep against 0.25, that reaches past the three panels by 0.15 at the
    // sides and 0.1 above and below. Only this white edge of it shows.
    AddBox(*m, Move(s, {0, 4.6f, 0}), {4.9f, 2.0f, 0.15f}, Color::Rgb(250, 250, 250));
    AddLump(*m, Move(s, {0, 5.9f, 0}), Vec3(0.45f), 0.0f, 3u, Color::Rgb(255, 214, 64));
    return m;
}

/// A carousel: a round deck, a striped canopy on a centre post and riding seats on poles.
std::shared_ptr<fw::Mesh> CarouselMesh(float scale, const Look& look) {
    auto m = std::make_shared<fw::Mesh>("Carousel");
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), Vec3(scale));
    const float r = 4.0f;
    AddFrustum(*m, s, r, r, 0.5f, 16, Shade(look.wood, 0.9f));
    AddFrustum(*m, Move(s, {0, 0.5f, 0}), 0.6f, 0.5f, 3.2f, 10, Color::Rgb(255, 214, 64));
    AddFrustum(*m, Move(s, {0, 3.6f, 0}), r + 0.4f, r + 0.4f, 0.5f, 16, look.accent);
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * kPi * i / 8.0f;
        const Vec3 at(0.75f * r * std::cos(a), 0, 0.75f * r * std::sin(a));
        AddFrustum(*m, Move(s, at + Vec3(0, 0.5f, 0)), 0.07f, 0.07f, 3.1f, 6, Color::Rgb(240, 240, 245), false);
        // A seat at a height of its own, as if caught mid-bob.
        const glm::mat4 seat = glm::rotate(Move(s, at + Vec3(0, 1.3f + 0.35f * (i % 3), 0)), -a, Vec3(0, 1, 0));
        AddBox(*m, seat, {0.4f, 0.55f, 1.2f}, kFestive[i % 6], true);
        AddBox(*m, Move(seat, {0, 0.45f, 0.5f}), {0.3f, 0.5f, 0.3f}, Shade(kFestive[i % 6], 0.85f), true);
    }
    // The canopy's cone in alternating panels, a pennant ball on its tip.
    for (int i = 0; i < 2; ++i)
        AddFrustum(*m, Move(s, {0, 4.1f + 0.9f * i, 0}), (r + 0.4f) * (1.0f - 0.5f * i), (r + 0.4f) * (0.5f - 0.5f * i),
                   0.9f, 16, i ? Color::Rgb(250, 250, 250) : Color::Rgb(255, 214, 64));
    AddLump(*m, Move(s, {0, 6.1f, 0}), Vec3(0.35f), 0.0f, 5u, look.accent);
    return m;
}

/// A maypole: a tall white pole with a crown and ribbons sloping out to the ground.
std::shared_ptr<fw::Mesh> MaypoleMesh(float scale, const Look& look) {
    auto m = std::make_shared<fw::Mesh>("Maypole");
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), Vec3(scale));
    AddFrustum(*m, s, 0.25f, 0.15f, 8.0f, 8, Color::Rgb(245, 245, 245));
    AddFrustum(*m, Move(s, {0, 7.6f, 0}), 0.9f, 0.9f, 0.35f, 12, Shade(look.foliage, 1.1f));
    for (int i = 0; i < 10; ++i) {
        const float a = 2.0f * kPi * i / 10.0f;
        // Ribbon ends are scaled here because AddStick takes plain points and no matrix.
        const Vec3 foot = Vec3(3.2f * std::cos(a), 0.6f, 3.2f * std::sin(a)) * scale;
        AddStick(*m, Vec3(0, 7.6f, 0) * scale, foot, 0.08f * scale, kFestive[i % 6]);
        AddLump(*m, Move(glm::mat4(1.0f), foot), Vec3(0.2f * scale), 0.0f, static_cast<unsigned>(i), kFestive[(i + 2) % 6]);
    }
    AddLump(*m, Move(s, {0, 8.2f, 0}), Vec3(0.4f), 0.0f, 9u, Color::Rgb(255, 214, 64));
    return m;
}

// m: the footprint of each rotator kind at scale 1, a solid that does not turn (the rider
// meets the post, the deck or the pole, never thin air).
Vec3 SolidOf(const std::string& kind) {
    if (kind == "carousel") return {6.0f, 3.0f, 6.0f};
    if (kind == "maypole") return {0.5f, 8.0f, 0.5f};
    // The sign's post, which also serves any other kind, just as BuildRotator falls back to
    // SignMesh. A new kind needs an entry in both places.
    return {0.6f, 4.0f, 0.6f};
}

std::string NameOf(const SetPiece& p, std::map<SetPieceType, int>& counts) {
    static const char* kNames[] = {"Balloons", "CoinSpinner", "Rotator"};
    // Counts pieces that have an id as well, so the number is the place among pieces of one type:
    // with an id on the second of three, the others are Rotator0 and Rotator2. kNames has to
    // follow the order of the enumerators.
    const int n = counts[p.type]++;
    return p.id.empty() ? kNames[static_cast<int>(p.type)] + std::to_string(n) : p.id;
}

void BuildBalloons(GameObject* parent, const SetPiece& p, const std::string& name) {
    // The waypoints stand apart from the balloons: children of the balloons would fly with them.
    GameObject* waypoints = GameObject::Create(name + "Waypoints", &parent->transform());
    for (size_t i = 0; i < p.points.size(); ++i)
        GameObject::Create("Waypoint" + std::to_string(i), &waypoints->transform())->transform().SetPosition(p.points[i]);
    GameObject* balloons = GameObject::Create(name, &parent->transform());
    balloons->transform().SetPosition(p.pose.position);
    // Sway is attached to the child and Balloons to its parent, so swinging and travelling belong
    // to separate objects. The bunch is drawn at any distance.
    Drawn("Bunch", balloons, BalloonBunch(p.scale), 0.0f)->AddComponent<Sway>()->degrees = 25.0f;
    auto* b = balloons->AddComponent<Balloons>();
    b->waypoints = &waypoints->transform();
    // The fraction is dropped: 2.7 becomes 2.
    b->speed = static_cast<int>(p.speed);
}

void BuildCoinSpinner(GameObject* parent, const SetPiece& p, const std::string& name, const Look& look) {
    GameObject* spinner = GameObject::Create(name, &parent->transform());
    // One mesh serves all coins of the spinner. A radius of 1 at scale 1 gives 0.75, while a
    // radius of 4 would give 3 and is held at 2. The trigger below uses p.radius without the
    // scale.
    const auto mesh = CoinMesh(std::clamp(p.radius * 0.75f * p.scale, 0.2f, 2.0f));
    const float reach = std::min(90.0f, SmallThingsDistance(look.fogDistance));
    for (size_t i = 0; i < p.points.size(); ++i) {
        // The same pickup as a level's "Coin" volume; the spinner turns it in place of a Spin.
        GameObject* coin = GameObject::Create("Coin" + std::to_string(i), &spinner->transform());
        coin->SetTag("Coin");
        coin->transform().SetPosition(p.points[i]);
        auto* sphere = coin->AddComponent<fw::SphereCollider>();
        sphere->radius = p.radius;
        sphere->isTrigger = true;
        Drawn("Coin", coin, mesh, reach);
    }
    spinner->AddComponent<CoinsRotator>();
}

void BuildRotator(GameObject* parent, const SetPiece& p, const std::string& name, const Look& look, const GroundGrid& ground) {
    Vec3 at = p.pose.position;
    // Lifted to the ground if the file puts it lower; a piece placed higher keeps its height.
    at.y = std::max(at.y, ground.HeightAt(at.x, at.z));
    GameObject* g = GameObject::Create(name, &parent->transform());
    g->transform().SetPosition(at);
    // Only the turn about y is kept, so the piece stands upright whatever tilt the file gives.
    g->transform().SetEulerAngles({0.0f, p.pose.rotation.y, 0.0f});
    const auto mesh = p.kind == "carousel" ? CarouselMesh(p.scale, look)
                      : p.kind == "maypole" ? MaypoleMesh(p.scale, look)
                                            : SignMesh(p.scale, look);
    Drawn("Look", g, mesh, TreesDistance(look.fogDistance));
    auto* r = g->AddComponent<Rotator>();
    r->curve = fw::anim::AnimationCurve(p.curve);
    r->speed = p.speed;
    // A sibling of the turning object, so its box does not sweep round with it.
    GameObject* solid = GameObject::Create(name + "Solid", &parent->transform());
    const Vec3 size = SolidOf(p.kind) * p.scale;
    // Raised by half its height to stand on `at`: a maypole at scale 2 is 16 high, so its centre
    // is 8 up.
    solid->transform().SetPosition(at + Vec3(0, 0.5f * size.y, 0));
    solid->AddComponent<fw::BoxCollider>()->size = size;
}

}  // namespace

void BuildSetPieces(GameObject* parent, const LevelData& level, const GroundGrid& ground) {
    // Local to the call, so the numbers in the names start from 0 for each level built.
    std::map<SetPieceType, int> counts;
    for (const SetPiece& p : level.setPieces) {
        const std::string name = NameOf(p, counts);
        switch (p.type) {
            case SetPieceType::balloons: BuildBalloons(parent, p, name); break;
            case SetPieceType::coinSpinner: BuildCoinSpinner(parent, p, name, level.look); break;
            case SetPieceType::rotator: BuildRotator(parent, p, name, level.look, ground); break;
        }
    }
}

}  // namespace world
