/*
 * Makes an object an ad placement by adding an Adscaller_Vexa and then setting its location;
 * AddAdPlacement first creates that object under the screen.
 */
#include "content/AdPlacements.h"

#include "platform/core/GameObject.h"

namespace content {

fw::GameObject* AddAdPlacement(fw::Transform* screen, Adscaller_Vexa::AdLocation location) {
    fw::GameObject* placement = fw::GameObject::Create("AdsCaller", screen);
    MakeAdPlacement(placement, location);
    return placement;
}

void MakeAdPlacement(fw::GameObject* object, Adscaller_Vexa::AdLocation location) {
    object->AddComponent<Adscaller_Vexa>()->adLocation = location;
}

}  // namespace content
