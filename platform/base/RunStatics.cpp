#include "platform/base/RunStatics.h"

#include <cassert>

namespace hog {
namespace {
RunStatics* current = nullptr;
} // namespace

RunStatics::RunStatics() : previous(current) { current = this; }

RunStatics::~RunStatics() {
    Clear();
    current = previous;
}

RunStatics& RunStatics::Current() {
    assert(current && "no run is going");
    return *current;
}

bool RunStatics::HasCurrent() { return current != nullptr; }

void RunStatics::Clear() {
    // A value's destructor may reach for another; each goes while the rest are there.
    while (!order.empty()) {
        size_t index = order.back();
        order.pop_back();
        values[index].reset();
    }
}

} // namespace hog
