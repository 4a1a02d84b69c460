/*
 * Keeps a label's font size at 1 or more and holds the text scale in the engine's statics, where
 * all labels read the same value.
 */
#include "platform/ui/Text.h"

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

#include <algorithm>

namespace hog {

HOG_REGISTER_COMPONENT(Text)

namespace {
struct TextScale {
    float Value = 1;
};
} // namespace

void Text::SetFontSize(int value) { fontSize = std::max(1, value); }

float Text::Scale() { return Engine::Current().Statics<TextScale>().Value; }
// Zero, negative and NaN scales all fail the comparison and become 1.
void Text::SetScale(float scale) { Engine::Current().Statics<TextScale>().Value = scale > 0 ? scale : 1; }

void Text::VisitFields(FieldVisitor& visitor) {
    Graphic::VisitFields(visitor);
    visitor.Field("text", text);
    visitor.Field("fontSize", fontSize);
    visitor.Field("alignment", alignment);
    visitor.Field("followEnd", followEnd);
    // The visitor writes the field without SetFontSize, so the lower bound is applied again.
    fontSize = std::max(1, fontSize);
}

} // namespace hog
