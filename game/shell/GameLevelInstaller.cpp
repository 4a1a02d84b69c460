/*
 * Chooses which of the scene's services a level's container offers, by the serialized gameType.
 * The camera and GameLevel are bound for every type, then the switch adds the services of one
 * type.
 */
#include "game/shell/GameLevelInstaller.h"

#include "game/level/GameLevel.h"
#include "game/minigames/BalloonGameService.h"
#include "game/minigames/OneItemGameService.h"
#include "game/minigames/OneItemUiService.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "game/search/UiService.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Container.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"

#include <stdexcept>
#include <string>

namespace hog {

HOG_REGISTER_COMPONENT(GameLevelInstaller)

void GameLevelInstaller::InstallBindings(Container& container) {
    Scene& scene = GetGameObject().GetScene();
    container.Bind<VirtualCamera>(mainCamVirtual.Get());
    container.BindFromScene<GameLevel>(scene);
    // Each case returns, so the throw below is reached only by a value outside the enumeration,
    // such as 3; by then the camera and GameLevel are already bound.
    switch (gameType) {
    case GameType::GENERAL:
        container.BindFromScene<UiService>(scene);
        container.BindFromScene<HiddenObjectsSearchService>(scene);
        return;
    case GameType::BALLOON: container.BindFromScene<BalloonGameService>(scene); return;
    // Shares the search service with GENERAL but binds OneItemUiService in place of UiService, so
    // code resolving UiService must allow for its absence here.
    case GameType::ONEITEM:
        container.BindFromScene<HiddenObjectsSearchService>(scene);
        container.BindFromScene<OneItemGameService>(scene);
        container.BindFromScene<OneItemUiService>(scene);
        return;
    }
    throw std::out_of_range("GameLevelInstaller: game type " + std::to_string(static_cast<int>(gameType)) +
                            " is not one of GENERAL, BALLOON, ONEITEM");
}

void GameLevelInstaller::VisitFields(FieldVisitor& visitor) {
    visitor.Field("mainCamVirtual", mainCamVirtual);
    visitor.Field("gameType", gameType);
}

} // namespace hog
