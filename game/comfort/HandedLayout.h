#pragma once

#include "platform/core/Component.h"

namespace hog {

// Lays a canvas out for the player's hand: the scene files place every piece of the
// interface for a right-handed player, and with the left-handed switch on each child of
// this canvas moves to its mirror image (the hint buttons to the left edge, the menu
// button and the counter with them). A child that spans the canvas is its own mirror.
class HandedLayout : public Component {
    HOG_COMPONENT(HandedLayout)
public:
    bool Mirrored() const { return mirrored; }
    // Mirrors or restores the children to match the hand asked for.
    void LayOutFor(bool leftHanded);

    void OnCreate() override;
    void OnDestroy() override;
    void VisitState(StateVisitor& visitor) const override;

private:
    bool mirrored = false;
    int changedHandler = 0;
};

} // namespace hog
