#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class SpriteRenderer;

// A designer's tool: names the object after its picture, so the hierarchy reads.
class SpriteRendererRenamer : public Component {
    HOG_COMPONENT(SpriteRendererRenamer)
public:
    void Rename();
    // The editor's fill-in: an empty spriteRenderer becomes the SpriteRenderer on this object; true when it did.
    bool FillEmptyReferences();

    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<SpriteRenderer> spriteRenderer;
};

} // namespace hog
