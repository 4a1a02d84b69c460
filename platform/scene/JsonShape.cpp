/*
 * Checks the shape of parsed JSON and turns a mismatch into a FieldError whose text starts with
 * the path of the value at fault. Callers extend the path as they descend and the checks add the
 * member concerned, so an object without a name gives "objects[0].name: missing".
 */
#include "platform/scene/JsonShape.h"

#include "platform/scene/FieldError.h"

#include <fmt/format.h>

#include <algorithm>

namespace hog {

using nlohmann::ordered_json;

// The base is initialised before the members, so the message is built while both strings are still
// whole; only then are they moved.
FieldError::FieldError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason),
      Path(std::move(path)),
      Reason(std::move(reason)) {}

void JsonShape::Fail(const std::string& path, std::string reason) { throw FieldError(path, std::move(reason)); }

std::string JsonShape::Found(const ordered_json& value) { return fmt::format("found {}", value.type_name()); }

// An empty path stands for the document itself: the key is returned alone, without a leading dot.
std::string JsonShape::Member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

void JsonShape::RequireObject(const ordered_json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "expected an object, " + Found(value));
}

void JsonShape::RequireArray(const ordered_json& value, const std::string& path) {
    if (!value.is_array()) Fail(path, "expected an array, " + Found(value));
}

void JsonShape::AllowMembers(const ordered_json& object, const std::string& path,
                             std::initializer_list<std::string_view> allowed) {
    for (auto& [key, value] : object.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Fail(Member(path, key), "unknown member");
}

// A member holding JSON null counts as present. The pointer leads into object, so it lasts only
// while object is left unchanged.
const ordered_json* JsonShape::Optional(const ordered_json& object, std::string_view key) {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string JsonShape::RequiredString(const ordered_json& object, const std::string& path, std::string_view key) {
    const ordered_json* value = Optional(object, key);
    if (!value) Fail(Member(path, key), "missing");
    if (!value->is_string()) Fail(Member(path, key), "expected a string, " + Found(*value));
    return value->get<std::string>();
}

} // namespace hog
