#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace hog {

// The editor's fill-in of a component field left empty: the matching component on the
// same object. True when the field was empty and is now set.
template <class T>
bool FillFromSameObject(Handle<T>& field, const GameObject& object) {
    if (field) return false;
    field.Reset(object.GetComponent<T>());
    return static_cast<bool>(field);
}

} // namespace hog
