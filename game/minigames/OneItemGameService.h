#pragma once

#include "game/messaging/GameMessages.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace hog {

class GameLevel;
class GameObject;
class HiddenObject;
class HiddenObjectsSearchService;
class OneItemUiService;
class Prefab;
class Transform;

// The one-item game: copies of one item, chosen at random, are hidden at the places below
// a container, and once the tutorial is closed the player finds as many as the clock
// allows. This service alone counts the copies; the level's search service stands aside.
class OneItemGameService : public Component {
    HOG_COMPONENT(OneItemGameService)
public:
    int FoundObjectsCount = 0;
    bool SingleObjGameTutorialShown = false;

    int MaxObjectsCount() const { return countOfObjects; }
    float Timer() const { return timer; }
    float LevelNormalizedProgress() const;
    float LevelTimeNormalizedProgress() const;
    bool LevelFinished() const { return levelFinished; }
    // The copies hidden in this game, in the order they were placed.
    const std::vector<Handle<HiddenObject>>& Copies() const { return copies; }

    void OnTutorialFinished(SingleObjMiniGameMessages::TutorialFinished msg);

    void Inject(Container& container) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    void SetItems();
    void CollectPlaces();
    void HandleFoundObject(HiddenObject& obj);
    void EndGame();

    // From the scene; without it nothing is hidden.
    int countOfObjects = 0;
    float timer = 0;
    GameLevel* gameLevel = nullptr;
    OneItemUiService* uiService = nullptr;
    HiddenObjectsSearchService* searchService = nullptr;
    std::vector<std::shared_ptr<Prefab>> objectPrefabs;
    Handle<GameObject> pivotContainer;
    float topOffset = 5;
    float bonusLevelDuration = 60;
    std::vector<Transform*> pivots;
    std::vector<Handle<HiddenObject>> copies;
    bool levelFinished = false;
};

} // namespace hog
