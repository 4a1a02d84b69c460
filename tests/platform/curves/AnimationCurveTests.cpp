/*
 * Pins down how a keyframe curve is evaluated and how it is stored as JSON. The evaluation tests
 * compare against values worked out by hand from cubic Hermite segments, and cover times beyond
 * the keys, infinite tangents and keys that share a time. The JSON tests check the exact text
 * written, a round trip through text, the defaults for absent tangents and the full error message
 * for malformed documents. Keyframes are written in the order time, value, in-tangent,
 * out-tangent.
 */
#include "platform/curves/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace hog {
namespace {

using nlohmann::json;

constexpr float Inf = std::numeric_limits<float>::infinity();

// Unused tangents (the first key's in, the last key's out) are wild so that reading the
// wrong side of a key shows.
AnimationCurve ThreeKeys() { return AnimationCurve({{1, 0, -50, 1}, {3, 4, 2, -1}, {4, -2, 0.5f, 70}}); }

TEST(AnimationCurveTest, PassesThroughEveryKey) {
    const AnimationCurve curve = ThreeKeys();
    for (const Keyframe& key : curve.Keys()) EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value) << "t=" << key.time;
}

TEST(AnimationCurveTest, InterpolatesWithHermiteBetweenKeys) {
    // Segment (1, 0) -> (3, 4), out-tangent 1, in-tangent 2, duration 2; at t = 1.5, s = 1/4:
    // h10 = 9/64, h01 = 5/32, h11 = -3/64, so 9/64*2*1 + 5/32*4 - 3/64*2*2 = 23/32.
    EXPECT_FLOAT_EQ(ThreeKeys().Evaluate(1.5f), 0.71875f);
    // Segment (3, 4) -> (4, -2), out-tangent -1, in-tangent 0.5, duration 1; at s = 1/2:
    // 1/2*4 + 1/8*-1 + 1/2*-2 - 1/8*0.5 = 0.8125.
    EXPECT_FLOAT_EQ(ThreeKeys().Evaluate(3.5f), 0.8125f);
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideTheKeys) {
    const AnimationCurve curve = ThreeKeys();
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(curve.Evaluate(-Inf), 0.0f);
    // NaN compares false with every key time, so its result has to be settled on purpose: it gets
    // the first key's value, like a time before the start.
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 0.0f);
    EXPECT_EQ(curve.Evaluate(4.5f), -2.0f);
    EXPECT_EQ(curve.Evaluate(Inf), -2.0f);
}

TEST(AnimationCurveTest, InfiniteTangentOnEitherSideMakesAStep) {
    // The infinity sits on the left key's out-tangent, then on the right key's in-tangent, then on
    // both with a negative sign. One infinite side is enough and the sign makes no difference: the
    // left value 1 holds right up to time 2, where 5 takes over.
    const std::vector<AnimationCurve> steps = {
        AnimationCurve({{0, 1, 0, Inf}, {2, 5, 0, 0}}),
        AnimationCurve({{0, 1, 0, 0}, {2, 5, Inf, 0}}),
        AnimationCurve({{0, 1, 0, -Inf}, {2, 5, -Inf, 0}}),
    };
    for (const AnimationCurve& step : steps) {
        EXPECT_EQ(step.Evaluate(0.0f), 1.0f);
        EXPECT_EQ(step.Evaluate(1.0f), 1.0f);
        EXPECT_EQ(step.Evaluate(1.999f), 1.0f);
        EXPECT_EQ(step.Evaluate(2.0f), 5.0f);
    }
}

TEST(AnimationCurveTest, KeysAtTheSameTimeJumpToTheLaterKey) {
    // The two keys at time 1 enclose a segment of zero length, where finding s would divide by a
    // zero duration. Just before it the curve nears 1, and from time 1 on it is 3.
    const AnimationCurve curve({{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 3, 0, 0}, {2, 3, 0, 0}});
    EXPECT_NEAR(curve.Evaluate(0.999f), 1.0f, 1e-4);
    EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(1.5f), 3.0f);
}

TEST(AnimationCurveTest, OneKeyIsConstantAndNoKeysIsZero) {
    const AnimationCurve one({{2, 7, 5, 5}});
    for (float t : {-1.0f, 2.0f, 10.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f);
    for (float t : {-1.0f, 0.0f, 10.0f}) EXPECT_EQ(AnimationCurve().Evaluate(t), 0.0f);
}

TEST(AnimationCurveTest, LinearIsAStraightLine) {
    // The slope is (10 - 2) / (5 - 1) = 2, so t = 3.25 gives 2 + 2.25 * 2 = 6.5.
    const AnimationCurve line = AnimationCurve::Linear(1, 2, 5, 10);
    for (float t : {1.0f, 1.5f, 2.0f, 3.25f, 4.9f}) EXPECT_FLOAT_EQ(line.Evaluate(t), 2 + (t - 1) * 2) << "t=" << t;
}

TEST(AnimationCurveTest, EaseInOutIsFlatAtBothEnds) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f); // h01(1/4) = -2/64 + 3/16
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.84375f);
    // A straight line would give 0.01 here. With a flat start the value is only about 3 * 0.01 *
    // 0.01 = 0.0003.
    EXPECT_LT(curve.Evaluate(0.01f), 0.001f);
    EXPECT_FLOAT_EQ(curve.EvaluateAsEase(0.25f), 0.15625f);
}

TEST(AnimationCurveTest, WritesShortNumbersAndLeavesOutZeroTangents) {
    const AnimationCurve curve({{0, 0.1f, 0, 1.5f}, {1, 2, -Inf, 0}});
    // Infinity is written as a string because JSON has no number for it. Fields come out in
    // alphabetical order since nlohmann's json sorts object keys, and 0.1f must appear as 0.1
    // rather than with the long digits of its value as a double.
    EXPECT_EQ(curve.ToJson().dump(), R"({"keys":[{"outTangent":1.5,"time":0.0,"value":0.1},)"
                                     R"({"inTangent":"-Infinity","time":1.0,"value":2.0}]})");
}

TEST(AnimationCurveTest, JsonRoundTripKeepsEveryKey) {
    const std::vector<AnimationCurve> curves = {
        AnimationCurve(),
        ThreeKeys(),
        AnimationCurve({{0, 0.1f, 0, Inf}, {0.3f, 1e-7f, 3.4e38f, -0.0f}, {0.3f, -123.456f, -Inf, 0}}),
    };
    for (const AnimationCurve& curve : curves) {
        const json written = curve.ToJson();
        // Going through dump and parse tests the text itself, not just the json object in memory.
        // The third curve has two keys at time 0.3, so the reader must accept equal times and
        // refuse only a time that goes backwards.
        EXPECT_EQ(AnimationCurve::FromJson(json::parse(written.dump()), "test.json"), curve) << written.dump();
    }
}

TEST(AnimationCurveTest, ReadsIntegersAndDefaultsTangentsToZero) {
    const auto curve = AnimationCurve::FromJson(
        json::parse(R"({"keys":[{"time":0,"value":1},{"time":2,"value":3,"inTangent":"Infinity"}]})"), "x.json");
    const std::vector<Keyframe> expected = {{0, 1, 0, 0}, {2, 3, Inf, 0}};
    EXPECT_EQ(curve.Keys(), expected);
}

TEST(AnimationCurveTest, MalformedJsonNamesTheFileFieldAndReason) {
    // Pairs a document with the complete message it must cause. The index in the message counts
    // from zero, so a fault in the third key is reported at keys[2]. The value 1e39 parses as a
    // double but exceeds the largest float, about 3.4e38, so the curve reader has to catch it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"([1, 2])", "curve curves/flight.json: expected an object"},
        {R"({})", "curve curves/flight.json: keys: missing"},
        {R"({"keys":{}})", "curve curves/flight.json: keys: expected an array"},
        {R"({"keys":[], "loop":true})", "curve curves/flight.json: loop: unknown field"},
        {R"({"keys":[3]})", "curve curves/flight.json: keys[0]: expected an object"},
        {R"({"keys":[{"time":0,"value":0},{"time":1,"value":0},{"time":"2","value":0}]})",
         "curve curves/flight.json: keys[2].time: expected a number"},
        {R"({"keys":[{"value":0}]})", "curve curves/flight.json: keys[0].time: missing"},
        {R"({"keys":[{"time":0}]})", "curve curves/flight.json: keys[0].value: missing"},
        {R"({"keys":[{"time":0,"value":null}]})", "curve curves/flight.json: keys[0].value: expected a number"},
        {R"({"keys":[{"time":0,"value":true}]})", "curve curves/flight.json: keys[0].value: expected a number"},
        {R"({"keys":[{"time":0,"value":1e39}]})", "curve curves/flight.json: keys[0].value: out of range"},
        {R"({"keys":[{"time":0,"value":0,"inTangent":"inf"}]})",
         R"(curve curves/flight.json: keys[0].inTangent: expected a number, "Infinity" or "-Infinity")"},
        {R"({"keys":[{"time":0,"value":0,"outTangent":[1]}]})",
         R"(curve curves/flight.json: keys[0].outTangent: expected a number, "Infinity" or "-Infinity")"},
        {R"({"keys":[{"time":0,"value":0,"outTangnet":1}]})",
         "curve curves/flight.json: keys[0].outTangnet: unknown field"},
        {R"({"keys":[{"time":0,"value":0},{"time":1,"value":0},{"time":0.5,"value":0}]})",
         "curve curves/flight.json: keys[2].time: 0.5 is before keys[1].time 1"},
    };
    for (const auto& [text, message] : cases) {
        try {
            // Only std::runtime_error is caught below. nlohmann's own exceptions do not derive
            // from it, so a type error that leaks out of the library fails the test instead of
            // passing as a message.
            AnimationCurve::FromJson(json::parse(text), "curves/flight.json");
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message) << text;
        }
    }
}

} // namespace
} // namespace hog
