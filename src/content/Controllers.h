#pragma once
// The long-lived controllers that the first scene creates and that survive every later load:
// the progress store and the sound service (with its clips).
namespace content {

/// Builds the controller objects in the scene being built.
void BuildLongLivedControllers();

}  // namespace content
