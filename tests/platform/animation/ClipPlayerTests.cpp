/*
 * Plays named clip states on one figure and checks its pose after frames of a quarter second. The
 * fixture turns automatic playing off, so tests start clips through Play, and the editor test
 * turns it on again from its JSON. Sway loops along x and Jump runs once along y, so each axis
 * tells which clip has written to the transform. A state keeps its own time, which a test can set
 * before the scene is activated.
 */
#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/FieldReader.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

// Frames of a quarter second keep every time exact.
constexpr double Quarter = 0.25;

// x runs 0 to 10 over 2 seconds, round and round.
std::shared_ptr<AnimationClip> Sway() {
    return std::make_shared<AnimationClip>("Sway", 2, ClipWrap::Loop,
                                           std::vector<ClipCurve>{
                                               {ClipProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 2, 10)}});
}

// y rises 0 to 4 over 1 second, once.
std::shared_ptr<AnimationClip> Jump() {
    return std::make_shared<AnimationClip>("Jump", 1, ClipWrap::Once,
                                           std::vector<ClipCurve>{
                                               {ClipProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 4)}});
}

class ClipPlayerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &engine->NewScene("Level");
        player = &scene->CreateObject("Figure").AddComponent<ClipPlayer>();
        // Without this, activating the scene could start a default clip before the test asks for
        // one.
        player->SetPlayAutomatically(false);
    }
    Vector3 Pose() const { return player->GetTransform().LocalPosition(); }
    void Run(int frames) { Step(frames, Quarter); }

    Scene* scene = nullptr;
    ClipPlayer* player = nullptr;
};

// Play is accepted before the scene is active. Half of Sway is 1 s, and the first frame takes it
// to 1.25 s, so x is 6.25.
TEST_F(ClipPlayerTest, PlaysTheDefaultClipFromTheStatesNormalisedTime) {
    player->SetDefaultClip(Sway());
    player->AddClip(Jump(), "Jump");
    ASSERT_TRUE(player->Play());
    ASSERT_EQ(player->States().size(), 2u) << "the default clip joined under its own name";
    player->FindState("Sway")->SetNormalizedTime(0.5f);
    engine->ActivateScene(*scene);

    Run(1);
    EXPECT_FLOAT_EQ(Pose().x, 6.25f);
    EXPECT_FLOAT_EQ(player->FindState("Sway")->NormalizedTime(), 0.625f);
    Run(4);
    // 1 + 5 quarters = 2.25 s: round once and a quarter second on.
    EXPECT_FLOAT_EQ(Pose().x, 1.25f);
    EXPECT_TRUE(player->IsPlaying("Sway"));
}

// Two frames of Sway reach 0.5 s and x = 2.5. Play then resets Sway's time at once, without
// waiting for a frame, but does not put the transform back.
TEST_F(ClipPlayerTest, PlayingAStateStopsAndRewindsTheOthers) {
    player->AddClip(Sway(), "Sway");
    player->AddClip(Jump(), "Jump");
    engine->ActivateScene(*scene);
    player->Play("Sway");
    Run(2);
    ASSERT_FLOAT_EQ(Pose().x, 2.5f);

    player->Play("Jump");
    EXPECT_EQ(player->FindState("Sway")->Time, 0);
    EXPECT_FALSE(player->IsPlaying("Sway"));
    Run(2);
    EXPECT_FLOAT_EQ(Pose().y, 2);
    EXPECT_FLOAT_EQ(Pose().x, 2.5f) << "a clip leaves alone what it does not animate";
}

// Three frames reach 0.75 s of the 1 s clip; five pass its end, so it stops with y held at 4.
// Playing it again starts from zero, and one frame gives y = 1.
TEST_F(ClipPlayerTest, ClipPlayedOnceEndsOnItsLastPoseAndRestartsOnPlay) {
    player->AddClip(Jump(), "Jump");
    engine->ActivateScene(*scene);
    player->Play("Jump");
    Run(3);
    EXPECT_TRUE(player->IsPlaying());
    Run(2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(Pose().y, 4);
    Run(2);
    EXPECT_FLOAT_EQ(Pose().y, 4);

    player->Play("Jump");
    Run(1);
    EXPECT_FLOAT_EQ(Pose().y, 1);
}

// Both calls report failure by returning false instead of throwing; the named one also logs which
// clip was not found.
TEST_F(ClipPlayerTest, UnknownStateOrNoDefaultClipPlaysNothing) {
    LogCapture log;
    EXPECT_FALSE(player->Play());
    EXPECT_FALSE(player->Play("Dance"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip named \"Dance\" to play"));
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipPlayerTest, EditorClipsBecomeStatesAndTheDefaultPlaysAutomatically) {
    content.Write("animations/sway.json", R"({"name": "Sway", "length": 2, "loop": true,
        "curves": {"localPosition.x": {"keys": [{"time": 0, "value": 0, "outTangent": 5}, {"time": 2, "value": 10, "inTangent": 5}]}}})");
    // This clip has no name of its own, so its state takes the file stem, "wave".
    content.Write("animations/wave.json", R"({"length": 1})");
    FieldReader(nlohmann::ordered_json::parse(R"({"clip": "animations/sway.json",
        "clips": ["animations/sway.json", "animations/wave.json"], "playAutomatically": true})"),
                "Figure.ClipPlayer", ReadPass::Values)
        .Read([this](FieldVisitor& visitor) { player->VisitFields(visitor); });

    // sway.json is given both as the default clip and in the list, yet it makes a single state.
    auto states = player->States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].Name, "Sway");
    EXPECT_EQ(states[1].Name, "wave");
    // Setting the time on a returned state reaches the player itself: a quarter of 2 s is 0.5 s,
    // and one frame later 0.75 s gives x = 3.75.
    states[0].SetNormalizedTime(0.25f);
    engine->ActivateScene(*scene);
    Run(1);
    EXPECT_TRUE(player->IsPlaying("Sway"));
    EXPECT_FLOAT_EQ(Pose().x, 3.75f);
}

} // namespace
} // namespace hog
