#pragma once

#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSettings.h"

namespace hog {

class RectTransform;

// Tweens of a rect transform's layout, on the running engine's tween manager.
class RectTweens {
public:
    static Tween AnchorMin(RectTransform& rect, Vector2 end, float duration, TweenSettings settings = {});
    static Tween AnchorMax(RectTransform& rect, Vector2 end, float duration, TweenSettings settings = {});
    static Tween SizeDelta(RectTransform& rect, Vector2 end, float duration, TweenSettings settings = {});
    static Tween AnchoredPosition(RectTransform& rect, Vector2 end, float duration, TweenSettings settings = {});
};

} // namespace hog
