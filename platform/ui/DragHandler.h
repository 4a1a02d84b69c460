#pragma once

#include "platform/math/Vector.h"

namespace hog {

// A component that the pointer can drag: once a press moves past the event system's
// drag threshold, the nearest drag handler above the pressed element takes the
// gesture over from it, and the press gives no click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag() = 0;
    // Pointer movement since the previous frame, in screen pixels.
    virtual void OnDrag(Vector2 screenDelta) = 0;
    virtual void OnEndDrag() = 0;
};

} // namespace hog
