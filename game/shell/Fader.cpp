#include "game/shell/Fader.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/CanvasGroup.h"

namespace hog {

HOG_REGISTER_COMPONENT(Fader)

void Fader::VisitFields(FieldVisitor& visitor) { visitor.Field("group", group); }

} // namespace hog
