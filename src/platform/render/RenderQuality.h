#pragma once
// What each of the engine's quality indices costs the GPU: the scale the 3D is drawn at, its
// multisampling and the sun's shadow map. The interface is always drawn at full resolution.
#include <string_view>

namespace fw {

struct RenderQuality {
    float renderScale = 1.0f;   ///< the 3D's size as a fraction of the window's, each axis
    int msaaSamples = 0;        ///< samples a pixel of the 3D; 0: none
    int shadowMapSize = 0;      ///< texels a side of the sun's shadow map; 0: no shadow map
    float shadowRadius = 0.0f;  ///< m, half the side of the ground the shadow map covers
    bool blobShadows = false;   ///< soft discs under BlobShadow objects in place of the map
};

/// Index 0 (and below) is low, 1 medium, 2 (and above) high.
RenderQuality RenderQualityFor(int qualityIndex);

/// True when a GL_RENDERER string names a software rasteriser (llvmpipe, softpipe, swrast).
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace fw
