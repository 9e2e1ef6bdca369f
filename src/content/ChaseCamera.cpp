#include "content/ChaseCamera.h"

#include "content/RidingHud.h"
#include "platform/core/GameObject.h"
#include "platform/input/ControlBindings.h"
#include "platform/render/Camera.h"
#include "riders/BikeCamera.h"

namespace content {

namespace {

// Keyboard and pad press the same on-screen controls a finger does, so every input goes one way.
void BindRidingKeys() {
    using fw::ControlBindings;
    ControlBindings::Clear();
    ControlBindings::Install();
    ControlBindings::Bind({"Up", "W", "PadRightTrigger", "PadA"}, "BikeCamera", "BikeAccelForward");
    ControlBindings::Bind({"Down", "S", "PadLeftTrigger", "PadB"}, "BikeCamera", "BikeAccelBack");
    ControlBindings::Bind({"Left", "A", "PadDpadLeft"}, "BikeCamera", "BikeSteer", -1.0f);
    ControlBindings::Bind({"Right", "D", "PadDpadRight"}, "BikeCamera", "BikeSteer", 1.0f);
    ControlBindings::BindAxis("Horizontal", 0.5f, "BikeCamera", "BikeSteer", "BikeSteer", -1.0f, 1.0f);
    ControlBindings::Bind({"Space", "PadX"}, "BikeCamera", "BikeHandBrake");
    ControlBindings::Bind({"LeftShift", "RightShift", "PadRightShoulder"}, "BikeCamera", "BikeShift");
    // Escape (a phone's back key) and the pad's start pause the ride, and resume it from the pause panel.
    ControlBindings::Bind({"Escape", "PadStart"}, "PauseMenu", "Pause");
    ControlBindings::Bind({"Escape", "PadStart"}, "PauseMenu", "Resume");
}

}  // namespace

fw::GameObject* BuildChaseCamera(fw::GameObject* bike) {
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
    BuildRidingHud(*chase);
    BindRidingKeys();
    return go;
}

}  // namespace content
