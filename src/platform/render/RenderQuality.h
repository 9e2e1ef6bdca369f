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

/// What an index draws on this GL. On graphics hardware: 0 (and below) low, 1 the full look
/// with a shadow map, 2 (and above) that with a sharper shadow and 4x multisampling. A software
/// rasteriser is a class lower, so that the default index holds 60 fps there: 0 and 1 low,
/// 2 and above the full look without multisampling (which it cannot afford).
RenderQuality RenderQualityFor(int qualityIndex, bool softwareRasteriser);

/// True when a GL_RENDERER string names a software rasteriser (llvmpipe, softpipe, swrast).
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace fw
