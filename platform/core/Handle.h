/*
 * Pairs a raw pointer with a weak reference to its target's life token; every access goes through
 * Get, which checks the token before it hands the pointer out.
 */
#pragma once

#include "platform/core/Object.h"

#include <memory>

namespace hog {

// A weak reference to an engine object: reads as empty once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }

    template <class U>
        requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr) {
        pointer = target;
        token =
            target ? std::weak_ptr<Object*>(static_cast<const Object*>(target)->LifeToken()) : std::weak_ptr<Object*>();
    }

    T* Get() const {
        if (!pointer) return nullptr;
        auto alive = token.lock();
        return alive && *alive ? pointer : nullptr;
    }

    T* operator->() const { return Get(); }
    // The target must still be alive: on an empty or dead handle this works on null.
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Two handles whose different targets have both died compare equal, and equal to an empty one.
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* pointer = nullptr;
    std::weak_ptr<Object*> token;
};

} // namespace hog
