#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace hog {

class CanvasGroup;
class Text;

// The curtain that hides the game while scenes change: a UI group whose opacity and
// input blocking the shell drives, and a line of text for what went wrong.
class Fader : public Component {
    HOG_COMPONENT(Fader)
public:
    CanvasGroup* Group() const { return group.Get(); }
    // Shows the text on the curtain; without a message text it is only logged.
    void ShowMessage(const std::string& text);
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<CanvasGroup> group;
    Handle<Text> message;
};

} // namespace hog
