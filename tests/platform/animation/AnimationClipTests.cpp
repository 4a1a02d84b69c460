/*
 * Loads animation clips from JSON through the asset database, samples them onto a transform and
 * checks the errors raised for malformed files. Each loading test first writes its JSON into the
 * fixture's content, then loads it by the same path. The malformed files share one parameterised
 * test, fed by a table of texts and expected messages. The mapping from normalised time to seconds
 * is tested on clips built in code, without an engine.
 */
#include "platform/animation/AnimationClip.h"
#include "platform/core/Transform.h"
#include "platform/scene/AssetDatabase.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace hog {
namespace {

// Key times are seconds within the 2 s length. The y curve has a key at 1 s, so sampling there
// gives exactly 1.
constexpr const char* Bob = R"({
  "name": "Bob", "length": 2, "loop": true,
  "curves": {
    "localPosition.y": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1}, {"time": 2, "value": 0}]},
    "rotation": {"keys": [{"time": 0, "value": -10}, {"time": 2, "value": 10, "inTangent": 0}]},
    "localScale.x": {"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3}]}
  }
})";

class AnimationClipTest : public test::EngineFixture {
protected:
    std::shared_ptr<AnimationClip> Load(const std::string& path) {
        return AssetDatabase::Current().Load<AnimationClip>(path);
    }
};

TEST_F(AnimationClipTest, LoadsNameLengthLoopAndCurves) {
    content.Write("animations/bob.json", Bob);
    auto clip = Load("animations/bob.json");
    EXPECT_EQ(clip->Name(), "Bob");
    EXPECT_EQ(clip->Length(), 2);
    EXPECT_EQ(clip->Wrap(), ClipWrap::Loop);
    ASSERT_EQ(clip->Curves().size(), 3u);
    // The curves come back in the order the JSON lists them; sorted by name, rotation would be
    // last.
    EXPECT_EQ(clip->Curves()[0].Property, ClipProperty::LocalPositionY);
    EXPECT_EQ(clip->Curves()[1].Property, ClipProperty::Rotation);
    EXPECT_EQ(clip->Curves()[2].Property, ClipProperty::LocalScaleX);
}

TEST_F(AnimationClipTest, SampleWritesOnlyTheAnimatedValues) {
    content.Write("animations/bob.json", Bob);
    auto clip = Load("animations/bob.json");
    Transform& target = engine->NewScene("Level").CreateObject("Figure").GetTransform();
    target.SetLocalPosition({7, 5, -2});
    target.SetLocalScale({1, 4, 6});
    // The argument is clip time in seconds, not a share of the length: a normalised 1 would mean
    // the end of the clip, where y is 0 instead of 1.
    clip->Sample(1, target);
    EXPECT_EQ(target.LocalPosition(), (Vector3{7, 1, -2}));
    EXPECT_FLOAT_EQ(target.LocalRotation(), clip->Curves()[1].Curve.Evaluate(1));
    EXPECT_EQ(target.LocalScale().x, clip->Curves()[2].Curve.Evaluate(1));
    EXPECT_EQ(target.LocalScale().y, 4);
    EXPECT_EQ(target.LocalScale().z, 6);
}

// A length alone makes a valid clip; the name, the loop flag and the curves may be left out.
TEST_F(AnimationClipTest, NameDefaultsToTheFileStemAndLoopToOff) {
    content.Write("animations/still.json", R"({"length": 0.5})");
    auto clip = Load("animations/still.json");
    EXPECT_EQ(clip->Name(), "still");
    EXPECT_EQ(clip->Wrap(), ClipWrap::Once);
    EXPECT_TRUE(clip->Curves().empty());
}

TEST(AnimationClipTime, LoopingClipsWrapAndOthersHoldTheirEnds) {
    AnimationClip loop("Loop", 2, ClipWrap::Loop, {});
    AnimationClip once("Once", 2, ClipWrap::Once, {});
    struct Case {
        float Normalized, Loop, Once;
    };
    // Normalised time is multiplied by the 2 s length, then wrapped or clamped. For 1.25 that is
    // 2.5 s, which loops to 0.5 and otherwise holds at 2; for -0.25 it is -0.5 s, which loops to
    // 1.5 and otherwise holds at 0.
    for (const Case& c :
         {Case{0, 0, 0}, Case{0.25f, 0.5f, 0.5f}, Case{1.25f, 0.5f, 2}, Case{3, 0, 2}, Case{-0.25f, 1.5f, 0}}) {
        EXPECT_FLOAT_EQ(loop.TimeAt(c.Normalized), c.Loop) << c.Normalized;
        EXPECT_FLOAT_EQ(once.TimeAt(c.Normalized), c.Once) << c.Normalized;
    }
}

// One malformed clip. Name becomes part of the generated test's name, so it must be unique in the
// table and free of spaces and punctuation.
struct BrokenClip {
    const char* Name;
    const char* Json;
    // Part of the error's text besides the path.
    const char* Reason;
};

class AnimationClipBroken : public AnimationClipTest, public ::testing::WithParamInterface<BrokenClip> {};

TEST_P(AnimationClipBroken, FailsNamingTheFileAndTheField) {
    content.Write("animations/broken.json", GetParam().Json);
    try {
        Load("animations/broken.json");
        // Reached only if Load returns normally. An exception of another type passes the handler
        // below, and GoogleTest reports it as a failure.
        FAIL() << "loaded a broken clip";
    } catch (const AssetError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("animations/broken.json"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().Reason), std::string::npos) << message;
    }
}

// An expected text may carry the place of the fault as well as the field: keys[1].time points at
// the second key, whose time 0 follows the first key's 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationClipBroken,
    ::testing::Values(
        BrokenClip{"NoLength", R"({"name": "A"})", "length: missing"},
        BrokenClip{"ZeroLength", R"({"length": 0})", "length: expected a positive number of seconds, got 0"},
        BrokenClip{"LoopNotBool", R"({"length": 1, "loop": "yes"})", "loop: expected true or false"},
        BrokenClip{"UnknownProperty", R"({"length": 1, "curves": {"localPosition.z": {"keys": []}}})",
                   "curves.localPosition.z: unknown property"},
        BrokenClip{
            "KeysOutOfOrder",
            R"({"length": 1, "curves": {"rotation": {"keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]}}})",
            "curves.rotation: keys[1].time"},
        BrokenClip{"UnknownField", R"({"length": 1, "speed": 2})", "speed: unknown field"},
        BrokenClip{"NotJson", R"({"length": )", "invalid JSON"}),
    [](const ::testing::TestParamInfo<BrokenClip>& param) { return std::string(param.param.Name); });

} // namespace
} // namespace hog
