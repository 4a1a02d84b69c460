/*
 * Creates the rect objects and centred text labels that small cards are put together from, each as
 * a child of a given parent.
 */
#include "platform/sdk/local/CardElements.h"

#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hog {

// Valid only for objects created with TransformKind::Rect, as the cast is not checked.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.GetTransform()); }

GameObject& CardElement(Scene& scene, const char* name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& object = scene.CreateObject(name, &parent, TransformKind::Rect);
    RectOf(object).SetAnchoredPosition(position);
    RectOf(object).SetSizeDelta(size);
    return object;
}

Text& CardLabel(Scene& scene, GameObject& parent, const char* text, int fontSize, Color color, Vector2 size) {
    auto& label = CardElement(scene, "Label", parent, {0, 0}, size).AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(Alignment::MiddleCenter);
    // Keeps the label from catching taps meant for a button under it.
    label.SetRaycastTarget(false);
    return label;
}

} // namespace hog
