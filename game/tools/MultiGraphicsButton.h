#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

#include <vector>

namespace hog {

// A button whose state colours tint every graphic inside it, not just one: a framed
// picture with a label lights up, darkens when pressed and greys out as one piece.
class MultiGraphicsButton : public Button {
    HOG_COMPONENT(MultiGraphicsButton)
public:
    // The state's colour as set (the multiplier is left out), cross-faded over every graphic
    // on the button and below it in unscaled time, or at once when instant.
    void DoStateTransition(SelectionState state, bool instant) override;

    void VisitState(StateVisitor& visitor) const override;

private:
    // Gathered at the first state change, inactive ones included; children added later
    // are not picked up.
    std::vector<Handle<Graphic>> graphics;
};

} // namespace hog
