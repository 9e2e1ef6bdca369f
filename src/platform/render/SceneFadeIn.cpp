#include "platform/render/SceneFadeIn.h"

namespace fw::scenefade {
namespace {

int gStep = -1;        // frames drawn since the held one; -1: nothing held or fading
float gCover = 0.0f;   // 0 to 1, of the frame being drawn

}  // namespace

void HoldNextFrame() {
    gStep = 0;
    gCover = 0.0f;
}

bool BeginFrame() {
    if (gStep < 0) {
        gCover = 0.0f;
        return true;
    }
    const int step = gStep++;
    if (step == 0) {
        // Nothing of the scene is drawn under it: the clear is already the cover's colour.
        gCover = 0.0f;
        return false;
    }
    gCover = 1.0f - static_cast<float>(step) / static_cast<float>(kFadeFrames + 1);
    if (step >= kFadeFrames) gStep = -1;
    return true;
}

float coverOpacity() { return gCover; }

void Reset() {
    gStep = -1;
    gCover = 0.0f;
}

}  // namespace fw::scenefade
