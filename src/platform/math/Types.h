#pragma once
// The vector and rotation types the whole game uses (glm underneath).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  ///< glm::quat(w, x, y, z); identity is Quat(1, 0, 0, 0)

inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace fw
