/*
 * Runs a timed search for copies of one randomly chosen item. OnCreate hides the copies and
 * listens for the end of the tutorial; OnStart shows the tutorial, or moves on at once if this
 * level's reward is already paid. After the tutorial OnUpdate runs the clock and turns taps into
 * finds. EndGame is reached when the last copy is found or the time is up, and levelFinished keeps
 * it from running twice. The reward is granted there, before the end is announced.
 */
#include "game/minigames/OneItemGameService.h"

#include "game/level/GameLevel.h"
#include "game/minigames/MinigameStars.h"
#include "game/minigames/OneItemUiService.h"
#include "game/minigames/PlayArea.h"
#include "game/search/FindReport.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "game/search/UiUtilities.h"
#include "platform/camera/Camera.h"
#include "platform/core/Container.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace hog {

HOG_REGISTER_COMPONENT(OneItemGameService)

namespace {

// The template's picture, read from a copy built apart and thrown away unstarted.
std::shared_ptr<Sprite> PictureOf(const Prefab& prefab, Engine& engine) {
    // The scratch scene is local, so the copy goes with it on return, while the shared pointer
    // keeps the picture alive.
    Scene scratch(engine, "template", "", -1);
    GameObject& probe = prefab.InstantiateInto(scratch, nullptr, ActivateNow::No);
    auto* renderer = probe.GetComponentInChildren<SpriteRenderer>(IncludeInactive::Yes);
    return renderer ? renderer->GetSprite() : nullptr;
}

} // namespace

// Measured against the copies really hidden, since SetItems may lower countOfObjects. Six found of
// ten gives 0.6, which is worth two stars.
float OneItemGameService::LevelNormalizedProgress() const {
    return MinigameStars::Result(FoundObjectsCount, countOfObjects);
}

// The share of time used, not left: with 15 of 60 seconds remaining it is 0.75. A duration of zero
// or less counts as fully used, which avoids the division.
float OneItemGameService::LevelTimeNormalizedProgress() const {
    return bonusLevelDuration > 0 ? (bonusLevelDuration - timer) / bonusLevelDuration : 1.0f;
}

// The screen and the search service are optional, and their uses are guarded. Without a level,
// OnCreate gives up.
void OneItemGameService::Inject(Container& container) {
    gameLevel = container.TryResolve<GameLevel>();
    uiService = container.TryResolve<OneItemUiService>();
    searchService = container.TryResolve<HiddenObjectsSearchService>();
}

// Stopping early without a level also skips the subscription. The tutorial flag then stays false
// unless set from outside, so OnUpdate never reaches the code that uses gameLevel unchecked.
void OneItemGameService::OnCreate() {
    if (!gameLevel) {
        Log::Error("OneItemGameService: no GameLevel in the level's container", this);
        return;
    }
    // The search service would count a tapped copy too and complete the level when the
    // last is found; here the copies are this game's, and the level ends on the result screen.
    if (searchService) searchService->DisableCounting();
    gameLevel->MessageBus().Subscribe<SingleObjMiniGameMessages::TutorialFinished>(
        [this](SingleObjMiniGameMessages::TutorialFinished msg) { OnTutorialFinished(msg); });
    SetItems();
    timer = bonusLevelDuration;
}

void OneItemGameService::OnStart() {
    if (gameLevel && MinigameStars::PaidForCurrentLevel()) {
        // A zero timer together with levelFinished keeps OnUpdate from calling EndGame while the
        // completion sent by MoveOn is on its way.
        timer = 0;
        levelFinished = true;
        MinigameStars::MoveOn(*gameLevel, *this);
        return;
    }
    timer = bonusLevelDuration;
    if (gameLevel && !SingleObjGameTutorialShown)
        gameLevel->MessageBus().Publish(SingleObjMiniGameMessages::ShowTutorial{});
}

// This flag is what starts the clock; until it is set OnUpdate returns at once and taps find
// nothing.
void OneItemGameService::OnTutorialFinished(SingleObjMiniGameMessages::TutorialFinished) {
    SingleObjGameTutorialShown = true;
}

// On an error the list stays empty, and SetItems then lowers the count to zero.
void OneItemGameService::CollectPlaces() {
    pivots.clear();
    GameObject* container = pivotContainer.Get();
    std::optional<Bounds> area = PlayAreaBounds(gameLevel);
    if (!container || !area) {
        Log::Error("OneItemGameService: needs a container of places and a play area; nothing is hidden", this);
        return;
    }
    for (Transform* place : container->GetComponentsInChildren<Transform>(IncludeInactive::No))
        if (&place->GetGameObject() != container && InsidePlayArea(*area, place->Position(), topOffset))
            pivots.push_back(place);
}

void OneItemGameService::SetItems() {
    pivots.clear();
    if (objectPrefabs.empty()) {
        Log::Error("OneItemGameService: no item templates; nothing is hidden", this);
        countOfObjects = 0;
        return;
    }
    const std::shared_ptr<Prefab>& chosen =
        objectPrefabs[static_cast<size_t>(Random::Range(0, static_cast<int>(objectPrefabs.size())))];
    if (Image* target = uiService ? uiService->TargetItem() : nullptr)
        target->SetSprite(PictureOf(*chosen, Engine::Current()));
    CollectPlaces();
    // Each copy needs its own place, so the goal shrinks to fit. With 20 wanted and 12 places, 12
    // are hidden, and finding 6 of them gives 0.5.
    if (static_cast<int>(pivots.size()) < countOfObjects) countOfObjects = static_cast<int>(pivots.size());
    if (countOfObjects <= 0) return;
    for (int i = 0; i < countOfObjects; ++i) {
        size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(pivots.size())));
        GameObject& copy = Instantiate(*chosen, pivots[pick]->Position(), 0);
        if (auto* item = copy.GetComponent<HiddenObject>()) copies.emplace_back(item);
        // A used place is removed, so no two copies share one. The cap above guarantees that the
        // list is not empty at the next draw.
        pivots.erase(pivots.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void OneItemGameService::OnUpdate() {
    if (!SingleObjGameTutorialShown) return;
    if (timer <= 0) {
        // If the last copy was found early, the clock still runs down to this point, and
        // levelFinished prevents a second ending.
        if (!levelFinished) EndGame();
        timer = 0;
        return;
    }
    timer -= Time::DeltaTime();
    // The frame in which time runs out accepts no tap; the next update ends the game and sets the
    // timer back to 0.
    if (timer < 0) return;
    // A press on the interface is not also a tap on the scene behind it.
    if (!Input::PrimaryDown() || UiUtilities::IsPointerOverUIObject()) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    Vector3 world = camera->ScreenToWorldPoint(Vector3(Input::PointerPosition()));
    Collider2D* hit = Physics2D::OverlapPoint(world.XY());
    if (!hit) return;
    if (auto* object = hit->GetGameObject().GetComponent<HiddenObject>()) HandleFoundObject(*object);
}

void OneItemGameService::HandleFoundObject(HiddenObject& obj) {
    // A second tap on a found copy must not count again.
    if (obj.IsFound) return;
    // Raised before the messages go out, so their handlers already see the new count.
    FoundObjectsCount += 1;
    obj.SetFoundState(true);
    gameLevel->MessageBus().Publish(GameMessages::HiddenObjectFound{&obj});
    ReportObjectFound(gameLevel, FoundObjectsCount, this);
    if (FoundObjectsCount >= countOfObjects && !levelFinished) EndGame();
}

void OneItemGameService::EndGame() {
    // Marked first, so that a failing handler of the end cannot bring a second reward.
    levelFinished = true;
    // Paid before the message, so handlers of the end run with the reward already granted. Three
    // of six gives 0.5, which passes only the first threshold and earns one star.
    MinigameStars::Grant(MinigameStars::For(LevelNormalizedProgress()));
    gameLevel->MessageBus().Publish(SingleObjMiniGameMessages::OneItemGameEnded{});
}

void OneItemGameService::VisitFields(FieldVisitor& visitor) {
    visitor.Field("objectPrefabs", objectPrefabs);
    // The value from the scene is the number wanted; SetItems may lower it afterwards.
    visitor.Field("countOfObjects", countOfObjects);
    visitor.Field("pivotContainer", pivotContainer);
    visitor.Field("topOffset", topOffset);
    visitor.Field("bonusLevelDuration", bonusLevelDuration);
}

void OneItemGameService::VisitState(StateVisitor& visitor) const {
    visitor.State("FoundObjectsCount", FoundObjectsCount);
    // Reports the count after any lowering by SetItems, the same value MaxObjectsCount() returns.
    visitor.State("MaxObjectsCount", countOfObjects);
    visitor.State("Timer", timer);
    visitor.State("SingleObjGameTutorialShown", SingleObjGameTutorialShown);
    visitor.State("levelFinished", levelFinished);
}

} // namespace hog
