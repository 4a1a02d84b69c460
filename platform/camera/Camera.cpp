/*
 * Keeps the enabled cameras in a list and converts between world and screen points. Both
 * conversions start from the same pixel rectangle and the same units per pixel, so they undo each
 * other whenever there is a view. Main searches the list that OnEnable and OnDisable maintain.
 */
#include "platform/camera/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

#include <algorithm>
#include <vector>

namespace hog {

HOG_REGISTER_COMPONENT(Camera)

namespace {

struct EnabledCameras {
    std::vector<Camera*> List;
};

// The list lives in the current engine, so enabling, disabling or searching needs one to be
// current.
std::vector<Camera*>& EnabledList() { return Engine::Current().Statics<EnabledCameras>().List; }

} // namespace

Camera* Camera::Main() {
    for (Camera* camera : EnabledList())
        if (camera->IsMain()) return camera;
    return nullptr;
}

void Camera::OnEnable() {
    auto& list = EnabledList();
    // A camera is listed once however often it is enabled; after a disable it rejoins at the end,
    // behind the others.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(EnabledList(), this); }

Rect Camera::PixelRect() const {
    float width = static_cast<float>(Screen::Width());
    float height = static_cast<float>(Screen::Height());
    float left = std::clamp(viewportRect.x, 0.0f, 1.0f);
    float bottom = std::clamp(viewportRect.y, 0.0f, 1.0f);
    // The far edges are clamped no lower than the near ones, so a size is never negative. They
    // start from the unclamped corner: x -0.2 with width 1 shows 0 to 0.8.
    float right = std::clamp(viewportRect.x + viewportRect.width, left, 1.0f);
    float top = std::clamp(viewportRect.y + viewportRect.height, bottom, 1.0f);
    return {left * width, bottom * height, (right - left) * width, (top - bottom) * height};
}

float Camera::Aspect() const {
    Rect pixels = PixelRect();
    return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

std::optional<float> Camera::UnitsPerPixel(const Rect& pixels) const {
    // Written as a negation so that NaN counts as no view too.
    if (!(pixels.width > 0 && pixels.height > 0 && orthographicSize > 0)) return std::nullopt;
    // With size 5 and 1000 pixels of height, a pixel is 0.01 units, on both axes.
    return 2 * orthographicSize / pixels.height;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Rect pixels = PixelRect();
    Vector3 eye = GetTransform().Position();
    Vector2 center = pixels.Center();
    std::optional<float> unitsPerPixel = UnitsPerPixel(pixels);
    if (!unitsPerPixel) return {center.x, center.y, world.z - eye.z};
    return {center.x + (world.x - eye.x) / *unitsPerPixel, center.y + (world.y - eye.y) / *unitsPerPixel,
            world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect pixels = PixelRect();
    Vector3 eye = GetTransform().Position();
    Vector2 center = pixels.Center();
    std::optional<float> unitsPerPixel = UnitsPerPixel(pixels);
    if (!unitsPerPixel) return {eye.x, eye.y, eye.z + screen.z};
    return {eye.x + (screen.x - center.x) * *unitsPerPixel, eye.y + (screen.y - center.y) * *unitsPerPixel,
            eye.z + screen.z};
}

// The closest orthographic size is not visited, so it is set only through its setter.
void Camera::VisitFields(FieldVisitor& visitor) {
    visitor.Field("isMain", isMain);
    visitor.Field("orthographicSize", orthographicSize);
    visitor.StructField("viewportRect", [this](FieldVisitor& members) {
        members.Field("x", viewportRect.x);
        members.Field("y", viewportRect.y);
        members.Field("width", viewportRect.width);
        members.Field("height", viewportRect.height);
    });
    visitor.Field("backgroundColor", backgroundColor);
}

std::optional<Vector2> MainCameraWorldToScreen(Vector3 world) {
    // Checked first, because Main reads the current engine.
    if (!Engine::HasCurrent()) return std::nullopt;
    Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(world).XY();
}

} // namespace hog
