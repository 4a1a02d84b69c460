#pragma once

namespace hog {

class Object;

// Sends "OBJECT_FOUND_{level}_{count}" with the level's play time, as every find is
// reported. A failure (no time counter in the scene) is logged and the find goes on.
void ReportObjectFound(int foundCount, const Object* context);

} // namespace hog
