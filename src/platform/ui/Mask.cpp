/*
 * Registers the mask type for reflection, with no fields of its own.
 */
#include "platform/ui/Mask.h"

#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT(Mask) {}

}  // namespace fw
