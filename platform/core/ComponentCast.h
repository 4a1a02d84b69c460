#pragma once

#include "platform/base/TypeId.h"
#include "platform/core/Component.h"

#include <cstddef>
#include <type_traits>

namespace hog {

namespace detail {
// The offset from a component of the concrete type to its `wanted` part, learned with
// `cast` on a sample the first time the pair is met, then read from a table. NotA when
// the concrete type is no `wanted`.
inline constexpr std::ptrdiff_t NotA = PTRDIFF_MIN;
std::ptrdiff_t ComponentPartOffset(size_t concreteType, size_t wantedType, void* (*cast)(Component*),
                                   Component& sample);
} // namespace detail

// The component as a T, or null when it is none: what dynamic_cast answers, without
// comparing type names on every call. The per-frame paths (component lookups, the UI's
// draw order and hit test, drawing) ask this many times a frame. A component made
// without its concrete type known falls back to dynamic_cast.
template <class T>
T* ComponentCast(Component* component) {
    using Wanted = std::remove_const_t<T>;
    if (!component) return nullptr;
    if constexpr (std::is_base_of_v<Wanted, Component>) {
        return component;
    } else {
        size_t concrete = component->ConcreteType();
        if (concrete == Component::UnknownType) return dynamic_cast<Wanted*>(component);
        std::ptrdiff_t offset = detail::ComponentPartOffset(
            concrete, TypeIndex<Wanted>(), [](Component* c) -> void* { return dynamic_cast<Wanted*>(c); }, *component);
        if (offset == detail::NotA) return nullptr;
        return reinterpret_cast<Wanted*>(reinterpret_cast<char*>(component) + offset);
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace hog
