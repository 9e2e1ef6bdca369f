#pragma once
// Material: how a surface is shaded. Lit surfaces take the sun, shadows, ambient and fog;
// unlit ones keep their colour; transparent ones blend, drawn back to front. An optional
// procedural pattern mixes two colours; moving textureOffset scrolls or pulses it.
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/math/Types.h"

namespace fw {

enum class MaterialMode { Lit, Unlit, Transparent };

class Material : public Asset {
public:
    explicit Material(std::string name, MaterialMode mode = MaterialMode::Lit, Color color = Color::White())
        : Asset(std::move(name)), mode(mode), color(color) {}

    MaterialMode mode = MaterialMode::Lit;
    Color color = Color::White();
    /// "checker", "stripes" or "noise"; empty: no pattern.
    std::string texture;
    Color textureColorA = Color::White();
    Color textureColorB = Color::Black();
    float textureScale = 1.0f;  ///< pattern repeats per uv unit
    Vec2 textureOffset{0.0f};

    bool lit() const { return mode == MaterialMode::Lit; }
    bool transparent() const { return mode == MaterialMode::Transparent; }

    /// A shared material by name, made with these settings the first time.
    static Material* Get(const std::string& name, MaterialMode mode, Color color);
};

}  // namespace fw
