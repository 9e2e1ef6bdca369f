/*
 * Builds landmark shapes out of boxes, frustums, lumps and single triangles. The Add functions
 * append to a mesh the caller holds, placed by the matrix m, so many pieces can share one mesh.
 * The others return a new mesh around its own origin, which the caller can then move or animate by
 * itself. Sizes are in metres, with y up.
 */
#include "content/world/Landmarks.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/world/MeshKit.h"

namespace world {
namespace {

using fw::Color;
using fw::Vec3;

// Moves along the axes of m itself, so after a rotation the offset follows the turned axes;
// CoinMesh relies on this.
glm::mat4 Move(const glm::mat4& m, Vec3 p) { return glm::translate(m, p); }

}  // namespace

void AddArch(fw::Mesh& mesh, const glm::mat4& m, float span, float height, const Look& look, bool finish) {
    const Color pillar = finish ? Color::Rgb(245, 245, 240) : look.accent;
    const Color trim = finish ? look.accent : Color::Rgb(245, 245, 240);
    const float w = 0.5f * span;
    for (float x : {-w, w}) {
        AddBox(mesh, Move(m, {x, 0.5f * height, 0}), {0.6f, height, 0.6f}, pillar);
        AddBox(mesh, Move(m, {x, 0.15f, 0}), {0.9f, 0.3f, 0.9f}, Shade(trim, 0.8f));
        // The beam is 0.9 thick and rests on the pillars, so this cone starts at its top, height +
        // 0.9.
        AddFrustum(mesh, Move(m, {x, height + 0.9f, 0}), 0.35f, 0.0f, 0.6f, 6, trim);
    }
    AddBox(mesh, Move(m, {0, height + 0.45f, 0}), {span + 0.6f, 0.9f, 0.5f}, pillar, true);
    // The banner under the beam: a chequer for the finish, stripes for the start.
    const int tiles = std::max(4, static_cast<int>(std::round(span / 0.6f)));
    // The banner is 0.8 shorter than the span, which leaves 0.1 free beside each 0.6 wide pillar.
    // A span of 6 gives 10 tiles of 0.52.
    const float tw = (span - 0.8f) / tiles;
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < tiles; ++i) {
            // Adding the row shifts the pattern by one tile in the second row, which makes the
            // chequer; the start's stripes use i alone and run straight down.
            const bool dark = (i + r) % 2 == 1;
            const Color c = finish ? (dark ? Color::Rgb(25, 25, 30) : Color::Rgb(250, 250, 250))
                                   : (i % 2 ? look.accent : Color::Rgb(255, 214, 64));
            const float x = -0.5f * (span - 0.8f) + tw * (i + 0.5f);
            AddBox(mesh, Move(m, {x, height - 0.25f - 0.4f * r, 0}), {tw, 0.4f, 0.08f}, c, r == 1);
        }
}

void AddFlagPole(fw::Mesh& mesh, const glm::mat4& m, float height) {
    AddFrustum(mesh, m, 0.06f, 0.04f, height, 5, Color::Rgb(235, 235, 230));
    AddLump(mesh, Move(m, {0, height, 0}), Vec3(0.09f), 0.0f, 1u, Color::Rgb(255, 214, 64));
}

std::shared_ptr<fw::Mesh> PennantMesh(Color colour) {
    auto m = std::make_shared<fw::Mesh>("Pennant");
    const Vec3 a(0, 0, 0), b(1.3f, -0.4f, 0), c(0, -0.8f, 0);
    AddTriangle(*m, a, b, c, colour);
    // The same triangle wound the other way, so the pennant has a face on both sides; this one is
    // a little darker.
    AddTriangle(*m, a, c, b, Shade(colour, 0.85f));
    return m;
}

std::shared_ptr<fw::Mesh> CoinMesh(float radius) {
    auto m = std::make_shared<fw::Mesh>("Coin");
    // Turns the frustum's y axis onto z, so offsets along y below run through the coin's
    // thickness.
    const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), Vec3(1, 0, 0));
    const Color gold = Color::Rgb(255, 196, 36), light = Color::Rgb(255, 232, 120);
    AddFrustum(*m, Move(upright, {0, -0.06f, 0}), radius, radius, 0.12f, 12, gold);
    // A raised star-less face: a smaller, lighter disc each side.
    AddFrustum(*m, Move(upright, {0, 0.06f, 0}), 0.7f * radius, 0.6f * radius, 0.03f, 12, light);
    // The half turn makes this disc grow away from the coin on the other side. The two raised
    // faces bring the thickness from 0.12 to 0.18, whatever the radius.
    AddFrustum(*m, glm::rotate(Move(upright, {0, -0.06f, 0}), glm::radians(180.0f), Vec3(1, 0, 0)), 0.7f * radius,
               0.6f * radius, 0.03f, 12, light);
    return m;
}

std::shared_ptr<fw::Mesh> GiftMesh(float size, Color paper, Color ribbon) {
    auto m = std::make_shared<fw::Mesh>("Gift");
    const glm::mat4 id(1.0f);
    AddBox(*m, id, Vec3(size), paper, true);
    // The ribbons are 2% larger than the box, so they stand 1% of its size proud of each face
    // instead of lying in the same plane.
    AddBox(*m, id, {size * 1.02f, size * 1.02f, size * 0.18f}, ribbon, true);
    AddBox(*m, id, {size * 0.18f, size * 1.02f, size * 1.02f}, ribbon, true);
    for (float side : {-1.0f, 1.0f})
        AddLump(*m, glm::rotate(Move(id, {side * 0.14f * size, 0.56f * size, 0}), side * 0.6f, Vec3(0, 0, 1)),
                Vec3(0.18f, 0.1f, 0.1f) * size, 0.0f, 3u, ribbon);
    return m;
}

void AddCloud(fw::Mesh& mesh, const glm::mat4& m, unsigned seed) {
    const Color white = Color::Rgb(250, 250, 252);
    for (int i = 0; i < 4; ++i) {
        // The centres lie at -4.5, -1.5, 1.5 and 4.5. The bracket is 1 for the middle two and 0
        // for the ends, so only the middle lumps get the extra size.
        const float x = -4.5f + 3.0f * i, r = 2.4f + 1.8f * Hash01(seed * 31u + i) * (i == 1 || i == 2);
        AddLump(mesh, Move(m, {x, r * 0.3f, 0}), {r * 1.2f, r * 0.65f, r}, 0.12f, seed * 11u + i, white, true);
    }
}

std::shared_ptr<fw::Mesh> BalloonsMesh(float height, const Look& look) {
    auto m = std::make_shared<fw::Mesh>("Balloons");
    const Color colours[] = {look.accent, Color::Rgb(255, 214, 64), Color::Rgb(90, 170, 250)};
    const Vec3 tops[] = {{-0.3f, height, 0}, {0.3f, height - 0.2f, 0.1f}, {0.0f, height + 0.15f, -0.25f}};
    for (int i = 0; i < 3; ++i) {
        AddLump(*m, Move(glm::mat4(1.0f), tops[i]), {0.28f, 0.34f, 0.28f}, 0.05f, static_cast<unsigned>(i), colours[i]);
        // The string ends at the balloon's underside, 0.34 below its centre, and starts at the
        // origin, where the three strings meet.
        const Vec3 dir = tops[i] - Vec3(0, 0.34f, 0);
        const float len = glm::length(dir);
        glm::mat4 s = glm::translate(glm::mat4(1.0f), Vec3(0));
        // The string: a thin box from the knot up to the balloon.
        const Vec3 y = dir / len, x = glm::normalize(glm::cross(y, Vec3(0, 0, 1))), z = glm::cross(x, y);
        // The columns are the box's axes and its centre: y runs along the string, and half of dir
        // puts the box midway between knot and balloon.
        s = glm::mat4(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(0.5f * dir, 1));
        AddBox(*m, s, {0.02f, len, 0.02f}, Color::Rgb(240, 240, 240));
    }
    return m;
}

}  // namespace world
