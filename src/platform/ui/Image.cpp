/*
 * Registers the image's fields for reflection and sends reflected fill amounts through the setter,
 * so they are clamped too.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Sprite.h"

namespace fw {

FW_REFLECT(Image) {
    d.Field("sprite", &Image::sprite);
    d.Field("type", &Image::type);
    d.Field("fillMethod", &Image::fillMethod);
    d.Field("preserveAspect", &Image::preserveAspect);
    d.Property("fillAmount", [](const Image& i) { return i.fillAmount(); },
               [](Image& i, float v) { i.SetFillAmount(v); });
}

// NaN becomes 0, an empty fill; 1.5 becomes 1.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : mathf::Clamp01(amount); }

}  // namespace fw
