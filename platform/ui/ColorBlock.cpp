/*
 * Maps a selection state to its tint and hands the block's colours and timings to a field visitor
 * under fixed names.
 */
#include "platform/ui/ColorBlock.h"

#include "platform/scene/FieldVisitor.h"

namespace hog {

Color ColorBlock::ForState(SelectionState state) const {
    switch (state) {
    case SelectionState::Normal: return Normal;
    case SelectionState::Highlighted: return Highlighted;
    case SelectionState::Pressed: return Pressed;
    case SelectionState::Selected: return Selected;
    case SelectionState::Disabled: return Disabled;
    }
    // Reached only by a state not listed above; white, as a factor, leaves the graphic's own
    // colour unchanged.
    return Color::White();
}

void ColorBlock::VisitFields(FieldVisitor& visitor) {
    visitor.Field("normal", Normal);
    visitor.Field("highlighted", Highlighted);
    visitor.Field("pressed", Pressed);
    visitor.Field("selected", Selected);
    visitor.Field("disabled", Disabled);
    visitor.Field("colorMultiplier", ColorMultiplier);
    visitor.Field("fadeDuration", FadeDuration);
}

} // namespace hog
