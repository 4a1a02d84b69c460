#pragma once

#include "platform/tween/TweenSettings.h"

#include <cstdint>

namespace hog {

class TweenManager;

// A running tween, delayed call or sequence. Copies refer to the same run; a default-made
// handle, or one whose run has ended, is inactive and ignores Kill.
class Tween {
public:
    Tween() = default;

    // True from creation (delay included) until the run ends, is killed or loses its target.
    bool IsActive() const;
    void Kill(KillMode mode = KillMode::Stop);
    void Complete() { Kill(KillMode::Complete); }

protected:
    friend class TweenManager;
    Tween(TweenManager* owner, uint64_t runId) : manager(owner), id(runId) {}

    TweenManager* manager = nullptr;
    uint64_t id = 0;
};

} // namespace hog
