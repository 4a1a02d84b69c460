/*
 * Copies the name of the referenced renderer's sprite to the object when Rename is called. Rename
 * does not search for a renderer: the reference comes from the scene's field or from
 * FillEmptyReferences, which SceneFiller calls.
 */
#include "game/tools/SpriteRendererRenamer.h"

#include "game/tools/SameObjectReference.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(SpriteRendererRenamer)

void SpriteRendererRenamer::Rename() {
    SpriteRenderer* renderer = spriteRenderer.Get();
    // Without a renderer or a sprite the object keeps its present name.
    if (!renderer || !renderer->GetSprite()) {
        Log::Warning("SpriteRendererRenamer: no sprite to take the name from", this);
        return;
    }
    GetGameObject().SetName(renderer->GetSprite()->Name());
}

bool SpriteRendererRenamer::FillEmptyReferences() { return FillFromSameObject(spriteRenderer, GetGameObject()); }

void SpriteRendererRenamer::VisitFields(FieldVisitor& visitor) { visitor.Field("spriteRenderer", spriteRenderer); }

} // namespace hog
