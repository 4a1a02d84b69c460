#pragma once

#include "game/level/GameMessages.h"
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace hog {

class GameLevel;
class VirtualCamera;

// Pans the level's view with one finger, zooms it with two, glides it to requested points
// and keeps it inside the playing area. It moves the virtual camera, which the rendering
// camera follows.
class CameraService : public Component {
    HOG_COMPONENT(CameraService)
public:
    // x: the closest zoom (smallest orthographic size), y: the widest view.
    Vector2 ZoomClamp{2, 8};
    float ZoomSpeed = 1;
    float MoveSpeed = 5;

    int UpdateOrder() const override { return 9; }

    void ProcessTeleportRequest(GameMessages::CameraTeleportRequest msg);
    // New size = size - increment, clamped to ZoomClamp.
    void Zoom(float increment);

    void Inject(Container& container) override;
    void OnStart() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    void DragInput();
    void Glide();
    void PinchZoom();
    void Confine();
    float ClampSize(float size) const;

    VirtualCamera* virtualCamera = nullptr;
    GameLevel* gameLevel = nullptr;
    Vector3 targetCamPosition;
    Vector3 dragStartCameraPosition;
    Vector3 dragStartMousePosition;
    bool isDragging = false;
};

} // namespace hog
