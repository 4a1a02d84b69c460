/*
 * Runs once, at creation, and does nothing when ParentToSet resolves to null, so the object then
 * stays under the parent it already has.
 */
#include "game/tools/RuntimeParentSetter.h"

#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(RuntimeParentSetter)

void RuntimeParentSetter::OnCreate() {
    if (Transform* parent = ParentToSet.Get()) GetTransform().SetParent(parent, KeepWorld::Yes);
}

void RuntimeParentSetter::VisitFields(FieldVisitor& visitor) { visitor.Field("ParentToSet", ParentToSet); }

} // namespace hog
