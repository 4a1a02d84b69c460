#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace hog {

class CanvasGroup;
class Text;

// A line on the curtain between levels, such as the result of the level just finished;
// it clears itself once the curtain has lifted, so the next closing starts blank. The
// shell keeps the curtain closed until a line on it has been up long enough to read.
class CurtainCaption : public Component {
    HOG_COMPONENT(CurtainCaption)
public:
    void Show(const std::string& line);
    // True once the line has been on the closed curtain for `readableSeconds`, or when
    // there is no line.
    bool Read() const;
    void OnStart() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    Handle<Text> caption;
    Handle<CanvasGroup> group;
    // Set once the curtain has been seen closed with the caption on it.
    bool shownClosed = false;
    float readableSeconds = 1.5f;
    float closedSeconds = 0;
    // The real time at the last update, and whether the game was away since.
    double lastRealSeconds = 0;
    bool awaySinceUpdate = false;
};

} // namespace hog
