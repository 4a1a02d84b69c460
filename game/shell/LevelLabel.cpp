/*
 * Writes the level's number into a text at start, and again only when the revision of Texts
 * changes.
 */
#include "game/shell/LevelLabel.h"

#include "game/shell/App.h"
#include "kit/services/Texts.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(LevelLabel)

void LevelLabel::OnStart() { OnUpdate(); }

void LevelLabel::OnUpdate() {
    Text* text = label.Get();
    // Without a text the revision stays unrecorded, so a later update can still write the label.
    if (!text || shownRevision == Texts::Revision()) return;
    shownRevision = Texts::Revision();
    text->SetText(Texts::Format(format, fmt::arg("level", App::CurrentLevel() + 1)));
}

void LevelLabel::VisitFields(FieldVisitor& visitor) {
    visitor.Field("label", label);
    visitor.Field("format", format);
}

} // namespace hog
