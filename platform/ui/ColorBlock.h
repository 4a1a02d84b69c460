#pragma once

#include "platform/math/Vector.h"
#include "platform/ui/SelectionState.h"

namespace hog {

class FieldVisitor;

// The tint of a selectable's target graphic in each state.
struct ColorBlock {
    Color Normal = Color::White();
    Color Highlighted{0.96f, 0.96f, 0.96f, 1};
    Color Pressed{0.78f, 0.78f, 0.78f, 1};
    Color Selected{0.96f, 0.96f, 0.96f, 1};
    Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    // Scales every state colour of the default transition.
    float ColorMultiplier = 1;
    // Seconds of the cross-fade between states.
    float FadeDuration = 0.1f;

    // The state's colour as set, without the multiplier.
    Color ForState(SelectionState state) const;

    void VisitFields(FieldVisitor& visitor);
    bool operator==(const ColorBlock&) const = default;
};

} // namespace hog
