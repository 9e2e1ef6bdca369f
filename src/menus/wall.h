#pragma once
// wall: the list of a world's boundary walls, kept together on the object that holds them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class wall : public fw::Behaviour {
    FW_COMPONENT(wall, fw::Behaviour)

    std::vector<fw::Ref<fw::GameObject>> walls;  ///< object links: the walls, in building order
};
