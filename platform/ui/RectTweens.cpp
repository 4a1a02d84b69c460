/*
 * Binds a getter and setter pair of RectTransform at compile time for each tweened property and
 * passes it to Tweens::Property with the end value, duration and settings. The four functions
 * differ only in that pair and keep no state of their own.
 */
#include "platform/ui/RectTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace hog {

Tween RectTweens::AnchorMin(RectTransform& rect, Vector2 end, float duration, TweenSettings settings) {
    return Tweens::Property<&RectTransform::AnchorMin, &RectTransform::SetAnchorMin>(rect, end, duration,
                                                                                     std::move(settings));
}

Tween RectTweens::AnchorMax(RectTransform& rect, Vector2 end, float duration, TweenSettings settings) {
    return Tweens::Property<&RectTransform::AnchorMax, &RectTransform::SetAnchorMax>(rect, end, duration,
                                                                                     std::move(settings));
}

// The end value is a delta on the distance between the anchors, not the final size: with anchors
// 300 apart, an end of -100 leads to a width of 200.
Tween RectTweens::SizeDelta(RectTransform& rect, Vector2 end, float duration, TweenSettings settings) {
    return Tweens::Property<&RectTransform::SizeDelta, &RectTransform::SetSizeDelta>(rect, end, duration,
                                                                                     std::move(settings));
}

Tween RectTweens::AnchoredPosition(RectTransform& rect, Vector2 end, float duration, TweenSettings settings) {
    return Tweens::Property<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>(rect, end, duration,
                                                                                                   std::move(settings));
}

} // namespace hog
