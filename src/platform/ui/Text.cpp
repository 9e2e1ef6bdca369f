/*
 * Registers Text's own fields by name; raycastTarget, which its constructor changes, is not listed
 * here.
 */
#include "platform/ui/Text.h"

#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT(Text) {
    d.Field("text", &Text::text);
    d.Field("fontSize", &Text::fontSize);
    d.Field("alignment", &Text::alignment);
    d.Field("outline", &Text::outline);
}

}  // namespace fw
