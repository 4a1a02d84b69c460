#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

struct ComponentTypeInfo {
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
};

// Every component type that scene files can name, by its registered name.
class ComponentRegistry {
public:
    template <class T>
    static bool Register() {
        Add(ComponentTypeInfo{std::string(T::StaticTypeName()),
                              [] { return std::unique_ptr<Component>(MakeComponent<T>()); }});
        return true;
    }
    static const ComponentTypeInfo* Find(std::string_view name);
    static std::vector<std::string> Names();

private:
    static void Add(ComponentTypeInfo info);
};

} // namespace hog

// One line beside a component's definition makes it known to scene files.
#define HOG_REGISTER_COMPONENT(Type)                                                                                   \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool hogRegistered##Type = ::hog::ComponentRegistry::Register<Type>();                      \
    }
