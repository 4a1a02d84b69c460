/*
 * Answers a button state change by fading a whole list of graphics to the state's colour, and adds
 * the list's size to the visited state.
 */
#include "game/tools/MultiGraphicsButton.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/StateVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(MultiGraphicsButton)

void MultiGraphicsButton::DoStateTransition(SelectionState state, bool instant) {
    const Color color = Colors().ForState(state);
    // Empty stands for not gathered yet, so a button without any graphics searches again at each
    // change.
    if (graphics.empty())
        for (Graphic* graphic : GetGameObject().GetComponentsInChildren<Graphic>(IncludeInactive::Yes))
            graphics.emplace_back(graphic);
    // Graphics destroyed since gathering are skipped.
    for (const Handle<Graphic>& handle : graphics)
        if (Graphic* graphic = handle.Get())
            graphic->CrossFadeColor(color, instant ? 0 : Colors().FadeDuration, UpdateType::Unscaled);
}

void MultiGraphicsButton::VisitState(StateVisitor& visitor) const {
    Button::VisitState(visitor);
    visitor.State("graphics", static_cast<int>(graphics.size()));
}

} // namespace hog
