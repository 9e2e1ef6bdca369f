#pragma once
// The scene's tyre-mark layer: one drawn mesh that every wheel's marks are written into.
namespace content {

void BuildSkidmarks();

}  // namespace content
