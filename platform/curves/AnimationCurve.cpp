/*
 * Reads, writes and samples curves made of keys in time order, joined by cubic Hermite segments.
 * FromJson checks its input and throws at the first fault, naming the field, while the constructor
 * only asserts the order that the binary search in Evaluate relies on. Infinite tangents mark
 * steps: they pass through JSON as strings and make Evaluate hold the left key's value. ToJson
 * leaves out zero tangents, which ReadKey fills in again.
 */
#include "platform/curves/AnimationCurve.h"

#include "platform/math/DecimalText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

namespace hog {
namespace {

using nlohmann::json;

constexpr float Infinity = std::numeric_limits<float>::infinity();
// JSON has no infinity, so step tangents are stored under the names JavaScript gives it.
constexpr std::string_view InfinityName = "Infinity";
constexpr std::string_view NegativeInfinityName = "-Infinity";

[[noreturn]] void Fail(const std::string& where, std::string_view field, std::string_view reason) {
    if (field.empty()) throw std::runtime_error(fmt::format("curve {}: {}", where, reason));
    throw std::runtime_error(fmt::format("curve {}: {}: {}", where, field, reason));
}

float ReadNumber(const json& j, const std::string& where, const std::string& field) {
    if (!j.is_number()) Fail(where, field, "expected a number");
    const double number = j.get<double>();
    // Checked as a double, since converting a value outside float's range is undefined: 1e39 fails
    // here. The negated test also rejects NaN.
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) Fail(where, field, "out of range");
    return static_cast<float>(number);
}

float ReadTangent(const json& j, const std::string& where, const std::string& field) {
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        if (name == InfinityName) return Infinity;
        if (name == NegativeInfinityName) return -Infinity;
    }
    if (!j.is_number()) Fail(where, field, R"(expected a number, "Infinity" or "-Infinity")");
    return ReadNumber(j, where, field);
}

Keyframe ReadKey(const json& j, const std::string& where, const std::string& path) {
    if (!j.is_object()) Fail(where, path, "expected an object");
    // Unknown names are refused before any value is read: a misspelled tangent would otherwise
    // silently count as 0.
    for (const auto& field : j.items()) {
        const std::string& name = field.key();
        if (name != "time" && name != "value" && name != "inTangent" && name != "outTangent")
            Fail(where, path + "." + name, "unknown field");
    }
    const auto required = [&](const char* name) {
        const auto found = j.find(name);
        if (found == j.end()) Fail(where, path + "." + name, "missing");
        return ReadNumber(*found, where, path + "." + name);
    };
    const auto optionalTangent = [&](const char* name) {
        const auto found = j.find(name);
        return found == j.end() ? 0.0f : ReadTangent(*found, where, path + "." + name);
    };
    Keyframe key;
    key.time = required("time");
    key.value = required("value");
    key.inTangent = optionalTangent("inTangent");
    key.outTangent = optionalTangent("outTangent");
    return key;
}

json WriteTangent(float tangent) {
    if (std::isinf(tangent)) return std::string(tangent > 0 ? InfinityName : NegativeInfinityName);
    return ShortestDecimal(tangent);
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys_) : keys(std::move(keys_)) {
    // Keys may share a time, as the comparison is strict. The check vanishes when NDEBUG is
    // defined, so callers must pass keys already in order.
    assert(std::is_sorted(keys.begin(), keys.end(),
                          [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }) &&
           "AnimationCurve: keys out of time order");
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    assert(t1 > t0 && "AnimationCurve::Linear: empty time range");
    // From (0, 1) to (2, 5) the slope is 2. With both tangents equal to it the cubic becomes a
    // straight line, giving 3 at time 1.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    assert(t1 > t0 && "AnimationCurve::EaseInOut: empty time range");
    // Flat tangents at both ends make a slow start and finish: from (0, 0) to (1, 1) the curve has
    // reached only 0.15625 at time 0.25.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::FromJson(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "", "expected an object");
    for (const auto& field : j.items()) {
        if (field.key() != "keys") Fail(where, field.key(), "unknown field");
    }
    const auto keysJson = j.find("keys");
    if (keysJson == j.end()) Fail(where, "keys", "missing");
    if (!keysJson->is_array()) Fail(where, "keys", "expected an array");

    std::vector<Keyframe> keys;
    keys.reserve(keysJson->size());
    for (size_t i = 0; i < keysJson->size(); ++i) {
        const std::string path = fmt::format("keys[{}]", i);
        const Keyframe key = ReadKey((*keysJson)[i], where, path);
        // Equal times pass, which allows a jump in value. Key i - 1 is the last one kept, since a
        // key is either kept or throws.
        if (!keys.empty() && key.time < keys.back().time)
            Fail(where, path + ".time",
                 fmt::format("{} is before keys[{}].time {}", key.time, i - 1, keys.back().time));
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

json AnimationCurve::ToJson() const {
    json keysJson = json::array();
    for (const Keyframe& key : keys) {
        json keyJson = {{"time", ShortestDecimal(key.time)}, {"value", ShortestDecimal(key.value)}};
        if (key.inTangent != 0) keyJson["inTangent"] = WriteTangent(key.inTangent);
        if (key.outTangent != 0) keyJson["outTangent"] = WriteTangent(key.outTangent);
        keysJson.push_back(std::move(keyJson));
    }
    return {{"keys", std::move(keysJson)}};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Written as a negation so that a NaN time also gives the first value and does not reach the
    // search.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // The first key after `time`; keys sharing a time are passed together, so the segment
    // found always has a length.
    const auto right =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    // The checks above keep time strictly between the first and last key, so the search result is
    // neither begin nor end. With keys at 0, 1, 1 and 2, time 1 picks the second key at 1 and so
    // takes the value after the jump.
    const Keyframe& from = *(right - 1);
    const Keyframe& to = *right;
    // Must come before the polynomial: at s = 0 an infinite out tangent would be multiplied by 0
    // and give NaN.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;

    const float duration = to.time - from.time;
    const float s = (time - from.time) / duration;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so duration scales them to the 0 to 1 range of s.
    return h00 * from.value + h10 * duration * from.outTangent + h01 * to.value + h11 * duration * to.inTangent;
}

} // namespace hog
