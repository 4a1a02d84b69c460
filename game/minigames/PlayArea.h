#pragma once

#include "platform/math/Vector.h"

#include <optional>

namespace hog {

class GameLevel;
class Scene;

// The box around a level's camera-confining outline, where the minigames place and
// release things; empty without a level root or outline.
std::optional<Bounds> PlayAreaBounds(const GameLevel* level);
// The level root of the scene, for operations run while no game runs.
GameLevel* LevelRootOf(const Scene& scene);
// Inside the box, edges included; topOffset moves its top edge down.
bool InsidePlayArea(const Bounds& area, Vector3 position, float topOffset = 0);

} // namespace hog
