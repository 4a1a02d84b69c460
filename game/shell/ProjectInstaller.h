#pragma once

#include "platform/core/Installer.h"

#include <memory>

namespace hog {

class Prefab;

// Fills the project-wide container at start: the curtain, made once from its template
// and kept for the whole run.
class ProjectInstaller : public Installer {
    HOG_COMPONENT(ProjectInstaller)
public:
    void InstallBindings(Container& container) override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    std::shared_ptr<Prefab> fader;
};

} // namespace hog
