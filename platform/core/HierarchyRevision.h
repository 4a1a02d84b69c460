#pragma once

#include <cstdint>

namespace hog {

// Counts the changes to what the object hierarchy holds: objects created, removed, moved
// or (de)activated, components added, removed or (dis)abled. What is built from the
// hierarchy and kept (the UI's draw order) is rebuilt when the count has moved since.
// Placements are not counted: keepers read them when they are asked.
class HierarchyRevision {
public:
    static uint64_t Current();
    static void Advance();
};

} // namespace hog
