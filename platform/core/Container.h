#pragma once

#include "platform/base/TypeId.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

class Scene;

// Dependency-injection container: single instances bound by type, resolved by type,
// falling back to a parent container (a scene's container falls back to the project's).
class Container {
public:
    explicit Container(Container* parentContainer = nullptr) : parent(parentContainer) {}

    template <class T>
    void Bind(T* instance) {
        Slot(TypeIndex<T>()) =
            Binding{[instance] { return static_cast<void*>(instance); }, std::string(TypeNameOf<T>())};
    }
    // Bound to the first component of T in the scene's hierarchy, inactive objects included,
    // looked up on first request and shared from then on.
    template <class T>
    void BindFromScene(Scene& scene);

    template <class T>
    T* TryResolve() const {
        for (const Container* c = this; c; c = c->parent) {
            size_t index = TypeIndex<T>();
            if (index < c->bindings.size() && c->bindings[index].resolve)
                return static_cast<T*>(c->bindings[index].resolve());
        }
        return nullptr;
    }
    // Throws when nothing is bound, naming the type.
    template <class T>
    T& Resolve() const {
        if (T* found = TryResolve<T>()) return *found;
        throw std::runtime_error("container: nothing bound for " + std::string(TypeNameOf<T>()));
    }

    Container* Parent() const { return parent; }

private:
    struct Binding {
        std::function<void*()> resolve;
        std::string typeName;
    };

    template <class T>
    static std::string_view TypeNameOf() {
        if constexpr (requires { T::StaticTypeName(); })
            return T::StaticTypeName();
        else
            return "a type without a registered name";
    }

    Binding& Slot(size_t index) {
        if (bindings.size() <= index) bindings.resize(index + 1);
        return bindings[index];
    }

    Container* parent;
    std::vector<Binding> bindings;
};

} // namespace hog

#include "platform/core/Scene.h"

template <class T>
void hog::Container::BindFromScene(Scene& scene) {
    Scene* source = &scene;
    auto cached = std::make_shared<T*>(nullptr);
    Slot(TypeIndex<T>()) = Binding{[source, cached]() -> void* {
                                       if (!*cached) {
                                           auto found = source->FindComponents<T>(IncludeInactive::Yes);
                                           if (!found.empty()) *cached = found.front();
                                       }
                                       return *cached;
                                   },
                                   std::string(TypeNameOf<T>())};
}
