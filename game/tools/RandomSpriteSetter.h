#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace hog {

class Sprite;
class SpriteRenderer;

// A designer's tool: gives the drawable one of several pictures at random, so a scene of
// repeated props does not look stamped.
class RandomSpriteSetter : public Component {
    HOG_COMPONENT(RandomSpriteSetter)
public:
    void Setup();
    // The editor's fill-in: an empty spriteRenderer becomes the SpriteRenderer on this object; true when it did.
    bool FillEmptyReferences();

    void VisitFields(FieldVisitor& visitor) override;

private:
    std::vector<std::shared_ptr<Sprite>> sprites;
    Handle<SpriteRenderer> spriteRenderer;
};

} // namespace hog
