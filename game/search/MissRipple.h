#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector.h"

namespace hog {

class GameLevel;
class Image;

// Answers a tap that hit nothing with a ring that spreads and fades where the finger
// was. Each miss gets its own copy of the template ring, removed when it has faded.
class MissRipple : public Component {
    HOG_COMPONENT(MissRipple)
public:
    void Inject(Container& container) override;
    void OnCreate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

    // Starts a ripple centred on a screen point.
    void ShowAt(Vector2 screenPoint);

private:
    GameLevel* gameLevel = nullptr;
    Handle<Image> ripple;
    float duration = 0.45f;
    float startScale = 0.3f;
    float endScale = 1.4f;
    int ripplesShown = 0;
};

} // namespace hog
