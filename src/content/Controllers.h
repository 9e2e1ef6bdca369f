#pragma once
// The long-lived controllers that the first scene creates and that survive every later load:
// the progress store, the sound service (with its clips), the ad configuration, network 1, the
// connectivity check and the rewarded-video controller.
namespace content {

/// Builds the controller objects in the scene being built.
void BuildLongLivedControllers();

}  // namespace content
