#pragma once
// The first frame of a run is shown without its 3D scene: the interface over the sky's horizon
// colour, which needs no mesh program. On a software GL the driver generates the code of every
// program the scene draws with at its first use (50 ms warm, 400 ms with an empty home), so the
// window shows the menu that much sooner. The scene then comes in under a cover of the horizon
// colour that clears over the next few frames, so it does not pop in.
namespace fw::scenefade {

/// Frames over which the cover clears after the frame left without the scene.
constexpr int kFadeFrames = 12;

/// The next frame drawn leaves the 3D scene out; the frames after it fade the scene in.
void HoldNextFrame();
/// Called once at the start of every frame drawn (screenshots' redraws too): whether that frame
/// draws the 3D scene.
bool BeginFrame();
/// How much of the horizon colour covers the 3D scene in the frame being drawn, 0 to 1.
float coverOpacity();
/// No frame held and no fade under way (for a new window, and tests).
void Reset();

}  // namespace fw::scenefade
