/*
 * Picks a target by one linear pass over the level's objects, skipping null entries and found
 * ones. Nothing is cached, so each call sees the current positions and found flags.
 */
#include "game/hints/NearestUnfoundObject.h"

#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace hog {

HiddenObject* NearestUnfoundObject(const std::vector<HiddenObject*>& objects, Vector3 from) {
    HiddenObject* nearest = nullptr;
    float nearestDistance = 0;
    for (HiddenObject* object : objects) {
        if (!object || object->IsFound) continue;
        float distance = (object->GetTransform().Position() - from).SquaredLength();
        // The null test lets the first candidate in, since no squared length is below the initial
        // 0.
        if (!nearest || distance < nearestDistance) {
            nearest = object;
            nearestDistance = distance;
        }
    }
    return nearest;
}

HiddenObject* NearestUnfoundObjectToCamera(const HiddenObjectsSearchService* searchService) {
    if (!searchService) return nullptr;
    Camera* camera = Camera::Main();
    // Without a main camera, distances are measured from the world origin.
    Vector3 from = camera ? camera->GetTransform().Position() : Vector3{};
    return NearestUnfoundObject(searchService->AllSearchObjects(), from);
}

} // namespace hog
