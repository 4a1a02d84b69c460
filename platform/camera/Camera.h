#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

#include <optional>

namespace hog {

// An orthographic view of the world onto a part of the screen. It looks along z from
// its object's world position; its rotation and scale play no part.
//
// The viewport rectangle is a fraction of the screen (x, y, width, height, origin at the
// bottom left), clipped to the screen: raising y to 0.1 with a height of 1 leaves the
// view the upper nine tenths. The view's centre sits at the viewport's centre and its
// height, twice the orthographic size, fills the viewport's pixel height; the width
// follows the viewport's aspect.
class Camera : public Component {
    HOG_COMPONENT(Camera)
public:
    // The first enabled camera marked main, in the order cameras were enabled; null
    // when there is none.
    static Camera* Main();

    // On by default, so that a scene's only camera is its main one.
    bool IsMain() const { return isMain; }
    void SetIsMain(bool value) { isMain = value; }
    // Half the visible height in world units.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    // The smallest orthographic size the view is ever given (its closest zoom), so that
    // pictures are never rasterised finer than that needs; 0 when the view is not zoomed.
    float ClosestOrthographicSize() const { return closestOrthographicSize; }
    void SetClosestOrthographicSize(float value) { closestOrthographicSize = value; }
    Rect ViewportRect() const { return viewportRect; }
    void SetViewportRect(Rect value) { viewportRect = value; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color value) { backgroundColor = value; }

    // The viewport in screen pixels, clipped to the screen.
    Rect PixelRect() const;
    // Viewport width over height in pixels; 1 for an empty viewport.
    float Aspect() const;

    // Screen pixels (origin bottom left); z is the world point's distance in front of the
    // camera, world z minus camera z. With an empty viewport or a size that is not
    // positive nothing can be seen: every point maps to the viewport's centre.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The inverse; the screen z is added to the camera's z. Without a view every screen
    // point maps to the camera's own position.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    // World units per screen pixel; empty when nothing can be seen.
    std::optional<float> UnitsPerPixel(const Rect& pixels) const;

    bool isMain = true;
    float orthographicSize = 5;
    float closestOrthographicSize = 0;
    Rect viewportRect{0, 0, 1, 1};
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
};

// Where a world point shows on the screen through the main camera; empty without one.
std::optional<Vector2> MainCameraWorldToScreen(Vector3 world);

} // namespace hog
