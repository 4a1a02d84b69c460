#pragma once

#include "platform/math/Vector.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace hog {

inline void to_json(nlohmann::ordered_json& j, const Vector2& v) { j = {v.x, v.y}; }
inline void to_json(nlohmann::ordered_json& j, const Vector3& v) { j = {v.x, v.y, v.z}; }
inline void to_json(nlohmann::ordered_json& j, const Color& c) { j = {c.r, c.g, c.b, c.a}; }

// Collects the public run-time state a component names (counts, timers, flags) for the
// automation interface.
class StateVisitor {
public:
    template <class T>
    void State(std::string_view name, const T& value) {
        values[std::string(name)] = value;
    }
    const nlohmann::ordered_json& Values() const { return values; }

private:
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

} // namespace hog
