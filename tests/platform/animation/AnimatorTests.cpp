/*
 * Runs animators frame by frame and checks which state plays, how far along it is and where it
 * puts the figure. A state's position is the elapsed share of its clip plus a cycle offset, which
 * is either fixed or read from a named float parameter. Most tests add states in code before
 * activating the scene, and one reads them from editor JSON. The clip moves x by 5 units a second,
 * so x shows the normalised time multiplied by ten.
 */
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/FieldReader.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

// A quarter is an exact binary fraction, so adding up frame times brings in no rounding.
constexpr double QuarterSecond = 0.25;

// x runs 0 to 10 over 2 seconds.
std::shared_ptr<AnimationClip> Idle(ClipWrap wrap = ClipWrap::Loop) {
    return std::make_shared<AnimationClip>(
        "Idle", 2, wrap, std::vector<ClipCurve>{{ClipProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 2, 10)}});
}

class AnimatorTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &engine->NewScene("Level");
    }
    // The state's values are its name, its clip, a fixed cycle offset and the name of the
    // parameter that supplies an offset.
    Animator& Figure(const char* name, AnimatorState idle) {
        auto& animator = scene->CreateObject(name).AddComponent<Animator>();
        animator.AddState(std::move(idle));
        return animator;
    }
    static float X(const Animator& animator) { return animator.GetTransform().LocalPosition().x; }
    void Run(int frames) { Step(frames, QuarterSecond); }

    Scene* scene = nullptr;
};

TEST_F(AnimatorTest, DefaultStateLoopsFromTheCycleOffsetParameter) {
    Animator& early = Figure("Early", {"Idle", Idle(), 0, "Offset"});
    Animator& late = Figure("Late", {"Idle", Idle(), 0, "Offset"});
    late.SetFloat("Offset", 0.25f);
    engine->ActivateScene(*scene);

    Run(1);
    EXPECT_EQ(late.CurrentState()->Name, "Idle");
    // (0.25 / 2 + 0.25) of the way: x = 3.75, while the other is at 1.25.
    EXPECT_FLOAT_EQ(late.NormalizedTime(), 0.375f);
    EXPECT_FLOAT_EQ(X(late), 3.75f);
    EXPECT_FLOAT_EQ(X(early), 1.25f);
    Run(6);
    // 1.75 s: 0.875 + 0.25 wraps to 0.125.
    EXPECT_FLOAT_EQ(late.NormalizedTime(), 0.125f);
    EXPECT_FLOAT_EQ(X(late), 1.25f);
    EXPECT_FLOAT_EQ(X(early), 8.75f);
}

// The second frame brings the clip to 0.5 s, a quarter of its length. With the new offset that is
// 0.25 + 0.5 = 0.75, so x is 7.5.
TEST_F(AnimatorTest, ParameterChangesApplyFromTheNextFrame) {
    Animator& animator = Figure("Figure", {"Idle", Idle(), 0, "Offset"});
    engine->ActivateScene(*scene);
    Run(1);
    ASSERT_FLOAT_EQ(X(animator), 1.25f);
    animator.SetFloat(Animator::StringToHash("Offset"), 0.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Offset"), 0.5f);
    Run(1);
    EXPECT_FLOAT_EQ(X(animator), 7.5f);
}

// One frame gives 0.125 + 0.9 = 1.025. The looping clip wraps to 0.025, while the other stops at 1
// with x at 10. Float rounding near 1 is large beside 0.025, hence the explicit tolerance.
TEST_F(AnimatorTest, FixedOffsetAndClipsPlayedOnce) {
    Animator& looping = Figure("Looping", {"Idle", Idle(), 0.9f, ""});
    Animator& once = Figure("Once", {"Idle", Idle(ClipWrap::Once), 0.9f, ""});
    engine->ActivateScene(*scene);
    Run(1);
    EXPECT_NEAR(looping.NormalizedTime(), 0.025f, 1e-6f);
    EXPECT_FLOAT_EQ(once.NormalizedTime(), 1);
    EXPECT_FLOAT_EQ(X(once), 10);
}

// Naming "Offset" in the state is enough to declare it. The misspelt name logs a warning, stores
// nothing and reads back as 0.
TEST_F(AnimatorTest, UndeclaredParametersAreRefused) {
    LogCapture log;
    Animator& animator = Figure("Figure", {"Idle", Idle(), 0, "Offset"});
    animator.SetFloat("Ofset", 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no float parameter \"Ofset\""));
    EXPECT_EQ(animator.GetFloat("Ofset"), 0);
    EXPECT_EQ(animator.GetFloat("Offset"), 0);
}

TEST_F(AnimatorTest, EditorFieldsDeclareStatesDefaultAndParameters) {
    // Both tangents equal the slope, 10 units over 2 s, so x moves in a straight line as in
    // Idle().
    content.Write("animations/idle.json", R"({"length": 2, "loop": true,
        "curves": {"localPosition.x": {"keys": [{"time": 0, "value": 0, "outTangent": 5}, {"time": 2, "value": 10, "inTangent": 5}]}}})");
    auto& animator = scene->CreateObject("Figure").AddComponent<Animator>();
    // "Wave" is listed first, so defaultState has to pick "Idle". With Phase at 0.5, the first
    // frame lands at 0.125 + 0.5 = 0.625, which puts x at 6.25.
    FieldReader(nlohmann::ordered_json::parse(R"({
        "states": [{"name": "Wave"}, {"name": "Idle", "clip": "animations/idle.json", "cycleOffsetParameter": "Phase"}],
        "defaultState": "Idle",
        "parameters": [{"name": "Phase", "value": 0.5}]})"),
                "Figure.Animator", ReadPass::Values)
        .Read([&animator](FieldVisitor& visitor) { animator.VisitFields(visitor); });
    engine->ActivateScene(*scene);
    Run(1);
    EXPECT_EQ(animator.CurrentState()->Name, "Idle");
    EXPECT_FLOAT_EQ(X(animator), 6.25f);

    ASSERT_TRUE(animator.Play("Wave"));
    EXPECT_EQ(animator.NormalizedTime(), 0) << "a state without a clip";
}

TEST(AnimatorHash, IsThe32BitFnv1aOfTheName) {
    // The published test vectors of FNV-1a, so ids never change between builds.
    EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("")), 0x811c9dc5u);
    // The expected ids have their top bit set and would be negative as signed 32-bit numbers, so
    // they are compared as unsigned.
    EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("foobar")), 0xbf9cf968u);
}

} // namespace
} // namespace hog
