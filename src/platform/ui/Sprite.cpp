/*
 * Builds a sprite, turning an aspect not above zero into 1, since DrawImage divides by it.
 */
#include "platform/ui/Sprite.h"

#include <utility>

namespace fw {

Sprite::Sprite(std::string name, std::string shape, Color tint, float aspect)
    : Asset(std::move(name)), shape(std::move(shape)), tint(tint), aspect(aspect > 0.0f ? aspect : 1.0f) {}

}  // namespace fw
