#pragma once

#include <nlohmann/json.hpp>

namespace hog {

class Component;

// A component's editor fields as the scene file writes them (every field, defaults
// included, secrets hidden), for the automation interface.
nlohmann::ordered_json FieldsToJson(Component& component);
// Its named run-time state.
nlohmann::ordered_json StateToJson(const Component& component);

} // namespace hog
