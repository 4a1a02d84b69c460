/*
 * Multiplies a box's designed size, and on request its anchored position, by the text scale.
 * OnCreate records the designed values before the first growth, and later growth starts from them
 * again, so successive scales do not compound. OnUpdate writes to the rect transform only when the
 * scale differs from the one last shown, while the two static queries compute the values for a
 * given scale and write nothing.
 */
#include "platform/ui/GrowsWithText.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hog {

HOG_REGISTER_COMPONENT(GrowsWithText)

namespace {
RectTransform* RectOf(GameObject& object) { return dynamic_cast<RectTransform*>(&object.GetTransform()); }
} // namespace

Vector2 GrowsWithText::SizeDeltaAt(const RectTransform& element, float textScale) {
    auto* grows = element.GetGameObject().GetComponent<GrowsWithText>();
    if (!grows) return element.SizeDelta();
    // Before its creation step the designed size is still the element's own.
    return grows->Grown(grows->created ? grows->designed : element.SizeDelta(), textScale);
}

Vector2 GrowsWithText::AnchoredPositionAt(const RectTransform& element, float textScale) {
    auto* grows = element.GetGameObject().GetComponent<GrowsWithText>();
    if (!grows || !grows->apart) return element.AnchoredPosition();
    return grows->Grown(grows->created ? grows->designedPosition : element.AnchoredPosition(), textScale);
}

// An axis that does not grow passes through: with only height set, {200, 40} at scale 1.5 gives
// {200, 60}.
Vector2 GrowsWithText::Grown(Vector2 size, float textScale) const {
    return {width ? size.x * textScale : size.x, height ? size.y * textScale : size.y};
}

void GrowsWithText::OnCreate() {
    RectTransform* rect = RectOf(GetGameObject());
    if (!rect) return;
    designed = rect->SizeDelta();
    designedPosition = rect->AnchoredPosition();
    created = true;
    OnUpdate();
}

void GrowsWithText::OnUpdate() {
    RectTransform* rect = RectOf(GetGameObject());
    // shownScale starts at 1, so at scale 1 the first call returns here and the box keeps its
    // designed values.
    if (!rect || shownScale == Text::Scale()) return;
    shownScale = Text::Scale();
    // Only the axes it grows along: the other may be sized by others meanwhile.
    Vector2 size = rect->SizeDelta(), grown = Grown(designed, shownScale);
    rect->SetSizeDelta({width ? grown.x : size.x, height ? grown.y : size.y});
    if (apart) {
        Vector2 position = rect->AnchoredPosition(), moved = Grown(designedPosition, shownScale);
        rect->SetAnchoredPosition({width ? moved.x : position.x, height ? moved.y : position.y});
    }
}

void GrowsWithText::VisitFields(FieldVisitor& visitor) {
    visitor.Field("width", width);
    visitor.Field("height", height);
    visitor.Field("apart", apart);
}

} // namespace hog
