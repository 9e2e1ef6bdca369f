#include "menus/carrotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

FW_REFLECT(carrotate) {}

// Per frame, not per second: the turntable spins with the frame rate, as it always has.
void carrotate::Update() { transform().Rotate({0.0f, 2.0f, 0.0f}, fw::Space::Self); }
