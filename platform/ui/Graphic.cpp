/*
 * Gives drawn UI elements their colour fades and their hit area. A cross-fade is stored with its
 * start, target and clock; OnUpdate moves the tint along it, and DrawColor combines the tint with
 * the set colour when asked, so a fade never writes to that colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

namespace hog {

void Graphic::CrossFadeColor(Color target, float duration, UpdateType timing) {
    if (duration <= 0) {
        tint = target;
        fading = false;
        return;
    }
    // Starting from the present tint lets a fade that replaces a running one go on without a jump.
    fade = Fade{tint, target, duration, 0, timing};
    fading = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, UpdateType timing) {
    // Like any new fade it ends the running one, here leaving the colour channels as they are.
    Color target = tint;
    target.a = alpha;
    CrossFadeColor(target, duration, timing);
}

void Graphic::OnUpdate() {
    if (!fading) return;
    fade.Elapsed += fade.Clock == UpdateType::Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    float t = fade.Elapsed / fade.Duration;
    fading = t < 1;
    // After 0.05 of 0.1 seconds t is 0.5, halfway. From 1 on the target itself is set, so a long
    // frame cannot overshoot it.
    tint = fading ? Color::Lerp(fade.From, fade.To, t) : fade.To;
}

Color Graphic::DrawColor() const {
    Color drawn = color * tint;
    drawn.a *= CanvasGroup::Resolve(GetGameObject()).Alpha;
    return drawn;
}

RectTransform* Graphic::GetRectTransform() const { return ComponentCast<RectTransform>(&GetTransform()); }

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
    RectTransform* rect = GetRectTransform();
    if (!rect) return false;
    // A collapsed element (scale 0) covers no point at all.
    auto local = rect->LocalToWorld().InverseTransformPoint(screenPoint);
    // Testing in the element's own space keeps the answer right for rotated and scaled elements.
    return local && rect->LocalRect().Contains(*local);
}

void Graphic::OnCreate() {
    if (!GetRectTransform())
        Log::Warning(fmt::format("{}: a UI element needs a rect transform; it is neither drawn nor hit",
                                 DescribeForLog()),
                     this);
}

void Graphic::VisitFields(FieldVisitor& visitor) {
    visitor.Field("color", color);
    visitor.Field("raycastTarget", raycastTarget);
}

} // namespace hog
