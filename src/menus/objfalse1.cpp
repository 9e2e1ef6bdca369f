/*
 * Start hides the object at once, with no delay; Time does the same as an operation.
 */
#include "menus/objfalse1.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

FW_REFLECT(objfalse1) { d.Op("Time", &objfalse1::Time); }

void objfalse1::Start() { gameObject().SetActive(false); }

void objfalse1::Time() { gameObject().SetActive(false); }
