#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace hog {

class CanvasGroup;
class Text;

// A line on the curtain between levels, such as the result of the level just finished;
// it clears itself once the curtain has lifted, so the next closing starts blank.
class CurtainCaption : public Component {
    HOG_COMPONENT(CurtainCaption)
public:
    void Show(const std::string& line);
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    Handle<Text> caption;
    Handle<CanvasGroup> group;
    // Set once the curtain has been seen closed with the caption on it.
    bool shownClosed = false;
};

} // namespace hog
