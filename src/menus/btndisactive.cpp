#include "menus/btndisactive.h"

#include "platform/core/Reflect.h"
#include "platform/input/Input.h"

FW_REFLECT(btndisactive) {
    d.Field("hand", &btndisactive::hand);
    d.Field("once", &btndisactive::once);
}

namespace {

/// A first finger or the left mouse button went down this frame.
bool PrimaryPointerDown() {
    if (fw::Input::touchCount() > 0 && fw::Input::GetTouch(0).phase == fw::TouchPhase::Began) return true;
    return fw::Input::GetMouseButtonDown(0);
}

}  // namespace

void btndisactive::Update() {
    if (once || !PrimaryPointerDown()) return;
    once = true;
    if (hand) hand->SetActive(false);
}
