#include "game/search/SearchTargetUiElement.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hog {

HOG_REGISTER_COMPONENT(SearchTargetUiElement)
HOG_REGISTER_COMPONENT(GeneralCounter)

void SearchTargetUiElement::VisitFields(FieldVisitor& visitor) {
    visitor.Field("IconRenderer", iconRenderer);
    visitor.Field("CountLabel", countLabel);
}

void GeneralCounter::VisitFields(FieldVisitor& visitor) {
    visitor.Field("CounterText", counterText);
    visitor.Field("ProggressBar", proggressBar);
}

} // namespace hog
