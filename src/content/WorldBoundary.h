#pragma once
// The edge of a world on flat ground: a post-and-rail fence round a rectangle, solid well above
// its top rail so no jump clears it, and grass banks rising behind it so the world ends in land.
namespace content {

/// The solid inner faces stand on x = minX and maxX and on z = minZ and maxZ, on ground at y = 0;
/// the fence is drawn a little behind them.
void BuildFencedBoundary(float minX, float maxX, float minZ, float maxZ);

}  // namespace content
