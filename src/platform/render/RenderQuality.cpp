#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace fw {

RenderQuality RenderQualityFor(int qualityIndex, bool softwareRasteriser) {
    // Low is what holds 60 fps on a software rasteriser on two cores: the 3D at half size
    // stretched to the window, and no shadow pass at all. The full look keeps the shadow's texel
    // size near the rider at three fifths of the map's pixels by covering less ground.
    constexpr RenderQuality kLow{.renderScale = 0.5f, .blobShadows = true};
    constexpr RenderQuality kFull{.shadowMapSize = 768, .shadowRadius = 16.0f};
    constexpr RenderQuality kHigh{.msaaSamples = 4, .shadowMapSize = 2048, .shadowRadius = 22.0f};
    if (softwareRasteriser) return qualityIndex <= 1 ? kLow : kFull;
    if (qualityIndex <= 0) return kLow;
    return qualityIndex == 1 ? kFull : kHigh;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace fw
