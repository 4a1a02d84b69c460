/*
 * ShowMessage changes the text alone and leaves the group's opacity to its callers, so a message
 * is seen only while they keep the curtain closed.
 */
#include "game/shell/Fader.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace hog {

HOG_REGISTER_COMPONENT(Fader)

void Fader::ShowMessage(const std::string& text) {
    if (Text* shown = message.Get())
        shown->SetText(text);
    else
        Log::Warning("Fader: no message text to show \"" + text + "\" on", this);
}

void Fader::VisitFields(FieldVisitor& visitor) {
    visitor.Field("group", group);
    visitor.Field("message", message);
}

} // namespace hog
