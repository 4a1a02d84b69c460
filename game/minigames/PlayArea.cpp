/*
 * Finds a level's playing area through its confining collider and tests points against that box.
 */
#include "game/minigames/PlayArea.h"

#include "game/level/GameLevel.h"
#include "platform/core/Scene.h"
#include "platform/physics/PolygonCollider2D.h"

namespace hog {

std::optional<Bounds> PlayAreaBounds(const GameLevel* level) {
    PolygonCollider2D* confiner = level ? level->ConfinerCollider() : nullptr;
    if (!confiner) return std::nullopt;
    return confiner->Bounds();
}

GameLevel* LevelRootOf(const Scene& scene) {
    // Inactive objects are searched too; with several level roots the first one found is returned.
    auto roots = scene.FindComponents<GameLevel>(IncludeInactive::Yes);
    return roots.empty() ? nullptr : roots.front();
}

bool InsidePlayArea(const Bounds& area, Vector3 position, float topOffset) {
    Vector3 min = area.Min(), max = area.Max();
    // With the top at 5 and topOffset 1, y = 4 is inside; z is ignored.
    return position.x >= min.x && position.x <= max.x && position.y >= min.y && position.y <= max.y - topOffset;
}

} // namespace hog
