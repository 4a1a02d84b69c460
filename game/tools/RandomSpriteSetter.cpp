/*
 * Puts a randomly drawn sprite on the renderer each time Setup is called, which the designer
 * operations do by name.
 */
#include "game/tools/RandomSpriteSetter.h"

#include "game/tools/SameObjectReference.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(RandomSpriteSetter)

void RandomSpriteSetter::Setup() {
    SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer || sprites.empty()) {
        Log::Warning("RandomSpriteSetter: needs a sprite renderer and at least one sprite", this);
        return;
    }
    // With four sprites the bounds are 0 and 4, and the index must stay at 3 or below. The current
    // sprite is not excluded, so a repeated Setup may leave the picture as it was.
    renderer->SetSprite(sprites[static_cast<size_t>(Random::Range(0, static_cast<int>(sprites.size())))]);
}

bool RandomSpriteSetter::FillEmptyReferences() { return FillFromSameObject(spriteRenderer, GetGameObject()); }

void RandomSpriteSetter::VisitFields(FieldVisitor& visitor) {
    visitor.Field("sprites", sprites);
    visitor.Field("spriteRenderer", spriteRenderer);
}

} // namespace hog
