#pragma once

#include "game/hints/HintBase.h"
#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"

namespace hog {

class HiddenObject;
class HiddenObjectsSearchService;
class RectTransform;

// For a while, a hand on the screen turns to point at the unfound object nearest to the
// camera, following it as the player pans.
class HandHint : public HintBase {
    HOG_COMPONENT(HandHint)
public:
    void Enable() override;
    // The unfound object nearest to the main camera now; null when all are found.
    HiddenObject* FindNearestObject() const;

    void Inject(Container& container) override;
    void OnCreate() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    void Disable();
    void PointAt(const HiddenObject& target);
    // Scales the hand to the size with a bounce, replacing a scaling still under way.
    void ScaleHand(float size, Ease easing);

    float duration = 0;
    Handle<RectTransform> handRect;
    HiddenObjectsSearchService* searchService = nullptr;
};

} // namespace hog
