/*
 * Keeps tyre marks in a ring of sections and turns them into one mesh of quads. AddSkidMark stores
 * a section and sets `updated`; LateUpdate then rebuilds the whole mesh once, however many
 * sections came in since the last rebuild. Sections are chained by absolute indices that go on
 * counting past the ring's size, so a caller continues its trail by passing back the index it last
 * received. Awake has to size the ring first, as an empty ring takes no sections.
 */
#include "bike/Skidmarks.h"

#include <algorithm>

#include "bike/WheelSkidmarks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Reflect.h"
#include "platform/math/Vector.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshFilter.h"

FW_REFLECT_RECORD(markSection) {
    d.Field("pos", &markSection::pos);
    d.Field("normal", &markSection::normal);
    d.Field("tangent", &markSection::tangent);
    d.Field("posl", &markSection::posl);
    d.Field("posr", &markSection::posr);
    d.Field("intensity", &markSection::intensity);
    d.Field("lastIndex", &markSection::lastIndex);
}

FW_REFLECT(Skidmarks) {
    d.Field("maxMarks", &Skidmarks::maxMarks);
    d.Field("markWidth", &Skidmarks::markWidth);
    d.Field("groundOffset", &Skidmarks::groundOffset);
    d.Field("numMarks", &Skidmarks::numMarks);
    d.Field("skidmarks", &Skidmarks::skidmarks);
    d.Field("updated", &Skidmarks::updated);
    d.Field("skidmake", &Skidmarks::skidmake);
    d.Op("AddSkidMark", &Skidmarks::AddSkidMark);
}

void Skidmarks::Awake() {
    maxMarks = std::max(maxMarks, 1);  // a ring needs a slot; 0 would divide by zero
    skidmarks.assign(static_cast<size_t>(maxMarks), markSection{});
    if (auto* filter = GetComponent<fw::MeshFilter>(); filter && !filter->mesh)
        filter->mesh = std::make_shared<fw::Mesh>("Skidmarks");
}

// Sections are written in world coordinates straight into the mesh.
void Skidmarks::Start() {
    if (transform().position() != fw::Vec3(0.0f)) transform().SetPosition(fw::Vec3(0.0f));
}

int Skidmarks::AddSkidMark(fw::Vec3 pos, fw::Vec3 normal, float intensity, int lastIndex) {
    intensity = std::min(intensity, 1.0f);
    // The test is negated so that a NaN intensity, which std::min passes through here, is refused
    // as well.
    if (!(intensity >= 0.0f) || skidmarks.empty() || numMarks < 0) return -1;
    if (!Kept(lastIndex)) lastIndex = -1;  // a trail that left the ring, or a made-up index, starts anew
    // With 1024 slots, section 1030 overwrites slot 6, where section 6 was. Kept has already
    // refused index 6 at that point, so `last` below is never the slot being overwritten.
    markSection& curr = Slot(numMarks);
    curr.pos = pos + normal * groundOffset;
    curr.normal = normal;
    curr.intensity = intensity;
    curr.lastIndex = lastIndex;
    // A section without a predecessor leaves its slot's old edges and tangent in place. No quad
    // reads them, because the trail's next section sets them first.
    if (lastIndex != -1) {
        markSection& last = Slot(lastIndex);
        const fw::Vec3 across = fw::vec::Normalized(fw::vec::Cross(curr.pos - last.pos, normal));
        const fw::Vec3 half = across * (markWidth * 0.5f);
        curr.posl = curr.pos + half;
        curr.posr = curr.pos - half;
        curr.tangent = fw::Vec4(across, 1.0f);
        if (last.lastIndex == -1) {
            // A trail's first section takes its edges at the second one: its first quad has no length.
            last.tangent = curr.tangent;
            last.posl = curr.pos + half;
            last.posr = curr.pos - half;
        }
    }
    updated = true;
    return numMarks++;
}

void Skidmarks::LateUpdate() {
    if (!skidmake)
        for (fw::WheelCollider* wheel : fw::FindObjectsOfType<fw::WheelCollider>())
            wheel->gameObject().AddComponent<WheelSkidmarks>();
    // Set even when no wheel was found, so the scene is searched only once.
    skidmake = true;
    if (!updated) return;
    updated = false;
    RebuildMesh();
}

void Skidmarks::RebuildMesh() {
    auto* filter = GetComponent<fw::MeshFilter>();
    if (!filter || !filter->mesh) return;
    fw::Mesh& mesh = *filter->mesh;
    mesh.Clear();

    // A section draws the quad from its predecessor when that one is still in the ring.
    const int slots = std::clamp(numMarks, 0, Ring());
    auto drawable = [&](const markSection& s) { return Kept(s.lastIndex); };
    size_t count = 0;
    // Slots not yet written hold lastIndex 0, which Kept accepts while section 0 is in the ring.
    // Stopping at `slots` keeps them from being drawn as quads.
    for (int j = 0; j < slots; ++j)
        if (drawable(skidmarks[j])) ++count;
    mesh.positions.reserve(4 * count);
    mesh.normals.reserve(4 * count);
    mesh.tangents.reserve(4 * count);
    mesh.colors.reserve(4 * count);
    mesh.uvs.reserve(4 * count);
    mesh.indices.reserve(6 * count);
    for (int j = 0; j < slots; ++j) {
        const markSection& c = skidmarks[j];
        if (!drawable(c)) continue;
        const markSection& p = Slot(c.lastIndex);
        const auto b = static_cast<uint32_t>(mesh.positions.size());
        const markSection* ends[] = {&p, &p, &c, &c};
        const fw::Vec3 edges[] = {p.posl, p.posr, c.posl, c.posr};
        const fw::Vec2 uvs[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int v = 0; v < 4; ++v) {
            mesh.positions.push_back(edges[v]);
            mesh.normals.push_back(ends[v]->normal);
            mesh.tangents.push_back(ends[v]->tangent);
            mesh.colors.push_back({0.0f, 0.0f, 0.0f, ends[v]->intensity});
            mesh.uvs.push_back(uvs[v]);
        }
        // Both triangles share the edge from b + 1 to b + 2 and wind the same way: the third quad,
        // with b = 8, gives 8, 10, 9 and 10, 11, 9.
        for (uint32_t i : {b, b + 2, b + 1, b + 2, b + 3, b + 1}) mesh.indices.push_back(i);
    }
    mesh.MarkDirty();
}
