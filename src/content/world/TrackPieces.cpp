#include "content/world/TrackPieces.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/world/Extrusion.h"
#include "content/world/GroundGrid.h"
#include "content/world/MeshKit.h"
#include "content/world/WorldMaterials.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/paths/Path.h"
#include "platform/physics/MeshCollider.h"

namespace world {
namespace {

using fw::Vec2;
using fw::Vec3;

constexpr float kDepth = 1.5f;       // m a piece's solid reaches below its foot
constexpr float kSink = 0.12f;       // m the ground lies under a road's low edge
constexpr float kBlend = 8.0f;       // m over which the ground eases back to its own shape
constexpr float kStep = 1.0f;        // m between a curve's sections where it bends
constexpr float kLongestStep = 6.0f; // m between sections on a straight
constexpr float kBackSlope = 0.75f;  // m out per m down on a raised edge's back (53 degrees)
constexpr float kPlank = 0.3f;       // m, width of a ramp's planks
constexpr float kMaxLipDeg = 55.0f;  // a half-pipe's walls stop short of vertical: still ridden up

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool IsCurve(TrackPieceType t) {
    return t == TrackPieceType::road || t == TrackPieceType::berm || t == TrackPieceType::pumpTrack;
}

/// A curve piece sampled every kStep: where each section stands, its banking, and the height
/// of the line itself (a pump track's rollers rise above it).
struct CurveSamples {
    std::vector<Vec3> line;       // on the curve
    std::vector<Vec3> forward;    // level, unit
    std::vector<float> banking;   // degrees, positive raises the left edge
    std::vector<float> lift;      // m above the line
};

/// `dense`: every kStep, for levelling the ground; else only where the shape needs a section.
CurveSamples SampleCurve(const TrackPiece& p, bool dense) {
    const fw::Path path(p.points, false);
    CurveSamples s;
    const float length = path.length();
    const int count = std::max(2, static_cast<int>(std::ceil(length / kStep)) + 1);
    // Banking given at the control points, eased between them by distance along the curve.
    std::vector<float> at(p.points.size());
    for (size_t i = 0; i < p.points.size(); ++i) at[i] = path.ClosestDistance(p.points[i]);
    at.front() = 0.0f;
    at.back() = length;
    // A berm raises the outside of its turn: which side that is follows the curve.
    auto turnAt = [&](float d) {
        const Vec3 a = path.TangentAt(std::max(0.0f, d - 4.0f)), b = path.TangentAt(std::min(length, d + 4.0f));
        return glm::cross(a, b).y;  // above 0: turning towards +x, the right
    };
    float side = 1.0f;
    for (float d = 0.0f, strongest = 0.0f; d <= length; d += 2.0f)
        if (std::abs(turnAt(d)) > strongest) strongest = std::abs(turnAt(d)), side = turnAt(d) > 0 ? 1.0f : -1.0f;

    float keptHeading = 0.0f, keptBank = 0.0f, keptAt = 0.0f;
    for (int k = 0; k < count; ++k) {
        const float d = length * static_cast<float>(k) / static_cast<float>(count - 1);
        const bool ends = k == 0 || k == count - 1;
        size_t i = 0;
        while (i + 2 < at.size() && d > at[i + 1]) ++i;
        const float span = std::max(at[i + 1] - at[i], 1e-3f);
        float bank = p.banking.empty() ? 0.0f
                                       : p.banking[i] + (p.banking[i + 1] - p.banking[i]) * Smooth((d - at[i]) / span);
        if (p.type == TrackPieceType::berm) {
            const float turn = turnAt(d);
            if (std::abs(turn) > 0.02f) side = turn > 0 ? 1.0f : -1.0f;
            bank *= side;
        }
        float lift = 0.0f;
        if (p.type == TrackPieceType::pumpTrack) {
            // Rollers from crest to crest, easing in over the first half and out over the last.
            const float wave = 0.5f * (1.0f - std::cos(6.2831853f * d / p.rollerSpacing));
            const float easing = Smooth(std::min(d, length - d) / (0.5f * p.rollerSpacing));
            lift = p.rollerHeight * wave * easing;
        }
        // Keep a section only where the piece bends, banks or rolls since the last one kept, or
        // every few metres: a long straight road is drawn (and collided with) in few triangles.
        Vec3 f = path.TangentAt(d);
        const float heading = std::atan2(f.x, f.z), slope = f.y;
        const bool rolling = p.type == TrackPieceType::pumpTrack;
        if (!dense && !ends && !rolling && d - keptAt < kLongestStep && std::abs(bank - keptBank) < 1.5f &&
            std::abs(std::remainder(heading - keptHeading, 6.2831853f)) < 0.035f &&
            std::abs(slope - s.forward.back().y) < 0.02f)
            continue;
        keptHeading = heading, keptBank = bank, keptAt = d;
        s.line.push_back(path.PositionAt(d));
        s.forward.push_back(f);
        s.banking.push_back(bank);
        s.lift.push_back(lift);
    }
    for (Vec3& f : s.forward) {
        f.y = 0.0f;
        f = glm::length(f) > 1e-4f ? glm::normalize(f) : Vec3(0, 0, 1);
    }
    return s;
}

/// The section of a road banked by `bank` degrees, pivoting on its low edge so that edge stays
/// on the line: x across (right positive), y up, from the line.
std::vector<Vec2> RoadSection(float width, float bank) {
    const float a = std::abs(bank) * fw::mathf::kDeg2Rad;
    const float w = width * 0.5f;
    const float rise = width * std::sin(a);
    // Low edge on the right when the left is raised.
    const float s = bank >= 0.0f ? 1.0f : -1.0f;
    const Vec2 low(s * w, 0.0f), high(s * (w - width * std::cos(a)), rise);
    const Vec2 lowFoot(low.x + s * 0.3f, -kDepth), highFoot(high.x - s * (0.3f + kBackSlope * (rise + kDepth) * (rise > 0.05f)), -kDepth);
    return {low, high, highFoot, lowFoot};
}

fw::Color SurfaceColour(Surface surface, const Look& look) {
    switch (surface) {
        case Surface::asphalt: return look.road;
        case Surface::dirt: return look.dirt;
        case Surface::wood: return look.wood;
        case Surface::concrete: return look.rock;
        case Surface::grass: return look.grass;
    }
    return look.road;
}

void Solid(fw::GameObject* g, fw::TriangleMesh&& solid) {
    g->AddComponent<fw::MeshCollider>()->mesh = std::make_shared<fw::TriangleMesh>(std::move(solid));
}

void BuildCurve(fw::GameObject* g, const TrackPiece& p, const Look& look, fw::Mesh& mesh) {
    const CurveSamples c = SampleCurve(p, false);
    Sweep sweep;
    for (size_t k = 0; k < c.line.size(); ++k) {
        const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), c.forward[k]));
        sweep.frames.push_back({c.line[k] + Vec3(0, c.lift[k], 0), right, Vec3(0, 1, 0)});
        std::vector<Vec2> section = RoadSection(p.width, c.banking[k]);
        // The foot stays put as a roller lifts the top, so the solid reaches the ground throughout.
        for (size_t i = 2; i < section.size(); ++i) section[i].y -= c.lift[k];
        sweep.sections.push_back(section);
    }
    // The sides are banks of earth grown over, so a raised road or berm sits in the land.
    const fw::Color top = SurfaceColour(p.surface, look), bank = Shade(Mix(look.grass, look.dirt, 0.35f), 0.9f);
    sweep.colour = [&](size_t edge, size_t segment) {
        if (edge != 0) return bank;
        // A faint band every few metres, so speed and slope read on a plain surface.
        return (segment / 4) % 2 ? Shade(top, 0.95f) : top;
    };
    fw::TriangleMesh solid;
    Extrude(sweep, mesh, solid);
    // Asphalt gets painted edge lines a little inside each edge.
    if (p.surface == Surface::asphalt && p.width >= 3.0f) {
        const fw::Color paint = fw::Color::Rgb(236, 236, 226);
        for (float across : {0.1f, 0.9f})
            for (size_t k = 0; k + 1 < sweep.frames.size(); ++k) {
                auto at = [&](size_t f, float t) {
                    const std::vector<Vec2>& s = sweep.sections[f];
                    const Vec2 q = s[0] + (s[1] - s[0]) * t;
                    const Frame& fr = sweep.frames[f];
                    return fr.origin + fr.right * q.x + fr.up * (q.y + 0.02f);
                };
                const float t0 = across - 0.02f, t1 = across + 0.02f;
                Vec3 a = at(k, t0), b = at(k, t1), cc = at(k + 1, t1), d = at(k + 1, t0);
                if (glm::cross(b - a, cc - a).y < 0) std::swap(b, d);
                AddQuad(mesh, a, b, cc, d, paint);
            }
    }
    Solid(g, std::move(solid));
}

/// A straight sweep across a piece's width, in the piece's own frame (x across, z along its facing).
Sweep AcrossWidth(const glm::mat4& m, float width, std::vector<Vec2> section) {
    Sweep s;
    const Vec3 along = Vec3(m * glm::vec4(0, 0, 1, 0)), up = Vec3(m * glm::vec4(0, 1, 0, 0));
    for (float x : {-0.5f * width, 0.5f * width}) s.frames.push_back({Vec3(m * glm::vec4(x, 0, 0, 1)), along, up});
    s.sections = {section, section};
    return s;
}

glm::mat4 PoseMatrix(const Pose& pose) {
    return glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(fw::Euler(pose.rotation));
}

/// A ramp's or kicker's profile (along its facing, up): the riding face as planks from the foot
/// to the top, then the back and the buried foot.
void BuildRampLike(fw::GameObject* g, const TrackPiece& p, const Look& look, fw::Mesh& mesh) {
    std::vector<Vec2> face;
    if (p.type == TrackPieceType::ramp) {
        const int planks = std::max(1, static_cast<int>(std::round(std::hypot(p.length, p.height) / kPlank)));
        for (int i = 0; i <= planks; ++i) face.push_back(Vec2(p.length, p.height) * (static_cast<float>(i) / planks));
    } else {
        // An arc from level at the foot to the lip: a circle through both, tangent to the ground.
        const float lip = 2.0f * std::atan2(p.height, p.length);
        const float radius = p.length / std::sin(lip);
        const int planks = std::max(6, static_cast<int>(std::round(radius * lip / kPlank)));
        for (int i = 0; i <= planks; ++i) {
            const float a = lip * static_cast<float>(i) / planks;
            face.push_back({radius * std::sin(a), radius * (1.0f - std::cos(a))});
        }
    }
    std::vector<Vec2> section = face;
    section.push_back({p.length, -0.5f});
    section.push_back({-0.3f, -0.5f});
    const size_t planks = face.size() - 1;
    Sweep s = AcrossWidth(PoseMatrix(p.pose), p.width, section);
    const fw::Color wood = SurfaceColour(p.surface, look);
    s.colour = [&](size_t edge, size_t) {
        if (edge < planks) return edge % 2 ? Shade(wood, 0.86f) : wood;
        return Shade(wood, 0.62f);
    };
    fw::TriangleMesh solid;
    Extrude(s, mesh, solid);
    Solid(g, std::move(solid));
}

/// A half-pipe's section across it: a flat floor, a curved wall each side up to a deck, and
/// the decks' backs sloping down into the ground. It is swept along the pose's facing.
void BuildHalfPipe(fw::GameObject* g, const TrackPiece& p, const Look& look, fw::Mesh& mesh) {
    const float lip = kMaxLipDeg * fw::mathf::kDeg2Rad;
    const float radius = p.height / (1.0f - std::cos(lip));
    constexpr int kArc = 10;
    constexpr float kDeck = 1.8f;
    std::vector<Vec2> right;  // floor centre outwards, the right half
    right.push_back({0.0f, 0.0f});
    for (int i = 0; i <= kArc; ++i) {
        const float a = lip * static_cast<float>(i) / kArc;
        right.push_back({0.5f * p.width + radius * std::sin(a), radius * (1.0f - std::cos(a))});
    }
    const float deckEnd = right.back().x + kDeck;
    right.push_back({deckEnd, p.height});
    right.push_back({deckEnd + kBackSlope * (p.height + 0.5f), -0.5f});
    std::vector<Vec2> section;
    for (size_t i = right.size(); i-- > 1;) section.push_back(right[i]);
    for (size_t i = 1; i < right.size(); ++i) section.push_back({-right[i].x, right[i].y});
    // Closed along the buried bottom from the left foot back to the right one.
    Sweep s;
    const glm::mat4 m = PoseMatrix(p.pose);
    const Vec3 across = Vec3(m * glm::vec4(1, 0, 0, 0)), up = Vec3(m * glm::vec4(0, 1, 0, 0));
    const int segments = std::max(1, static_cast<int>(std::round(p.length / 2.0f)));
    for (int k = 0; k <= segments; ++k)
        s.frames.push_back({Vec3(m * glm::vec4(0, 0, p.length * k / segments, 1)), across, up});
    s.sections.assign(s.frames.size(), section);
    const fw::Color surface = SurfaceColour(p.surface, look);
    const size_t n = section.size();
    s.colour = [=](size_t edge, size_t segment) {
        if (edge == n - 1) return Shade(surface, 0.6f);      // the buried bottom
        const bool back = edge == 0 || edge == n - 2;         // a deck's back
        if (back) return Shade(surface, 0.7f);
        return (edge + segment) % 2 ? Shade(surface, 0.9f) : surface;
    };
    fw::TriangleMesh solid;
    Extrude(s, mesh, solid);
    Solid(g, std::move(solid));
}

void BuildWall(fw::GameObject* g, const TrackPiece& p, const GroundGrid& ground, const Look& look, fw::Mesh& mesh) {
    const fw::Path path(p.points, false);
    const int count = p.points.size() == 2 ? 2 : std::max(2, static_cast<int>(std::ceil(path.length() / kStep)) + 1);
    Sweep s;
    const float t = 0.5f * p.thickness;
    for (int k = 0; k < count; ++k) {
        const float d = path.length() * static_cast<float>(k) / static_cast<float>(count - 1);
        Vec3 at = path.PositionAt(d), f = path.TangentAt(d);
        f.y = 0.0f;
        f = glm::length(f) > 1e-4f ? glm::normalize(f) : Vec3(0, 0, 1);
        // A wall stands on whatever is higher, its line or the ground.
        at.y = std::max(at.y, ground.HeightAt(at.x, at.z));
        s.frames.push_back({at, glm::normalize(glm::cross(Vec3(0, 1, 0), f)), Vec3(0, 1, 0)});
        s.sections.push_back({{-t, -1.0f}, {t, -1.0f}, {t, p.height}, {-t, p.height}});
    }
    const fw::Color c = SurfaceColour(p.surface, look);
    s.colour = [&](size_t edge, size_t segment) {
        const fw::Color face = (segment % 2) ? Shade(c, 0.93f) : c;
        return edge == 2 ? Shade(face, 1.1f) : face;
    };
    fw::TriangleMesh solid;
    Extrude(s, mesh, solid);
    Solid(g, std::move(solid));
}

const char* TypeName(TrackPieceType t) {
    switch (t) {
        case TrackPieceType::road: return "Road";
        case TrackPieceType::berm: return "Berm";
        case TrackPieceType::ramp: return "Ramp";
        case TrackPieceType::kicker: return "Kicker";
        case TrackPieceType::wall: return "Wall";
        case TrackPieceType::halfPipe: return "HalfPipe";
        case TrackPieceType::pumpTrack: return "PumpTrack";
    }
    return "Piece";
}

}  // namespace

void PullGroundUnderTrack(const std::vector<TrackPiece>& track, GroundGrid& ground) {
    for (const TrackPiece& p : track) {
        if (IsCurve(p.type)) {
            const CurveSamples c = SampleCurve(p, true);
            for (size_t k = 0; k < c.line.size(); ++k) {
                const float rise = p.width * std::sin(std::abs(c.banking[k]) * fw::mathf::kDeg2Rad);
                const float flat = 0.5f * p.width + 1.0f + kBackSlope * (rise + kDepth) * (rise > 0.05f);
                ground.Pull({c.line[k].x, c.line[k].z}, flat, kBlend, c.line[k].y - kSink);
            }
        } else if (p.type != TrackPieceType::wall) {
            // Ramps, kickers and half-pipes: the ground levelled under their footprint.
            const glm::mat4 m = PoseMatrix(p.pose);
            const float halfWidth = p.type == TrackPieceType::halfPipe ? 0.5f * p.width + 3.0f * p.height + 2.0f
                                                                      : 0.5f * p.width;
            for (float z = 0.0f; z <= p.length + 0.01f; z += 1.0f) {
                const Vec3 at = Vec3(m * glm::vec4(0, 0, z, 1));
                ground.Pull({at.x, at.z}, halfWidth + 0.8f, 4.0f, p.pose.position.y - 0.05f);
            }
        }
    }
}

void BuildTrackPieces(fw::GameObject* parent, const LevelData& level, const GroundGrid& ground, MeshBatch& batch) {
    fw::Mesh& mesh = batch.Target(TrackMaterial(), true);
    for (size_t i = 0; i < level.track.size(); ++i) {
        const TrackPiece& p = level.track[i];
        fw::GameObject* g = fw::GameObject::Create(
            p.id.empty() ? std::string(TypeName(p.type)) + std::to_string(i) : p.id, &parent->transform());
        g->SetTag("Ground");
        switch (p.type) {
            case TrackPieceType::road:
            case TrackPieceType::berm:
            case TrackPieceType::pumpTrack: BuildCurve(g, p, level.look, mesh); break;
            case TrackPieceType::ramp:
            case TrackPieceType::kicker: BuildRampLike(g, p, level.look, mesh); break;
            case TrackPieceType::halfPipe: BuildHalfPipe(g, p, level.look, mesh); break;
            case TrackPieceType::wall: BuildWall(g, p, ground, level.look, mesh); break;
        }
    }
}

}  // namespace world
