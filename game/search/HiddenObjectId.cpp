/*
 * Registers the asset type and exposes its label and picture to field visitors by name.
 */
#include "game/search/HiddenObjectId.h"

#include "platform/render/Sprite.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_DATA_ASSET(HiddenObjectId)

void HiddenObjectId::VisitFields(FieldVisitor& visitor) {
    visitor.Field("Label", Label);
    visitor.Field("ObjectSprite", ObjectSprite);
}

} // namespace hog
