/*
 * Numbers objects from 1 and nulls their shared token when they are destroyed.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace hog {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId(nextInstanceId++), lifeToken(std::make_shared<Object*>(this)) {}

Object::~Object() { *lifeToken = nullptr; }

} // namespace hog
