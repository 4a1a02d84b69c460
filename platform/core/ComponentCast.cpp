#include "platform/core/ComponentCast.h"

#include <vector>

namespace hog::detail {
namespace {

constexpr std::ptrdiff_t NotLearned = PTRDIFF_MAX;

} // namespace

std::ptrdiff_t ComponentPartOffset(size_t concreteType, size_t wantedType, void* (*cast)(Component*),
                                   Component& sample) {
    // Per thread, so that scenes built on a worker need no lock; each learns its own.
    thread_local std::vector<std::vector<std::ptrdiff_t>> offsets;
    if (offsets.size() <= concreteType) offsets.resize(concreteType + 1);
    std::vector<std::ptrdiff_t>& row = offsets[concreteType];
    if (row.size() <= wantedType) row.resize(wantedType + 1, NotLearned);
    std::ptrdiff_t& offset = row[wantedType];
    if (offset == NotLearned) {
        void* part = cast(&sample);
        offset = part ? static_cast<char*>(part) - reinterpret_cast<char*>(&sample) : NotA;
    }
    return offset;
}

} // namespace hog::detail
