/*
 * Finds the nearest unfound object, spends a use, puts a marker on the object and asks over the
 * bus for the camera to jump there. It leaves isActive false, so SpendUse does not refuse the next
 * use.
 */
#include "game/hints/MapHint.h"

#include "game/hints/NearestUnfoundObject.h"
#include "game/level/GameMessages.h"
#include "game/level/MessageBus.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "platform/core/Container.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Prefab.h"

namespace hog {

HOG_REGISTER_COMPONENT(MapHint)

void MapHint::Inject(Container& container) {
    // The base call finds the level; without it Bus would return null and no camera request would
    // go out.
    HintBase::Inject(container);
    searchService = container.TryResolve<HiddenObjectsSearchService>();
}

void MapHint::Enable() {
    HiddenObject* target = NearestUnfoundObjectToCamera(searchService);
    // With nothing left to find there is nothing to ring: no use is spent.
    if (!target) return;
    if (!SpendUse()) return;
    Transform& placement = target->GetTransform();
    if (hintPrefab) {
        // The marker is a child of the object, so its scale of 0.2 is relative to the object's
        // own.
        GameObject& marker = Instantiate(*hintPrefab, &placement);
        marker.GetTransform().SetLocalScale({0.2f, 0.2f, 0});
    } else {
        Log::Error("MapHint: no hintPrefab set; the object is not ringed", this);
    }
    Vector3 position = placement.Position();
    // Only x and y come from the object: one at (3, 4, 1) gives the target (3, 4, -10).
    if (MessageBus* bus = Bus()) bus->Publish(GameMessages::CameraTeleportRequest{{position.x, position.y, -10}});
}

void MapHint::VisitFields(FieldVisitor& visitor) {
    HintBase::VisitFields(visitor);
    visitor.Field("hintPrefab", hintPrefab);
}

} // namespace hog
