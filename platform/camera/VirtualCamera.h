#pragma once

#include "platform/core/Component.h"

namespace hog {

// A placement the main camera takes on: each frame, once the per-frame steps have run,
// the enabled virtual camera of highest priority lends the main camera its world
// position and orthographic size (CameraBrain). Game code moves this object and sets
// this size instead of touching the camera.
class VirtualCamera : public Component {
    HOG_COMPONENT(VirtualCamera)
public:
    // Higher wins; of equal priorities the one enabled last wins.
    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    // The smallest orthographic size the view is ever given (its closest zoom), so that
    // pictures are never rasterised finer than that needs; 0 when this placement is not zoomed.
    float ClosestOrthographicSize() const { return closestOrthographicSize; }
    void SetClosestOrthographicSize(float value) { closestOrthographicSize = value; }

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    int priority = 10;
    float orthographicSize = 5;
    float closestOrthographicSize = 0;
};

} // namespace hog
