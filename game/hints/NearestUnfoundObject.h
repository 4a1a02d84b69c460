#pragma once

#include "platform/math/Vector.h"

#include <vector>

namespace hog {

class HiddenObject;
class HiddenObjectsSearchService;

// The unfound object nearest to the point by squared 3-D distance; the earlier one in the
// list on ties. Null when every object is found.
HiddenObject* NearestUnfoundObject(const std::vector<HiddenObject*>& objects, Vector3 from);

// The same over the level's objects, from the main camera's position as it is now. Null
// without a search service or when every object is found.
HiddenObject* NearestUnfoundObjectToCamera(const HiddenObjectsSearchService* searchService);

} // namespace hog
