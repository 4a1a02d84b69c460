#pragma once

#include "game/search/HiddenObject.h"

namespace hog::test {

// A hidden object's saved record.
inline HiddenObject::HiddenObjectData Found(bool found) {
    HiddenObject::HiddenObjectData record;
    record.IsFound = found;
    return record;
}

} // namespace hog::test
