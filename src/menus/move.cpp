/*
 * Scaling each step by deltaTime keeps the drift independent of the frame rate.
 */
#include "menus/move.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"

FW_REFLECT(move) {}

void move::Update() { transform().Translate({0.0f, 0.0f, fw::Time::deltaTime()}, fw::Space::Self); }
