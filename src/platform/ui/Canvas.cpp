#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT(Canvas) {
    d.Field("sortingOrder", &Canvas::sortingOrder);
    d.Field("referenceResolution", &Canvas::referenceResolution);
    d.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    d.Field("scaleMode", &Canvas::scaleMode);
    d.Field("keyNavigation", &Canvas::keyNavigation);
    d.Field("firstDrawnFrame", &Canvas::firstDrawnFrame);
}

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float rw = referenceResolution.x > 0.0f ? referenceResolution.x : 1.0f;
    const float rh = referenceResolution.y > 0.0f ? referenceResolution.y : 1.0f;
    // A layout made for the reference then fits any window, upright or sideways, with room to spare.
    if (scaleMode == CanvasScaleMode::Expand) return std::min(w / rw, h / rh);
    // Blending the logs keeps a 2x wider and 2x shorter window at scale 1, not 1.25.
    const float logW = std::log(w / rw), logH = std::log(h / rh);
    return std::exp(logW + (logH - logW) * matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    const float k = scaleFactor();
    return {static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
}

Rect Canvas::rect() const {
    const Vec2 s = size();
    return {0.0f, 0.0f, s.x, s.y};
}

bool Canvas::isRootCanvas() const { return RootOf(gameObject()) == this; }

Canvas* Canvas::RootOf(const GameObject& go) {
    Canvas* found = nullptr;
    for (const GameObject* g = &go; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace fw
