#include "menus/SelectionCamMovemoment.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

FW_REFLECT(SelectionCamMovemoment) {
    d.Field("vehicleRoot", &SelectionCamMovemoment::vehicleRoot);
    d.Field("cameraRotateSpeed", &SelectionCamMovemoment::cameraRotateSpeed);
    d.Field("x", &SelectionCamMovemoment::x);
}

namespace {

constexpr float kMaxSwipe = 2.0f;     // pixels a frame that count toward the orbit speed
constexpr float kIdleShare = 0.02f;   // of cameraRotateSpeed, the drift with no finger down
constexpr float kSpeedEase = 3.0f;    // per second, how fast the orbit speed follows
constexpr float kSwipeFov = 50.0f;    // degrees, the view while swiping
constexpr float kRestFov = 60.0f;     // degrees, the view at rest

/// The one finger on the screen, or the held mouse on a desktop with no finger down.
struct Swipe {
    bool down = false;   // exactly one finger (or the mouse) is down
    bool moved = false;  // and it moved this frame
    float dx = 0.0f;     // pixels moved along x this frame
    int pointer = fw::PointerEvent::kMouse;
};

Swipe ReadSwipe(fw::Vec2& lastMouse) {
    Swipe s;
    if (fw::Input::touchCount() > 0) {
        if (fw::Input::touchCount() != 1) return s;
        const fw::Touch t = fw::Input::GetTouch(0);
        s.down = true;
        s.moved = t.phase == fw::TouchPhase::Moved;
        s.dx = t.deltaPosition.x;
        s.pointer = t.fingerId;
        return s;
    }
    const fw::Vec2 mouse = fw::Input::mousePosition();
    if (fw::Input::GetMouseButton(0) && !fw::Input::GetMouseButtonDown(0)) {
        s.down = true;
        s.dx = mouse.x - lastMouse.x;
        s.moved = s.dx != 0.0f;
    }
    lastMouse = mouse;
    return s;
}

}  // namespace

void SelectionCamMovemoment::Update() {
    using fw::mathf::Clamp;
    using fw::mathf::Lerp;
    const float dt = fw::Time::deltaTime();
    const Swipe swipe = ReadSwipe(lastMouse_);
    fw::Camera* cam = fw::Camera::main();
    if (!fw::ui::IsPointerOverUI(swipe.pointer)) {
        if (swipe.down) {
            if (swipe.moved) {
                x = Lerp(x, Clamp(swipe.dx, -kMaxSwipe, kMaxSwipe) * cameraRotateSpeed, dt * kSpeedEase);
                if (cam) cam->fieldOfView = Lerp(Clamp(cam->fieldOfView, kSwipeFov, kRestFov), kSwipeFov, dt);
            }
        } else {
            x = Lerp(x, cameraRotateSpeed * kIdleShare, dt * kSpeedEase);
            if (cam) cam->fieldOfView = Lerp(cam->fieldOfView, kRestFov, dt);
        }
    }
    if (vehicleRoot) transform().RotateAround(vehicleRoot->position(), {0.0f, 1.0f, 0.0f}, x);
}
