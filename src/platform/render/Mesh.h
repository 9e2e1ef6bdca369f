#pragma once
// Mesh: triangle geometry shared by the objects that draw it. Made in code; a mesh rebuilt
// every frame (skid marks) calls MarkDirty so the renderer uploads it again.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/math/Types.h"

namespace fw {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;   ///< xyz and handedness; may be empty
    std::vector<Color> colors;    ///< baked shading; empty reads as white
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;

    /// Set on a mesh nothing reads or edits once it is drawn (static world geometry, a body's
    /// parts): the renderer keeps its own copy and frees the arrays after uploading them.
    bool releaseAfterUpload = false;

    /// Bumped by MarkDirty; the renderer compares it with what it uploaded.
    uint64_t version() const { return version_; }
    void MarkDirty() { ++version_; }

    size_t vertexCount() const { return released_ ? releasedVertices_ : positions.size(); }
    /// The arrays were handed to the renderer and freed (see releaseAfterUpload).
    bool released() const { return released_; }
    /// Frees the arrays for good, keeping the vertex count; for the renderer once it holds them.
    void ReleaseArrays();
    void Clear();
    /// Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    /// Tangents from the uvs, for lit surfaces that want them.
    void RecalculateTangents();
    /// Appends another mesh, moved by `m`.
    void Append(const Mesh& other, const glm::mat4& m = glm::mat4(1.0f));
    /// Multiplies every vertex colour (filling in white first when there are none).
    void Tint(Color c);
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;

private:
    uint64_t version_ = 1;
    bool released_ = false;
    size_t releasedVertices_ = 0;
};

}  // namespace fw
