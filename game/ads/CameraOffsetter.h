#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector.h"

#include <memory>
#include <vector>

namespace hog {

class Camera;

// Moves its camera's view up by the sum of the bottom offsets registered with it, so
// that whatever covers the bottom of the screen (the banner) hides none of the scene.
class CameraOffsetter : public Component {
    HOG_COMPONENT(CameraOffsetter)
public:
    // One contribution, shared by whoever registers it; entries are told apart by identity.
    struct Offset {
        // A fraction of the screen height.
        float BottomOffset = 0;
        void VisitFields(FieldVisitor& visitor);
    };

    // Registers the entry once, however often it is added.
    void AddOffset(const std::shared_ptr<Offset>& offset);
    void RemoveOffset(const std::shared_ptr<Offset>& offset);

    Rect CameraRect() const { return cameraRect; }

    void OnCreate() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    Handle<Camera> Target;
    Rect cameraRect{0, 0, 1, 1};
    std::vector<std::shared_ptr<Offset>> offsets;
    bool isDirty = false;
};

} // namespace hog
