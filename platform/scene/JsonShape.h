#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace hog {

// Checks of a file's structure that name the JSON path of what is wrong; each failure
// throws FieldError.
class JsonShape {
public:
    [[noreturn]] static void Fail(const std::string& path, std::string reason);
    // "found string", for the end of a reason.
    static std::string Found(const nlohmann::ordered_json& value);
    // The path of a member: "objects[0]" and "name" give "objects[0].name".
    static std::string Member(const std::string& path, std::string_view key);

    static void RequireObject(const nlohmann::ordered_json& value, const std::string& path);
    static void RequireArray(const nlohmann::ordered_json& value, const std::string& path);
    static void AllowMembers(const nlohmann::ordered_json& object, const std::string& path,
                             std::initializer_list<std::string_view> allowed);
    // Null when the member is absent.
    static const nlohmann::ordered_json* Optional(const nlohmann::ordered_json& object, std::string_view key);
    static std::string RequiredString(const nlohmann::ordered_json& object, const std::string& path,
                                      std::string_view key);
};

} // namespace hog
