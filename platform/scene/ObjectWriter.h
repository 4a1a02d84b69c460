#pragma once

#include "platform/scene/FieldWriter.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace hog {

class Component;
class GameObject;

enum class DefaultFields { Omit, Write };

// Writes an object and everything below it as one entry of a file's "objects".
class ObjectWriter {
public:
    // Omit leaves out every field equal to its value on a freshly made component of the
    // same type: the canonical file. Write keeps them all, for exact copies.
    ObjectWriter(DefaultFields defaults, ReferenceEncoder encoder);

    // Throws std::logic_error for a component whose type is not registered, since it
    // could never be read back.
    nlohmann::ordered_json Write(const GameObject& object);

private:
    nlohmann::ordered_json FieldsOf(Component& component);
    const nlohmann::ordered_json& DefaultsOf(const Component& component);

    DefaultFields defaults;
    ReferenceEncoder encoder;
    std::map<std::string, nlohmann::ordered_json, std::less<>> defaultsByType;
};

} // namespace hog
