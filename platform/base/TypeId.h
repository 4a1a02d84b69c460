#pragma once

#include <cstddef>

namespace hog {

// A small dense index per type, handed out on first use; no RTTI and no strings, so it
// can key vectors (the message bus, the container).
class TypeIndexCounter {
public:
    static size_t Next();
};

template <class T>
size_t TypeIndex() {
    static const size_t index = TypeIndexCounter::Next();
    return index;
}

} // namespace hog
