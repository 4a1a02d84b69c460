#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/tween/TweenSettings.h"

namespace hog {

class RectTransform;

// A drawn UI element on a rect object. Its colour is the designer's; state transitions
// cross-fade a separate tint over it, so a button's colours never overwrite the colour
// a scene gave its picture. What a backend draws is DrawColor().
class Graphic : public Component {
    HOG_COMPONENT(Graphic)
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    // Whether the element takes pointer input (is found by the hit test).
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // The transition tint, white unless a cross-fade changed it.
    Color Tint() const { return tint; }
    // Fades the tint's four channels to the colour; a duration of 0 or less sets it at once.
    void CrossFadeColor(Color target, float duration, UpdateType timing);
    // Fades only the tint's alpha. A new fade of either kind replaces the running one.
    void CrossFadeAlpha(float alpha, float duration, UpdateType timing);

    // Colour times tint times the alpha of the groups above.
    Color DrawColor() const;

    // Null when the object has a plain transform; such an element is neither drawn nor hit.
    RectTransform* GetRectTransform() const;
    // Whether the screen point lies inside the element's rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    void OnCreate() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    struct Fade {
        Color From;
        Color To;
        float Duration = 0;
        float Elapsed = 0;
        UpdateType Clock = UpdateType::Scaled;
    };

    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();
    bool fading = false;
    Fade fade;
};

} // namespace hog
