#pragma once
// Interstitial placements: an object under a screen whose activation fires the placement.
#include "ads/Adscaller_Vexa.h"

namespace fw {
class GameObject;
class Transform;
}

namespace content {

/// Adds the placement object for `location` under `screen`; it fires whenever the screen shows.
fw::GameObject* AddAdPlacement(fw::Transform* screen, Adscaller_Vexa::AdLocation location);
/// Makes `object` a placement of its own: it fires whenever it is activated.
void MakeAdPlacement(fw::GameObject* object, Adscaller_Vexa::AdLocation location);

}  // namespace content
