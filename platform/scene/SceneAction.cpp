/*
 * Lets scene data call component methods by name. Registrations fill one map for the whole
 * program, keyed by component type and operation name. An action stores a handle and a name and
 * looks both up at every Invoke, so a missing target or operation shows only when it runs.
 */
#include "platform/scene/SceneAction.h"

#include "platform/core/Log.h"
#include "platform/scene/FieldVisitor.h"

#include <fmt/format.h>

#include <map>
#include <utility>

namespace hog {
namespace {

using Key = std::pair<std::string, std::string>;

// Made on first use, because HOG_REGISTER_OPERATION registers during static initialisation, whose
// order across source files is not fixed.
std::map<Key, SceneOperations::Call>& Operations() {
    static std::map<Key, SceneOperations::Call> operations;
    return operations;
}

} // namespace

// A second registration under the same key replaces the first. The result exists so that the macro
// can initialise a constant with the call.
bool SceneOperations::Register(std::string_view componentType, std::string_view operation, Call call) {
    Operations()[{std::string(componentType), std::string(operation)}] = std::move(call);
    return true;
}

const SceneOperations::Call* SceneOperations::Find(std::string_view componentType, std::string_view operation) {
    auto it = Operations().find(Key{componentType, operation});
    return it == Operations().end() ? nullptr : &it->second;
}

void SceneAction::Invoke() const {
    Component* target = Target.Get();
    if (!target) {
        Log::Error(fmt::format("Action \"{}\" not run: its component is gone or was never set", Operation));
        return;
    }
    const SceneOperations::Call* call = SceneOperations::Find(target->TypeName(), Operation);
    if (!call) {
        Log::Error(fmt::format("Action \"{}\" not run: {} has no such operation", Operation, target->TypeName()),
                   target);
        return;
    }
    (*call)(*target);
}

void SceneAction::VisitFields(FieldVisitor& visitor) {
    visitor.ReferenceField("target", ReferenceSlot{"Component", [this]() -> Object* { return Target.Get(); },
                                                   [this](Object* object) {
                                                       auto* component = dynamic_cast<Component*>(object);
                                                       // A null object passes and clears the target; an
                                                       // object that is not a component is refused and
                                                       // leaves the target as it was.
                                                       if (object && !component) return false;
                                                       Target.Reset(component);
                                                       return true;
                                                   }});
    visitor.Field("operation", Operation);
}

void ActionList::Invoke() const {
    for (const SceneAction& action : Calls) action.Invoke();
    for (const auto& listener : listeners) listener();
}

// Listeners are not visited, so they are neither written to a file nor carried into a copied
// object.
void ActionList::VisitFields(FieldVisitor& visitor) { visitor.Field("calls", Calls); }

} // namespace hog
