#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

class FieldVisitor;

// The operations without arguments that a scene may bind by name, each registered beside
// its component with HOG_REGISTER_OPERATION.
class SceneOperations {
public:
    using Call = std::function<void(Component&)>;

    static bool Register(std::string_view componentType, std::string_view operation, Call call);
    // Null when the component type has no operation of that name.
    static const Call* Find(std::string_view componentType, std::string_view operation);
};

// One call bound in a scene: a component and the name of one of its operations.
struct SceneAction {
    Handle<Component> Target;
    std::string Operation;

    // An absent target or an unknown operation is one error line, and nothing runs.
    void Invoke() const;
    void VisitFields(FieldVisitor& visitor);
};

// The calls a scene binds, then those the code adds, run in that order.
class ActionList {
public:
    std::vector<SceneAction> Calls;

    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void Invoke() const;
    void VisitFields(FieldVisitor& visitor);

private:
    std::vector<std::function<void()>> listeners;
};

} // namespace hog

// One line beside a component's definition lets scenes bind one of its operations.
#define HOG_REGISTER_OPERATION(Type, Operation)                                                                        \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool hogOperation##Type##Operation =                                                        \
        ::hog::SceneOperations::Register(Type::StaticTypeName(), #Operation,                                           \
                                         [](::hog::Component& c) { static_cast<Type&>(c).Operation(); });              \
    }
