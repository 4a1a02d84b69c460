#include "platform/core/HierarchyRevision.h"

#include <atomic>

namespace hog {
namespace {

// Scenes may be built on a worker thread while the main thread reads the count.
std::atomic<uint64_t> revision{0};

} // namespace

uint64_t HierarchyRevision::Current() { return revision.load(std::memory_order_relaxed); }

void HierarchyRevision::Advance() { revision.fetch_add(1, std::memory_order_relaxed); }

} // namespace hog
