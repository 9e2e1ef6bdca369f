#include "platform/render/PngPixels.h"

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace fw {

std::vector<uint8_t> DecodePngRgb(const std::vector<uint8_t>& png, int& width, int& height) {
    width = height = 0;
    if (png.empty() || png.size() > static_cast<size_t>(INT_MAX)) return {};
    int w = 0, h = 0, channels = 0;
    stbi_uc* px = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 3);
    if (!px) return {};
    std::vector<uint8_t> out(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    stbi_image_free(px);
    width = w;
    height = h;
    return out;
}

}  // namespace fw
