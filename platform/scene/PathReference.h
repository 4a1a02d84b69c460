#pragma once

#include "platform/scene/FieldReader.h"
#include "platform/scene/FieldWriter.h"

namespace hog {

class Scene;

// References as files store them: {"object": "Canvas/List"} for an object and
// {"object": "Canvas/List", "component": "Mover"} for the first component of that type on
// it, with paths from the scene's roots.
class PathReference {
public:
    // Targets outside the scene cannot be named: they are reported as a problem.
    static ReferenceEncoder Encoder(const Scene& scene);
    // Any target, named within its own scene, with "scene" added when that is another one.
    static ReferenceEncoder DescribingEncoder(const Scene& scene);
    static ReferenceResolver Resolver(const Scene& scene);

    static ResolvedReference Resolve(const Scene& scene, const nlohmann::ordered_json& reference);
};

} // namespace hog
