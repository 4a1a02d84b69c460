#pragma once

#include "game/messaging/GameMessages.h"
#include "game/search/HiddenObjectTable.h"
#include "platform/core/Component.h"

#include <utility>
#include <vector>

namespace hog {

class GameLevel;

// Turns taps on the scene into finds, counts finds per kind and in total, reports every
// find, and completes the level when the last object is found.
class HiddenObjectsSearchService : public Component {
    HOG_COMPONENT(HiddenObjectsSearchService)
public:
    // Per kind: x = instances found, y = instances in the level.
    struct Counts {
        int x = 0;
        int y = 0;
    };
    using FoundData = std::vector<std::pair<HiddenObjectId*, Counts>>;

    int FoundObjectsCount = 0;

    const FoundData& FoundObjectsData() const { return foundObjectsData; }
    // Null when the kind is not in the level.
    const Counts* FoundCountsOf(const HiddenObjectId* kind) const;
    const HiddenObjectTable* SearchObjects() const { return searchObjects; }
    const std::vector<HiddenObject*>& AllSearchObjects() const { return allSearchObjects; }
    int AllObjectsCount() const;

    void HandleInitialization(GameMessages::GameLevelInitialization msg);
    void HandleLoadedData(GameMessages::GameDataLoaded msg);
    // Finds every instance not yet found. The N key does it where the debugging aids are
    // on, unless a focused text field takes the key as typing.
    void FindAll();
    // For a level whose own game counts the finds: from now on this service takes no
    // taps, counts nothing and never completes the level.
    void DisableCounting();
    bool CountingDisabled() const { return countingDisabled; }

    void Inject(Container& container) override;
    void OnCreate() override;
    void OnUpdate() override;
    void VisitState(StateVisitor& visitor) const override;

private:
    void HandleFoundObject(HiddenObject& obj);
    void MissClicked();
    void CompleteIfAllFound();

    FoundData foundObjectsData;
    const HiddenObjectTable* searchObjects = nullptr;
    std::vector<HiddenObject*> allSearchObjects;
    GameLevel* gameLevel = nullptr;
    bool countingDisabled = false;
};

} // namespace hog
