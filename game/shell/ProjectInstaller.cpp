/*
 * Makes the curtain from its template in the engine's kept scene and binds its Fader in the
 * container. With no template, or no Fader inside it, an error is logged and nothing is bound.
 */
#include "game/shell/ProjectInstaller.h"

#include "game/shell/Fader.h"
#include "platform/core/Container.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Prefab.h"

namespace hog {

HOG_REGISTER_COMPONENT(ProjectInstaller)

void ProjectInstaller::InstallBindings(Container& container) {
    if (!fader) {
        Log::Error("ProjectInstaller: no curtain template set; scenes will change without a curtain", this);
        return;
    }
    Engine& engine = Engine::Current();
    GameObject& curtain = fader->InstantiateInto(engine.KeptScene(), nullptr, ActivateNow::Yes);
    // The search takes in inactive objects, so a Fader on a switched-off child of the template is
    // found too.
    Fader* instance = curtain.GetComponentInChildren<Fader>(IncludeInactive::Yes);
    if (!instance) {
        Log::Error("ProjectInstaller: the curtain template has no Fader", this);
        return;
    }
    container.Bind<Fader>(instance);
}

void ProjectInstaller::VisitFields(FieldVisitor& visitor) { visitor.Field("fader", fader); }

} // namespace hog
