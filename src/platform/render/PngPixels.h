#pragma once
// PngPixels: a PNG held in memory, read back to pixels when they are asked for.
#include <cstdint>
#include <vector>

namespace fw {

/// The RGB pixels of `png`, top row first, and its size; empty (0 x 0) if it does not decode.
std::vector<uint8_t> DecodePngRgb(const std::vector<uint8_t>& png, int& width, int& height);

}  // namespace fw
