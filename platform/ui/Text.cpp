#include "platform/ui/Text.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

#include <algorithm>

namespace hog {

HOG_REGISTER_COMPONENT(Text)

void Text::SetFontSize(int value) { fontSize = std::max(1, value); }

void Text::VisitFields(FieldVisitor& visitor) {
    Graphic::VisitFields(visitor);
    visitor.Field("text", text);
    visitor.Field("fontSize", fontSize);
    visitor.Field("alignment", alignment);
    visitor.Field("followEnd", followEnd);
    fontSize = std::max(1, fontSize);
}

} // namespace hog
