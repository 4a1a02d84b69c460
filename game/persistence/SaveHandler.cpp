/*
 * Passes the level's save and load requests on to the savables gathered from this object and its
 * children. Creation collects them once and subscribes; each request then visits them in the
 * collected order, handing over the service it carries.
 */
#include "game/persistence/SaveHandler.h"

#include "game/level/GameLevel.h"
#include "platform/core/Container.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/StateVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(SaveHandler)

void SaveHandler::Inject(Container& container) { level = container.TryResolve<GameLevel>(); }

void SaveHandler::OnCreate() {
    // Inactive children are included, so hidden objects keep their state too. A savable added
    // later is not in the list.
    savables = GetGameObject().GetComponentsInChildren<ISavable>(IncludeInactive::Yes);
    if (!level) return;
    level->MessageBus().Subscribe<GameMessages::SaveDataRequest>(
        [this](GameMessages::SaveDataRequest msg) { HandleSaveRequest(msg); });
    level->MessageBus().Subscribe<GameMessages::LoadDataRequest>(
        [this](GameMessages::LoadDataRequest msg) { HandleLoadRequest(msg); });
}

void SaveHandler::HandleSaveRequest(GameMessages::SaveDataRequest msg) {
    for (ISavable* savable : savables) savable->SaveData(*msg.SavingService);
}

void SaveHandler::HandleLoadRequest(GameMessages::LoadDataRequest msg) {
    for (ISavable* savable : savables) savable->LoadData(*msg.SavingService);
}

void SaveHandler::VisitState(StateVisitor& visitor) const { visitor.State("SavableCount", savables.size()); }

} // namespace hog
