#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace hog {

class SpriteRenderer;

// A designer's tool that finds the drawables that lost their picture and gathers them
// (or the animated figure they belong to) under this object, for repair.
class MissedSpritesFinder : public Component {
    HOG_COMPONENT(MissedSpritesFinder)
public:
    std::vector<Handle<SpriteRenderer>> BrokenSpriteRenderers;

    // Every active drawable of the scene without a sprite.
    void Find();
    void ParentBroken();

    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace hog
