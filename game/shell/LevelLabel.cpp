/*
 * Fills the label once, at start, so a later change of level number does not reach it.
 */
#include "game/shell/LevelLabel.h"

#include "game/shell/App.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(LevelLabel)

void LevelLabel::OnStart() {
    Text* text = label.Get();
    if (!text) return;
    try {
        // Level 0 shows as "Level 1" with the default format. The format is a field, so mistakes
        // in it surface only here, at run time.
        text->SetText(fmt::format(fmt::runtime(format), App::CurrentLevel() + 1));
    } catch (const fmt::format_error& e) {
        Log::Error(fmt::format("LevelLabel: format \"{}\" cannot be filled: {}", format, e.what()), this);
    }
}

void LevelLabel::VisitFields(FieldVisitor& visitor) {
    visitor.Field("label", label);
    visitor.Field("format", format);
}

} // namespace hog
