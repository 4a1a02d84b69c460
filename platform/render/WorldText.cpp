/*
 * Passes a world text's fields by name to a visitor, so that code handling them needs no knowledge
 * of this class.
 */
#include "platform/render/WorldText.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(WorldText)

void WorldText::VisitFields(FieldVisitor& visitor) {
    visitor.Field("text", text);
    visitor.Field("fontSize", fontSize);
    visitor.Field("color", color);
    visitor.Field("sortingOrder", sortingOrder);
    visitor.Field("alignment", alignment);
}

} // namespace hog
