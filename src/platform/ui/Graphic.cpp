/*
 * Lists the colour and the raycast flag with the type builder, under string names.
 */
#include "Graphic.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

void Graphic::Describe(TypeBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace eng
