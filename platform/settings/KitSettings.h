#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace hog {

class Component;

// The run's kit settings: the JSON object of the file given with --config, one member per
// manager (named by its type) holding the values a studio sets per build: service keys,
// ad-unit ids, addresses, switches. Values may be secrets, so nothing here logs a value.
class KitSettings {
public:
    // Replaces the settings with the file's object. A missing, unreadable or malformed
    // file is one error line and leaves the settings empty, so every manager keeps the
    // values of its scene.
    static bool Load(const std::filesystem::path& file);
    static void Set(nlohmann::ordered_json all);

    // The member named `name`, or an empty object when there is none.
    static const nlohmann::ordered_json& Section(std::string_view name);

    // Overrides the component's editor fields with the members of its type's section.
    // A member that does not fit is one error line naming the file and the member; the
    // other members still apply.
    static void ApplyTo(Component& component);

    struct State {
        nlohmann::ordered_json All = nlohmann::ordered_json::object();
        std::string Source = "kit settings";
    };
};

} // namespace hog
