/*
 * Turns a live component into JSON by sending a visitor through it: VisitFields feeds a
 * FieldWriter for the editor fields, and VisitState feeds a StateVisitor for the run-time state.
 */
#include "platform/scene/FieldJson.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/FieldWriter.h"
#include "platform/scene/PathReference.h"
#include "platform/scene/StateVisitor.h"

namespace hog {

nlohmann::ordered_json FieldsToJson(Component& component) {
    // References are encoded relative to the component's scene, so the component must already
    // belong to a game object.
    FieldWriter writer(component, PathReference::DescribingEncoder(component.GetGameObject().GetScene()),
                       SecretFields::Hidden);
    return writer.Write([&component](FieldVisitor& visitor) { component.VisitFields(visitor); });
}

nlohmann::ordered_json StateToJson(const Component& component) {
    StateVisitor visitor;
    component.VisitState(visitor);
    return visitor.Values();
}

} // namespace hog
