#pragma once
// PngPixels: pictures as PNG in memory. A frame is megabytes, so the encoder filters the rows in
// the buffer that holds them, and the pixels of a kept PNG are read back only when asked for.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw {

/// Bytes a row takes in the buffer EncodePngRgb reads: its filter byte, then 3 bytes a pixel.
inline size_t PngRowBytes(int width) { return static_cast<size_t>(width) * 3 + 1; }

/// A PNG of `rows`: `height` rows of PngRowBytes(width), top row first, each row's pixels after
/// its first byte (left free for the filter). The rows are filtered where they lie and then
/// released. Empty if it cannot be encoded.
std::vector<uint8_t> EncodePngRgb(std::vector<uint8_t>&& rows, int width, int height);

/// The RGB pixels of `png`, top row first, and its size; empty (0 x 0) if it does not decode.
std::vector<uint8_t> DecodePngRgb(const std::vector<uint8_t>& png, int& width, int& height);

}  // namespace fw
