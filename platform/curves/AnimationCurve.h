#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace hog {

// Tangents are slopes in value per unit of time. An infinite tangent on either side of a
// segment makes it a step: the left value holds until the right key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

// A value over time through keyframes joined by cubic Hermite segments.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys must be in time order; equal times make an instant jump to the later key.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Reads {"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":1}, ...]}; tangents
    // default to 0 and may be "Infinity" or "-Infinity". Throws std::runtime_error naming
    // `where` and the offending field when the shape is wrong or keys are out of order.
    static AnimationCurve FromJson(const nlohmann::json& j, const std::string& where);
    // The same shape, without zero tangents.
    nlohmann::json ToJson() const;

    // Clamped to the first and last values outside the keys (a NaN time reads as the
    // first); 0 without keys.
    float Evaluate(float time) const;
    // For a curve used in place of an Ease: such curves run from (0, 0) to (1, 1).
    float EvaluateAsEase(float t) const { return Evaluate(t); }

    const std::vector<Keyframe>& Keys() const { return keys; }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys;
};

} // namespace hog
