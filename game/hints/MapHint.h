#pragma once

#include "game/hints/HintBase.h"

#include <memory>

namespace hog {

class HiddenObjectsSearchService;
class Prefab;

// At once, rings the unfound object nearest to the camera and sends the camera to it.
// It never runs for a while, so it can be used again straight away.
class MapHint : public HintBase {
    HOG_COMPONENT(MapHint)
public:
    void Enable() override;

    void Inject(Container& container) override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    std::shared_ptr<Prefab> hintPrefab;
    HiddenObjectsSearchService* searchService = nullptr;
};

} // namespace hog
