#include "game/shell/CurtainCaption.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace hog {

HOG_REGISTER_COMPONENT(CurtainCaption)

void CurtainCaption::Show(const std::string& line) {
    if (Text* text = caption.Get()) text->SetText(line);
    shownClosed = false;
    closedSeconds = 0;
}

bool CurtainCaption::Read() const {
    const Text* text = caption.Get();
    return !text || text->GetText().empty() || closedSeconds >= readableSeconds;
}

void CurtainCaption::OnStart() { lastRealSeconds = Time::RealTimeSinceStart(); }

void CurtainCaption::OnUpdate() {
    // A frame is on screen for all of its length, however long a load made it (the game's
    // own step stops at a third of a second); the frame that ends a spell away from the
    // game was not watched, and counts no more than the game's step.
    double now = Time::RealTimeSinceStart();
    float seen = awaySinceUpdate ? Time::UnscaledDeltaTime() : static_cast<float>(now - lastRealSeconds);
    lastRealSeconds = now;
    awaySinceUpdate = false;
    Text* text = caption.Get();
    CanvasGroup* curtain = group.Get();
    if (!text || !curtain || text->GetText().empty()) return;
    // The caption is put up while the curtain is still open and fading in; it goes only
    // after the curtain has been fully closed and lifted again.
    if (curtain->Alpha() >= 1) {
        shownClosed = true;
        closedSeconds += seen;
    }
    if (shownClosed && curtain->Alpha() <= 0) {
        text->SetText("");
        shownClosed = false;
    }
}

void CurtainCaption::OnFocus(bool focused) {
    if (!focused) awaySinceUpdate = true;
}

void CurtainCaption::VisitFields(FieldVisitor& visitor) {
    visitor.Field("caption", caption);
    visitor.Field("group", group);
    visitor.Field("readableSeconds", readableSeconds);
}

void CurtainCaption::VisitState(StateVisitor& visitor) const {
    const Text* text = caption.Get();
    visitor.State("Caption", text ? text->GetText() : std::string());
}

} // namespace hog
