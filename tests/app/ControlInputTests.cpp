/*
 * Sends advance, tap, drag, pinch and key commands and checks, frame by frame, what a component in
 * the running scene sees of them. RecordInput must come before the script: it adds a recorder that
 * appends one SeenInput per update, so the size of seen tells how many frames the commands ran.
 * Gestures and keys run their own frames, and advance adds idle ones around them.
 */
#include "ControlFixture.h"

#include <fmt/format.h>

#include <cmath>

namespace hog::test {
namespace {

using nlohmann::json;

// Finger and phase must match exactly. Positions and deltas get a small tolerance because gestures
// compute them in floating point.
void ExpectTouch(const Touch& touch, int finger, TouchPhase phase, Vector2 position, Vector2 delta) {
    EXPECT_EQ(touch.FingerId, finger);
    EXPECT_EQ(touch.Phase, phase);
    EXPECT_NEAR(touch.Position.x, position.x, 1e-3);
    EXPECT_NEAR(touch.Position.y, position.y, 1e-3);
    EXPECT_NEAR(touch.DeltaPosition.x, delta.x, 1e-3);
    EXPECT_NEAR(touch.DeltaPosition.y, delta.y, 1e-3);
}

// The pointer position is deliberately not part of being idle, so this says nothing about where it
// rests after a gesture.
void ExpectIdle(const SeenInput& input) {
    EXPECT_FALSE(input.Down || input.Up || input.Held) << "frame " << input.Frame;
    EXPECT_TRUE(input.Touches.empty()) << "frame " << input.Frame;
    EXPECT_TRUE(input.Keys.empty()) << "frame " << input.Frame;
}

using ControlInputTest = ControlFixture;

TEST_F(ControlInputTest, AdvanceRunsWholeFramesAndAnswersFrameAndTime) {
    auto answers = Run(R"({"cmd":"advance","frames":3}
{"cmd":"advance","seconds":1}
{"cmd":"advance","seconds":0.001}
{"cmd":"advance","frames":0}
)");
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0]["frame"], 3);
    EXPECT_NEAR(answers[0]["time"].get<double>(), 3.0 / 60, 1e-6);
    // Exactly "ok", "frame" and "time": a session that goes on has no "quit" field.
    EXPECT_EQ(answers[0].size(), 3u);
    EXPECT_EQ(answers[0]["ok"], true);
    // One second is exactly 60 frames, not 61 by rounding; a part frame is a whole one.
    EXPECT_EQ(answers[1]["frame"], 63);
    EXPECT_NEAR(answers[1]["time"].get<double>(), 63.0 / 60, 1e-5);
    // 0.001 s is less than one frame but still runs a whole one, from 63 to 64. Asking for 0
    // frames runs none and just reports the count.
    EXPECT_EQ(answers[2]["frame"], 64);
    EXPECT_EQ(answers[3]["frame"], 64);
}

TEST_F(ControlInputTest, TapPressesOnOneFrameAndReleasesOnTheNext) {
    RecordInput();
    auto answers = Run(R"({"cmd":"advance","frames":1}
{"cmd":"tap","x":100,"y":200.5}
{"cmd":"advance","frames":1}
)");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1], json({{"ok", true}}));
    // One idle frame, two for the tap and one more idle frame make four, so the tap itself takes
    // exactly two frames.
    EXPECT_EQ(answers[2]["frame"], 4);
    ASSERT_EQ(seen.size(), 4u);
    ExpectIdle(seen[0]);

    const SeenInput& press = seen[1];
    EXPECT_TRUE(press.Down);
    EXPECT_TRUE(press.Held);
    EXPECT_FALSE(press.Up);
    EXPECT_EQ(press.Pointer, Vector2(100, 200.5f));
    ASSERT_EQ(press.Touches.size(), 1u);
    ExpectTouch(press.Touches[0], 0, TouchPhase::Began, {100, 200.5f}, {});

    const SeenInput& release = seen[2];
    EXPECT_FALSE(release.Down);
    EXPECT_FALSE(release.Held);
    EXPECT_TRUE(release.Up);
    EXPECT_EQ(release.Pointer, Vector2(100, 200.5f));
    // The lifted finger is still listed on the release frame, with phase Ended and no movement. It
    // is gone on the frame after.
    ASSERT_EQ(release.Touches.size(), 1u);
    ExpectTouch(release.Touches[0], 0, TouchPhase::Ended, {100, 200.5f}, {});

    ExpectIdle(seen[3]);
}

TEST_F(ControlInputTest, DragMovesInEvenStepsBetweenPressAndRelease) {
    RecordInput();
    // 0.05 s is three frames at 60 per second.
    auto answers = Run(R"({"cmd":"drag","from":[10,20],"to":[70,80],"seconds":0.05})");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], json({{"ok", true}}));
    // One press, three moves and one release.
    ASSERT_EQ(seen.size(), 5u);

    EXPECT_TRUE(seen[0].Down && seen[0].Held && !seen[0].Up);
    EXPECT_EQ(seen[0].Pointer, Vector2(10, 20));
    ASSERT_EQ(seen[0].Touches.size(), 1u);
    ExpectTouch(seen[0].Touches[0], 0, TouchPhase::Began, {10, 20}, {});

    // The way from (10,20) to (70,80) is 60 each way, so three moves take 20 each. The last one
    // lands on the target, and the release adds no movement.
    const Vector2 expected[] = {{30, 40}, {50, 60}, {70, 80}};
    for (int i = 0; i < 3; ++i) {
        const SeenInput& move = seen[static_cast<size_t>(i + 1)];
        SCOPED_TRACE(i);
        EXPECT_TRUE(move.Held && !move.Down && !move.Up);
        EXPECT_NEAR(move.Pointer.x, expected[i].x, 1e-3);
        EXPECT_NEAR(move.Pointer.y, expected[i].y, 1e-3);
        ASSERT_EQ(move.Touches.size(), 1u);
        ExpectTouch(move.Touches[0], 0, TouchPhase::Moved, expected[i], {20, 20});
    }

    EXPECT_TRUE(seen[4].Up && !seen[4].Held && !seen[4].Down);
    EXPECT_EQ(seen[4].Pointer, Vector2(70, 80));
    ASSERT_EQ(seen[4].Touches.size(), 1u);
    ExpectTouch(seen[4].Touches[0], 0, TouchPhase::Ended, {70, 80}, {});
}

// A duration of zero still gets one move between press and release, which carries the whole
// distance. Without it the game would see a tap.
TEST_F(ControlInputTest, ZeroSecondDragStillMovesOnce) {
    RecordInput();
    Run(R"({"cmd":"drag","from":[0,0],"to":[5,0],"seconds":0})");
    ASSERT_EQ(seen.size(), 3u);
    ASSERT_EQ(seen[1].Touches.size(), 1u);
    ExpectTouch(seen[1].Touches[0], 0, TouchPhase::Moved, {5, 0}, {5, 0});
}

TEST_F(ControlInputTest, PinchMovesTwoFingersFromOneDistanceToTheOther) {
    struct Case {
        float From, To;
    };
    for (Case c : {Case{100, 400}, Case{400, 100}}) {
        SCOPED_TRACE(::testing::Message() << c.From << " to " << c.To);
        // The recorder appends, so frames left from the first case would make the count below 10
        // instead of 5.
        seen.clear();
        // The first script ended by quitting its engine, so each case needs a new one. The
        // interface and the scene belong to an engine and are rebuilt after it, in the order SetUp
        // uses.
        StartEngine();
        control = std::make_unique<ControlInterface>(*engine, FrameSeconds);
        scene = &engine->NewScene("Main");
        RecordInput();
        auto answers =
            Run(fmt::format(R"({{"cmd":"pinch","center":[640,360],"from":{},"to":{},"seconds":0.05}})", c.From, c.To));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], json({{"ok", true}}));
        // Touch down, three moves, lift.
        ASSERT_EQ(seen.size(), 5u);
        const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Moved,
                                     TouchPhase::Ended};
        // For 100 to 400 the step is 100 and the distances are 100, 200, 300, 400 and 400. For 400
        // to 100 the step is -100, which turns both finger deltas inward.
        const float step = (c.To - c.From) / 3;
        const float distances[] = {c.From, c.From + step, c.From + 2 * step, c.To, c.To};
        for (size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            const SeenInput& frame = seen[i];
            // A two-finger gesture must not also act as the primary press, or a zoom would click
            // on what lies below it.
            EXPECT_FALSE(frame.Down || frame.Held || frame.Up);
            ASSERT_EQ(frame.Touches.size(), 2u);
            float half = distances[i] / 2;
            // The center stays put, so each finger covers half of the change: 50 for a step of
            // 100. Touching down and lifting carry no delta.
            float moved = phases[i] == TouchPhase::Moved ? step / 2 : 0;
            ExpectTouch(frame.Touches[0], 0, phases[i], {640 - half, 360}, {-moved, 0});
            ExpectTouch(frame.Touches[1], 1, phases[i], {640 + half, 360}, {moved, 0});
            Vector2 apart = frame.Touches[1].Position - frame.Touches[0].Position;
            EXPECT_NEAR(apart.Length(), distances[i], 1e-3);
        }
    }
}

TEST_F(ControlInputTest, KeyIsDownForOneFrame) {
    RecordInput();
    auto answers = Run(R"({"cmd":"key","key":"N"}
{"cmd":"advance","frames":1}
)");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], json({{"ok", true}}));
    // The key command ran one frame by itself, and the advance made the second.
    EXPECT_EQ(answers[1]["frame"], 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Keys, std::vector<std::string>{"N"});
    EXPECT_FALSE(seen[0].Down || seen[0].Held);
    ExpectIdle(seen[1]);
}

} // namespace
} // namespace hog::test
