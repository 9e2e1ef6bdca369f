#pragma once
// Skidmarks: the scene's tyre marks. A ring buffer of mark sections in world coordinates,
// rebuilt into one mesh (a strip of quads per trail) in the frames after marks were added.
// On its first late step it gives every wheel collider then in the scene a WheelSkidmarks.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Types.h"

struct markSection {
    FW_RECORD(markSection)
    fw::Vec3 pos{0.0f};      ///< centre of the trail, lifted off the ground
    fw::Vec3 normal{0.0f};   ///< of the ground
    fw::Vec4 tangent{0.0f};  ///< across the trail, w = 1
    fw::Vec3 posl{0.0f};     ///< left edge
    fw::Vec3 posr{0.0f};     ///< right edge
    float intensity = 0.0f;  ///< darkness, 0..1
    int lastIndex = 0;       ///< absolute index of the trail's previous section, -1 at a trail's start
};

class Skidmarks : public fw::Behaviour {
    FW_COMPONENT(Skidmarks, fw::Behaviour)

    int maxMarks = 1024;        ///< ring capacity (sections)
    float markWidth = 0.275f;   ///< m
    float groundOffset = 0.02f; ///< m, along the ground normal
    int numMarks = 0;           ///< sections ever added; the next one's absolute index
    std::vector<markSection> skidmarks;
    bool updated = false;       ///< a section was added since the last rebuild
    bool skidmake = false;      ///< the wheel colliders have their WheelSkidmarks

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// Adds a section; its absolute index, or -1 when nothing was added.
    int AddSkidMark(fw::Vec3 pos, fw::Vec3 normal, float intensity, int lastIndex);

private:
    /// The ring's slot of an absolute index; the ring's own size, since scripts may change
    /// maxMarks after it was built. Callers check the ring is not empty.
    markSection& Slot(int absoluteIndex) {
        const int n = Ring();
        return skidmarks[static_cast<size_t>((absoluteIndex % n + n) % n)];
    }
    int Ring() const { return static_cast<int>(skidmarks.size()); }
    /// A section index that is still in the ring.
    bool Kept(int index) const { return index >= 0 && index < numMarks && index > numMarks - Ring(); }
    void RebuildMesh();
};
