#pragma once
// Sprite: a named picture for images. The renderer draws it as a vector shape looked up by
// its shape key, tinted, and multiplied by the image's own colour.
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"

namespace fw {

class Sprite : public Asset {
public:
    explicit Sprite(std::string name, std::string shape = "", Color tint = Color::White(), float aspect = 1.0f);

    std::string shape;  ///< the renderer's key for the shape; empty draws a plain rectangle
    Color tint;
    float aspect;       ///< width over height, for images that keep the sprite's proportions
};

}  // namespace fw
