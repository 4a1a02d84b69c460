#pragma once

namespace hog {

class GameLevel;
class Object;

// Sends "OBJECT_FOUND_{level}_{count}" with the level's play time, as every find is
// reported. A failure (no level, or no time counter in it) is logged and the find goes on.
void ReportObjectFound(GameLevel* level, int foundCount, const Object* context);

} // namespace hog
