/*
 * Edits and measures triangle geometry held in parallel arrays, where one index picks the
 * position, normal, uv and colour of a vertex. A full run of an editing method ends in MarkDirty,
 * so the renderer uploads the mesh again. Tangents are built from the normals and uvs, so those
 * have to be in place first.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <limits>

namespace fw {

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
    MarkDirty();
}

void Mesh::ReleaseArrays() {
    // Read before the flag is set and the arrays go: from then on vertexCount() answers with this
    // number, so a second call keeps it too.
    releasedVertices_ = vertexCount();
    released_ = true;
    // Swapped with empties so the memory goes, not only the sizes.
    std::vector<Vec3>().swap(positions);
    std::vector<Vec3>().swap(normals);
    std::vector<Vec4>().swap(tangents);
    std::vector<Color>().swap(colors);
    std::vector<Vec2>().swap(uvs);
    std::vector<uint32_t>().swap(indices);
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Clockwise seen from outside in our left-handed frame.
        Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is twice the triangle's area long, so adding it unnormalised gives
        // large triangles more weight.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        float l = glm::length(n);
        // A vertex no triangle uses, or whose faces cancel out, points straight up instead of
        // dividing by zero.
        n = l > 1e-12f ? n / l : Vec3(0, 1, 0);
    }
    MarkDirty();
}

void Mesh::RecalculateTangents() {
    tangents.assign(positions.size(), Vec4(1, 0, 0, 1));
    if (uvs.size() != positions.size() || normals.size() != positions.size()) return;
    std::vector<Vec3> acc(positions.size(), Vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        Vec3 e1 = positions[b] - positions[a], e2 = positions[c] - positions[a];
        Vec2 d1 = uvs[b] - uvs[a], d2 = uvs[c] - uvs[a];
        float det = d1.x * d2.y - d2.x * d1.y;
        // A triangle whose uvs span no area has no tangent direction, and dividing by det would
        // blow up.
        if (std::abs(det) < 1e-12f) continue;
        Vec3 t = (e1 * d2.y - e2 * d1.y) / det;
        acc[a] += t;
        acc[b] += t;
        acc[c] += t;
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        Vec3 n = normals[i];
        // Takes out the part along the normal so the tangent lies in the surface; if nothing is
        // left, the +x default stays.
        Vec3 t = acc[i] - n * glm::dot(n, acc[i]);
        float l = glm::length(t);
        if (l > 1e-9f) tangents[i] = Vec4(t / l, 1.0f);
    }
    MarkDirty();
}

void Mesh::Append(const Mesh& o, const glm::mat4& m) {
    const uint32_t base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their surface when the matrix scales
    // unevenly.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const bool wantColors = !colors.empty() || !o.colors.empty();
    if (wantColors && colors.size() < positions.size()) colors.resize(positions.size(), Color::White());
    for (size_t i = 0; i < o.positions.size(); ++i) {
        positions.push_back(Vec3(m * Vec4(o.positions[i], 1.0f)));
        normals.push_back(i < o.normals.size() ? glm::normalize(nm * o.normals[i]) : Vec3(0, 1, 0));
        uvs.push_back(i < o.uvs.size() ? o.uvs[i] : Vec2(0.0f));
        if (wantColors) colors.push_back(i < o.colors.size() ? o.colors[i] : Color::White());
    }
    if (!tangents.empty() || !o.tangents.empty()) {
        // The positions have already grown, so the padding goes up to the old count; the new
        // tangents then line up with their vertices.
        tangents.resize(base, Vec4(1, 0, 0, 1));
        for (size_t i = 0; i < o.positions.size(); ++i) {
            Vec4 t = i < o.tangents.size() ? o.tangents[i] : Vec4(1, 0, 0, 1);
            tangents.push_back(Vec4(glm::normalize(glm::mat3(m) * Vec3(t)), t.w));
        }
    }
    // A mirroring matrix turns the winding inside out: flip it back.
    const bool flip = glm::determinant(glm::mat3(m)) < 0.0f;
    for (size_t i = 0; i + 2 < o.indices.size(); i += 3) {
        indices.push_back(base + o.indices[i]);
        indices.push_back(base + o.indices[i + (flip ? 2 : 1)]);
        indices.push_back(base + o.indices[i + (flip ? 1 : 2)]);
    }
    MarkDirty();
}

void Mesh::Tint(Color c) {
    if (colors.size() < positions.size()) colors.resize(positions.size(), Color::White());
    for (Color& k : colors) k = {k.r * c.r, k.g * c.g, k.b * c.b, k.a * c.a};
    MarkDirty();
}

Vec3 Mesh::boundsMin() const {
    // Starts at the largest float so that any point lowers it; a mesh without positions reports
    // the origin instead.
    Vec3 lo(std::numeric_limits<float>::max());
    for (const Vec3& p : positions) lo = glm::min(lo, p);
    return positions.empty() ? Vec3(0.0f) : lo;
}

Vec3 Mesh::boundsMax() const {
    Vec3 hi(-std::numeric_limits<float>::max());
    for (const Vec3& p : positions) hi = glm::max(hi, p);
    return positions.empty() ? Vec3(0.0f) : hi;
}

}  // namespace fw
