/*
 * Holds the widgets of the search list and of the overall counter. A list entry also keeps its
 * completed state and dims its picture and count to match, while the overall counter just hands
 * out its text and bar for others to fill.
 */
#include "game/search/SearchTargetUiElement.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hog {

HOG_REGISTER_COMPONENT(SearchTargetUiElement)
HOG_REGISTER_COMPONENT(GeneralCounter)

void SearchTargetUiElement::SetCompleted(bool value) {
    if (GameObject* mark = completedMark.Get()) mark->SetActive(value);
    // Scaling must happen once per change: an alpha of 0.8 dims to 0.32 and comes back as 0.8, but
    // a repeated dimming would take it to 0.128. The mark above is set every time, so it follows
    // the state from the first call.
    if (completed == value) return;
    completed = value;
    // Alpha is scaled, not set, so the designer's own colours come back unchanged.
    float factor = value ? CompletedAlpha : 1 / CompletedAlpha;
    for (Graphic* graphic : {static_cast<Graphic*>(iconRenderer.Get()), static_cast<Graphic*>(countLabel.Get())}) {
        if (!graphic) continue;
        Color color = graphic->GetColor();
        color.a *= factor;
        graphic->SetColor(color);
    }
}

void SearchTargetUiElement::VisitFields(FieldVisitor& visitor) {
    visitor.Field("IconRenderer", iconRenderer);
    visitor.Field("CountLabel", countLabel);
    visitor.Field("CompletedMark", completedMark);
}

void SearchTargetUiElement::VisitState(StateVisitor& visitor) const { visitor.State("IsCompleted", completed); }

void GeneralCounter::VisitFields(FieldVisitor& visitor) {
    visitor.Field("CounterText", counterText);
    visitor.Field("ProggressBar", proggressBar);
}

} // namespace hog
