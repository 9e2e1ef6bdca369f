#include "content/ChaseCamera.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "riders/BikeCamera.h"

namespace content {

ChaseCameraRig BuildChaseCamera(fw::GameObject* bike, fw::Behaviour& pauser) {
    fw::GameObject* go = fw::GameObject::Create("MainCamera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<fw::Camera>();
    camera->depth = 1;  // above any scenery camera
    auto* chase = go->AddComponent<BikeCamera>();
    chase->target = bike;
    // A little further and higher than the defaults, so the rider and the track ahead both fit
    // on a phone held sideways.
    chase->distance = 5.0f;
    chase->height = 1.0f;
    chase->Angle = 20.0f;
    chase->smooth = 0.3f;
    if (bike) {
        go->transform().SetPosition(bike->transform().position() + fw::Vec3(0.0f, 2.7f, -4.7f));
        go->transform().SetEulerAngles({20.0f, 0.0f, 0.0f});
    }
    return {go, chase, BuildRidingHud(*chase, pauser)};
}

}  // namespace content
