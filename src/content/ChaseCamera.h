#pragma once
// The riding scene's main camera: a Camera with the chase-camera component following the
// bicycle, and the riding HUD it drives.
namespace fw {
class GameObject;
}

namespace content {

fw::GameObject* BuildChaseCamera(fw::GameObject* bike);

}  // namespace content
