/*
 * Gives the platform a plain float colour that starts out opaque white, compares component by
 * component and can be made from 0 to 255 integers: 255 becomes 1.0 and 51 becomes 0.2.
 */
#pragma once
// An RGBA colour with components in [0, 1].
namespace fw {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Rgb(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

}  // namespace fw
