/*
 * Moves and zooms the level's virtual camera from touch input and teleport requests. Dragging and
 * teleporting only set a target position, and the glide then carries the camera towards it at
 * limited speed. Zooming changes the orthographic size directly, within the zoom limits. Each
 * update ends by pushing the camera back inside the level's confining box, so that step must stay
 * last to see the frame's final position and size.
 */
#include "game/search/CameraService.h"

#include "game/comfort/ComfortSettings.h"
#include "game/level/GameLevel.h"
#include "game/search/UiUtilities.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Container.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace hog {

HOG_REGISTER_COMPONENT(CameraService)

void CameraService::Inject(Container& container) {
    virtualCamera = container.TryResolve<VirtualCamera>();
    gameLevel = container.TryResolve<GameLevel>();
}

float CameraService::ClampSize(float size) const {
    // std::clamp needs its low bound no higher than its high one; limits entered as {8, 2}
    // therefore pin the size to 8.
    return std::clamp(size, ZoomClamp.x, std::max(ZoomClamp.x, ZoomClamp.y));
}

void CameraService::OnStart() {
    if (!virtualCamera) {
        Log::Error("CameraService: no virtual camera in the level's container", this);
        return;
    }
    // Starting the target at the camera's own place keeps the first glide from pulling the view
    // away.
    targetCamPosition = virtualCamera->GetTransform().Position();
    virtualCamera->SetOrthographicSize(ClampSize(virtualCamera->OrthographicSize()));
    virtualCamera->SetClosestOrthographicSize(ZoomClamp.x);
    if (gameLevel)
        gameLevel->MessageBus().Subscribe<GameMessages::CameraTeleportRequest>(
            [this](GameMessages::CameraTeleportRequest msg) { ProcessTeleportRequest(msg); });
}

// The camera does not jump: Glide covers the distance over the next frames. A drag under way
// overwrites this target.
void CameraService::ProcessTeleportRequest(GameMessages::CameraTeleportRequest msg) { targetCamPosition = msg.Target; }

void CameraService::Zoom(float increment) {
    if (virtualCamera) virtualCamera->SetOrthographicSize(ClampSize(virtualCamera->OrthographicSize() - increment));
}

void CameraService::OnUpdate() {
    if (!virtualCamera) return;
    DragInput();
    Glide();
    PinchZoom();
    Confine();
}

void CameraService::DragInput() {
    Camera* camera = Camera::Main();
    // After this cancels a drag, a finger still held down does not resume it; a new press is
    // needed.
    if (UiUtilities::IsPointerOverUIObject() || Input::TouchCount() >= 2 || !camera) {
        isDragging = false;
        return;
    }
    Vector2 pointer = Input::PointerPosition();
    if (Input::PrimaryDown()) {
        isDragging = true;
        dragStartMousePosition = Vector3(pointer.x, pointer.y, 0);
        dragStartCameraPosition = virtualCamera->GetTransform().Position();
    }
    if (Input::PrimaryUp()) {
        isDragging = false;
    } else if (isDragging) {
        // Both screen points are converted through the camera as it is now, so its own movement
        // since the press does not count as dragging. With the camera at x = 10 and the finger
        // moved from world x 3 to 5, the target is 8, and the scene follows the finger.
        Vector3 start = camera->ScreenToWorldPoint(dragStartMousePosition);
        Vector3 now = camera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, 0));
        targetCamPosition = dragStartCameraPosition - (now - start);
    }
}

void CameraService::Glide() {
    Transform& placement = virtualCamera->GetTransform();
    Vector3 p = placement.Position();
    Vector3 toTarget = targetCamPosition - p;
    // Less motion keeps the glide's path and shortens its time.
    float step = MoveSpeed / ComfortSettings::MotionSeconds(1) * Time::DeltaTime();
    float distance = toTarget.Length();
    // Landing exactly on a target within one step prevents overshooting, and a distance of 0 never
    // reaches the division below.
    if (distance <= step || distance == 0)
        placement.SetPosition(targetCamPosition);
    else
        placement.SetPosition(p + toTarget * (step / distance));
}

void CameraService::PinchZoom() {
    if (Input::TouchCount() != 2) return;
    const Touch& a = Input::GetTouch(0);
    const Touch& b = Input::GetTouch(1);
    // Taking off each finger's last movement gives the earlier gap. If it grew from 100 to 130 in
    // 0.02 s at ZoomSpeed 1, the size shrinks by 0.6, which zooms in.
    float previous = ((a.Position - a.DeltaPosition) - (b.Position - b.DeltaPosition)).Length();
    float current = (a.Position - b.Position).Length();
    float size = virtualCamera->OrthographicSize() - (current - previous) * ZoomSpeed * Time::DeltaTime();
    virtualCamera->SetOrthographicSize(ClampSize(size));
}

void CameraService::Confine() {
    PolygonCollider2D* confiner = gameLevel ? gameLevel->ConfinerCollider() : nullptr;
    Camera* camera = Camera::Main();
    if (!confiner || !camera) return;
    Bounds area = confiner->Bounds();
    Vector3 c = area.center;
    Vector3 h = area.Extents();
    float s = virtualCamera->OrthographicSize();
    float y0 = camera->ViewportRect().y;
    // Half the view's width: the half height times the aspect of the viewport, which loses y0 of
    // the screen's height. Size 5 on a 1600 by 1000 screen with y0 = 0.2 gives 5 * 1600 / 800 =
    // 10.
    float w = s * static_cast<float>(Screen::Width()) / ((1 - y0) * static_cast<float>(Screen::Height()));
    Transform& placement = virtualCamera->GetTransform();
    Vector3 p = placement.Position();
    // A view larger than the area makes low exceed high, which std::clamp does not allow.
    auto clampInto = [](float v, float low, float high) {
        if (v < low) return low;
        if (v > high) return high;
        return v;
    };
    // For an area 20 wide centred on 0 and w = 6, x stays between -4 and 4.
    p.x = clampInto(p.x, c.x - h.x + w, c.x + h.x - w);
    p.y = clampInto(p.y, c.y - h.y + s, c.y + h.y - s);
    placement.SetPosition(p);
}

void CameraService::VisitFields(FieldVisitor& visitor) {
    visitor.Field("ZoomClamp", ZoomClamp);
    visitor.Field("ZoomSpeed", ZoomSpeed);
    visitor.Field("MoveSpeed", MoveSpeed);
}

void CameraService::VisitState(StateVisitor& visitor) const {
    visitor.State("targetCamPosition", targetCamPosition);
    visitor.State("isDragging", isDragging);
}

} // namespace hog
