/*
 * Keeps component types in one process-wide map keyed by registered name, which Add fills and Find
 * and Names read.
 */
#include "platform/scene/ComponentRegistry.h"

#include <map>

namespace hog {
namespace {

// Built on first use, because registrations run during static initialisation, whose order across
// source files is not fixed.
std::map<std::string, ComponentTypeInfo, std::less<>>& Types() {
    static std::map<std::string, ComponentTypeInfo, std::less<>> types;
    return types;
}

} // namespace

void ComponentRegistry::Add(ComponentTypeInfo info) {
    std::string name = info.Name;
    Types().insert_or_assign(std::move(name), std::move(info));
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, info] : Types()) names.push_back(name);
    return names;
}

} // namespace hog
