/*
 * Keeps the enabled lights in a shared list, in the order they were enabled, and main() returns
 * the first one still active. OnDisable and the destructor both remove the light, so no dead
 * pointer stays behind.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <vector>

#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT(Light) {
    d.Field("color", &Light::color);
    d.Field("intensity", &Light::intensity);
    d.Field("shadows", &Light::shadows);
}

namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light* Light::main() {
    for (Light* l : Enabled())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

void Light::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Light::OnDisable() { std::erase(Enabled(), this); }

Light::~Light() { std::erase(Enabled(), this); }

}  // namespace fw
