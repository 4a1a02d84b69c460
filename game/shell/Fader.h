#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class CanvasGroup;

// The curtain that hides the game while scenes change: a UI group whose opacity and
// input blocking the shell drives.
class Fader : public Component {
    HOG_COMPONENT(Fader)
public:
    CanvasGroup* Group() const { return group.Get(); }
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<CanvasGroup> group;
};

} // namespace hog
