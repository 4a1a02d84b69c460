/*
 * Lays the canvas's direct children out once at creation and again when the comfort settings
 * report a change, until OnDestroy removes the handler.
 */
#include "game/comfort/HandedLayout.h"

#include "game/comfort/ComfortSettings.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/StateVisitor.h"
#include "platform/ui/RectTransform.h"

namespace hog {

HOG_REGISTER_COMPONENT(HandedLayout)

void HandedLayout::OnCreate() {
    LayOutFor(ComfortSettings::LeftHanded());
    changedHandler = ComfortSettings::Changed().Add([this] { LayOutFor(ComfortSettings::LeftHanded()); });
}

// The handler captures this, so it must not outlive the component.
void HandedLayout::OnDestroy() { ComfortSettings::Changed().Remove(changedHandler); }

void HandedLayout::LayOutFor(bool leftHanded) {
    // Mirroring twice restores the first layout, so a repeated call for the same hand must do
    // nothing.
    if (leftHanded == mirrored) return;
    for (auto& child : GetGameObject().Children())
        if (auto* rect = dynamic_cast<RectTransform*>(&child->GetTransform())) rect->MirrorHorizontally();
    mirrored = leftHanded;
}

void HandedLayout::VisitState(StateVisitor& visitor) const { visitor.State("Mirrored", mirrored); }

} // namespace hog
