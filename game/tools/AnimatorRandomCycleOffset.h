#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class Animator;

// Gives the animator's "Offset" parameter, which its states use as their cycle offset, a
// random value at scene start, so that figures sharing a state machine are out of step.
class AnimatorRandomCycleOffset : public Component {
    HOG_COMPONENT(AnimatorRandomCycleOffset)
public:
    // The animator's id of "Offset", computed once per run.
    static int OFFSET_HASH();

    // The editor's fill-in: an empty animator becomes the Animator on this object; true when it did.
    bool FillEmptyReferences();

    void OnStart() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<Animator> animator;
};

} // namespace hog
