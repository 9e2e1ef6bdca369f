#pragma once
// Frustum: the six planes of a view-projection's volume (Gribb and Hartmann), pointing inwards,
// for leaving out what cannot show: a sphere wholly behind any one of them is outside.
#include "platform/math/Types.h"

namespace fw {

struct Frustum {
    glm::vec4 planes[6];  // xyz unit normal, w offset, m

    explicit Frustum(const glm::mat4& viewProj) {
        const glm::mat4 m = glm::transpose(viewProj);
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = m[3] + m[i];
            planes[2 * i + 1] = m[3] - m[i];
        }
        // An infinite far plane has no normal: it then leaves nothing out.
        for (glm::vec4& p : planes) {
            const float n = glm::length(Vec3(p));
            p = n > 1e-12f ? p / n : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    /// False only when the sphere lies wholly outside; true also for one that merely might show.
    bool Sees(Vec3 centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

}  // namespace fw
