#pragma once

#include "platform/core/Component.h"

namespace hog {

class Container;

// A component that fills a container: a scene's installers bind into the scene's
// container before any component of the scene is injected; the project context's
// installers bind into the project container at start.
class Installer : public Component {
public:
    virtual void InstallBindings(Container& container) = 0;
};

} // namespace hog
