#pragma once
// Image: a sprite (or a plain rectangle) filling the object's rectangle; a filled image shows
// only part of it, for gauges and timers.
#include "platform/ui/Graphic.h"

namespace fw {

class Sprite;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class ImageType { Simple, Filled };

class Image : public Graphic {
    FW_COMPONENT(Image, Graphic)

    Sprite* sprite = nullptr;  ///< null: a plain rectangle in the image's colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;

    /// How much of a filled image shows, in [0, 1].
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace fw
