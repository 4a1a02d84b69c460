#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/curves/AnimationCurve.h"
#include "platform/routines/Routine.h"
#include "platform/ui/CanvasGroup.h"

#include <functional>

namespace hog {

// The opening and closing animations of the kit's dialogs, as routines on scaled game
// time. Each sets its final value once the duration is reached (at once for zero) and
// then calls `done`; a target destroyed meanwhile ends the routine quietly.

// Scales the element uniformly by the curve's value at the elapsed fraction.
Routine Bounce(Handle<GameObject> element, AnimationCurve curve, float duration, std::function<void()> done = {});
// Moves the group's alpha from `from` to `to` in proportion to the elapsed time.
Routine Fade(Handle<CanvasGroup> group, float duration, float from, float to, std::function<void()> done = {});

// A dialog's panel, its first child, the part its opening and closing bounce (none without children).
Handle<GameObject> DialogPanel(const GameObject& dialog);

} // namespace hog
