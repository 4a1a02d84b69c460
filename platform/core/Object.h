#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace hog {

// Base of everything the engine owns and hands out by handle: objects and components.
// Each carries a shared token that dies with it, which is what makes Handle<T> weak.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return instanceId; }
    // One short description used as the context of log lines.
    virtual std::string DescribeForLog() const = 0;

    const std::shared_ptr<Object*>& LifeToken() const { return lifeToken; }

private:
    uint64_t instanceId;
    std::shared_ptr<Object*> lifeToken;
};

} // namespace hog
