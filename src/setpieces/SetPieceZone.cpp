/*
 * Tells ride-ins apart by listing which of the bicycle's colliders are inside: one entering an
 * empty list is a pass, later ones just join it, and exits empty it again.
 */
#include "setpieces/SetPieceZone.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "ride/CarController.h"

FW_REFLECT(SetPieceZone) {
    d.Field("setPiece", &SetPieceZone::setPiece);
    d.Field("passes", &SetPieceZone::passes);
}

bool SetPieceZone::IsPlayersBicycle(const fw::Collider& c) { return c.GetComponentInParent<CarController>() != nullptr; }

void SetPieceZone::OnTriggerEnter(fw::Collider& other) {
    if (!IsPlayersBicycle(other)) return;
    // A collider gone (a bicycle rebuilt) no longer holds the pass open.
    std::erase_if(inside_, [](const fw::Ref<fw::Collider>& r) { return !r.Get(); });
    // Read before the collider is added: of two entering in turn, the first finds an empty list
    // and counts, the second finds one entry and returns below.
    const bool fresh = inside_.empty();
    if (std::none_of(inside_.begin(), inside_.end(), [&](const fw::Ref<fw::Collider>& r) { return r.Get() == &other; }))
        inside_.emplace_back(&other);
    if (!fresh) return;
    ++passes;
    if (fw::Behaviour* s = setPiece.Get(); s && !s->enabled()) s->SetEnabled(true);
}

void SetPieceZone::OnTriggerExit(fw::Collider& other) {
    std::erase_if(inside_, [&](const fw::Ref<fw::Collider>& r) { return !r.Get() || r.Get() == &other; });
}
