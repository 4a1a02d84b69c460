/*
 * Runs the search from tap to completed level. The initialization message brings the table of
 * objects, from which the counts per kind are set up; the loaded-data message recounts them from
 * the objects' own flags. Each frame a tap is turned into a world point and a collider, which ends
 * in a find, a miss or nothing. Taps and the debugging key share one path for finds, so counting,
 * messages and the completion check stay the same for both.
 */
#include "game/search/HiddenObjectsSearchService.h"

#include "game/level/GameLevel.h"
#include "game/search/FindReport.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectId.h"
#include "game/search/UiUtilities.h"
#include "platform/camera/Camera.h"
#include "platform/core/Container.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/debug/DebugAids.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(HiddenObjectsSearchService)

void HiddenObjectsSearchService::Inject(Container& container) { gameLevel = container.TryResolve<GameLevel>(); }

void HiddenObjectsSearchService::OnCreate() {
    // Without a level there is no bus to subscribe to, so no table arrives through messages.
    if (!gameLevel) {
        Log::Error("HiddenObjectsSearchService: no GameLevel in the level's container", this);
        return;
    }
    // Subscribing at creation puts these handlers ahead of those made at scene start.
    gameLevel->MessageBus().Subscribe<GameMessages::GameLevelInitialization>(
        [this](GameMessages::GameLevelInitialization msg) { HandleInitialization(msg); });
    gameLevel->MessageBus().Subscribe<GameMessages::GameDataLoaded>(
        [this](GameMessages::GameDataLoaded msg) { HandleLoadedData(msg); });
}

const HiddenObjectsSearchService::Counts* HiddenObjectsSearchService::FoundCountsOf(const HiddenObjectId* kind) const {
    // Kinds are matched by address. The returned pointer leads into this vector and must not be
    // kept past the next initialization, which clears it.
    for (auto& [k, counts] : foundObjectsData)
        if (k == kind) return &counts;
    return nullptr;
}

int HiddenObjectsSearchService::AllObjectsCount() const {
    // Before initialization the total is 0. Afterwards it is summed from the table on each call,
    // so there is no second total to keep in step.
    if (!searchObjects) return 0;
    int total = 0;
    for (auto& [kind, list] : *searchObjects) total += static_cast<int>(list.size());
    return total;
}

void HiddenObjectsSearchService::HandleInitialization(GameMessages::GameLevelInitialization msg) {
    // The table is borrowed, not copied: it must outlive its use here.
    searchObjects = msg.objects;
    foundObjectsData.clear();
    if (!searchObjects) return;
    for (auto& [kind, list] : *searchObjects) {
        // A kind with three instances starts at 0 of 3, even if some are already found;
        // HandleLoadedData puts in the real number.
        foundObjectsData.push_back({kind, Counts{0, static_cast<int>(list.size())}});
        allSearchObjects.insert(allSearchObjects.end(), list.begin(), list.end());
    }
}

void HiddenObjectsSearchService::OnUpdate() {
    // Tested first, so that disabling also stops the debugging key and the miss messages.
    if (countingDisabled) return;
    if (DebugAids::Enabled() && EventSystem::ShortcutKeyDown("N")) FindAll();
    // A tap on the UI is neither a find nor a miss. The test follows the debugging key, which
    // therefore works wherever the pointer is.
    if (UiUtilities::IsPointerOverUIObject()) return;
    if (!Input::PrimaryDown()) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    Vector3 world = camera->ScreenToWorldPoint(Vector3(Input::PointerPosition()));
    Collider2D* hit = Physics2D::OverlapPoint(world.XY());
    if (!hit) {
        MissClicked();
        return;
    }
    // A collider without a HiddenObject swallows the tap: no find, but no miss either.
    if (HiddenObject* object = hit->GetGameObject().GetComponent<HiddenObject>()) HandleFoundObject(*object);
}

void HiddenObjectsSearchService::DisableCounting() { countingDisabled = true; }

void HiddenObjectsSearchService::HandleFoundObject(HiddenObject& obj) {
    // An object already found returns here, so it cannot be counted twice and FindAll may pass
    // over the whole table.
    if (countingDisabled || obj.IsFound) return;
    // An instance outside the level's table (inactive when the level started, or made
    // later) is not part of the level: it is ignored rather than miscounted.
    if (std::find(allSearchObjects.begin(), allSearchObjects.end(), &obj) == allSearchObjects.end()) return;
    Counts* counts = nullptr;
    for (auto& [kind, c] : foundObjectsData)
        if (kind == obj.Id()) counts = &c;

    FoundObjectsCount += 1;
    counts->x += 1;
    // Counts and state are settled before the message goes out, because handlers read them:
    // UiService can write its label straight from the counts.
    obj.SetFoundState(true);
    if (gameLevel) gameLevel->MessageBus().Publish(GameMessages::HiddenObjectFound{&obj});
    Log::Info(fmt::format("Level progress: {0}/{1}", FoundObjectsCount, AllObjectsCount()), this);
    ReportObjectFound(gameLevel, FoundObjectsCount, this);
    CompleteIfAllFound();
}

void HiddenObjectsSearchService::CompleteIfAllFound() {
    // Counting is tested again because a handler of the find message may have disabled it since
    // the find began.
    if (!countingDisabled && FoundObjectsCount >= AllObjectsCount() && gameLevel)
        gameLevel->MessageBus().Publish(GameMessages::LevelCompleted{levelCompletedDelay});
}

void HiddenObjectsSearchService::MissClicked() {
    if (gameLevel) gameLevel->MessageBus().Publish(GameMessages::MissedClick{});
}

// Relies on the objects having loaded their found flags before this message. Starting from zero
// makes a repeated load harmless: two kinds with 2 and 1 found give 3, whatever was counted
// before.
void HiddenObjectsSearchService::HandleLoadedData(GameMessages::GameDataLoaded) {
    FoundObjectsCount = 0;
    if (!searchObjects) return;
    for (auto& [kind, list] : *searchObjects) {
        int found = 0;
        for (HiddenObject* object : list)
            if (object->IsFound) ++found;
        for (auto& [k, counts] : foundObjectsData)
            if (k == kind) counts = Counts{found, static_cast<int>(list.size())};
    }
    for (auto& [kind, counts] : foundObjectsData) FoundObjectsCount += counts.x;
    // The UI is refreshed before the level may be completed below, so it shows the restored counts
    // first.
    if (gameLevel) gameLevel->MessageBus().Publish(GameMessages::ForceUpdateUI{});
    // A save taken between the last find and the next level's load restores a level with
    // nothing left to tap: complete it as the last find would have.
    if (AllObjectsCount() > 0 && FoundObjectsCount >= AllObjectsCount()) CompleteIfAllFound();
}

void HiddenObjectsSearchService::FindAll() {
    if (!searchObjects) return;
    // Each find publishes its own message and report, as a tap would, and the last one completes
    // the level.
    for (auto& [kind, list] : *searchObjects)
        for (HiddenObject* object : list) HandleFoundObject(*object);
}

void HiddenObjectsSearchService::VisitFields(FieldVisitor& visitor) {
    visitor.Field("levelCompletedDelay", levelCompletedDelay);
}

void HiddenObjectsSearchService::VisitState(StateVisitor& visitor) const {
    visitor.State("FoundObjectsCount", FoundObjectsCount);
    visitor.State("AllObjectsCount", AllObjectsCount());
    nlohmann::ordered_json perKind = nlohmann::ordered_json::object();
    // Written as a pair per kind: 2 found of 5 becomes [2, 5].
    for (auto& [kind, counts] : foundObjectsData)
        perKind[kind ? kind->ContentPath() : std::string("(none)")] = {counts.x, counts.y};
    visitor.State("FoundObjectsData", perKind);
}

} // namespace hog
