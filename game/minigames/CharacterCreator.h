#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace hog {

class Sprite;
class SpriteRenderer;

// A character of the balloon game put together from random body parts. A child's torso
// matches its hands, which come as a set with it.
class CharacterCreator : public Component {
    HOG_COMPONENT(CharacterCreator)
public:
    void SetSprites();

    void VisitFields(FieldVisitor& visitor) override;

private:
    std::vector<std::shared_ptr<Sprite>> heads;
    std::vector<std::shared_ptr<Sprite>> torso;
    std::vector<std::shared_ptr<Sprite>> legs;
    std::vector<std::shared_ptr<Sprite>> hands;
    Handle<SpriteRenderer> headSprite;
    Handle<SpriteRenderer> torsoSprite;
    Handle<SpriteRenderer> legsSprite;
    Handle<SpriteRenderer> handLeftSprite;
    Handle<SpriteRenderer> handRightSprite;
    bool isChild = false;
};

} // namespace hog
