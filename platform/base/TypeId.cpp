/*
 * Counts up from 0 atomically, so no two calls share an index.
 */
#include "platform/base/TypeId.h"

#include <atomic>

namespace hog {

size_t TypeIndexCounter::Next() {
    static std::atomic<size_t> next{0};
    return next++;
}

} // namespace hog
