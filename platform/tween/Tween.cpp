/*
 * Forwards to the manager by run id; a handle without a manager is inactive.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenManager.h"

namespace hog {

bool Tween::IsActive() const { return manager && manager->IsActive(id); }

void Tween::Kill(KillMode mode) {
    if (manager) manager->Kill(id, mode);
}

} // namespace hog
