#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class Image;
class RectTransform;
class SpriteRenderer;

// Lays a UI picture exactly over a sprite of the scene, for an orthographic main camera
// and a UI whose units are screen pixels.
class ImageToSpriteSync : public Component {
    HOG_COMPONENT(ImageToSpriteSync)
public:
    Handle<SpriteRenderer> Target;

    void Sync();
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<RectTransform> selfRect;
    Handle<Image> selfRenderer;
};

} // namespace hog
