/*
 * Checks how a sequence plays tweens, callbacks and intervals one after another on a single clock.
 * Most tests build a sequence on a Dial, move time on in frames of 1/8 second and compare the
 * dial's value and a list of noted events with what should have happened by then. Steps are
 * covered in their different fates: joined, made late, killed alone, killed with the sequence,
 * completed early, failing, or cut off by a destroyed target. The order of the noted events
 * matters as much as their times.
 */
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenFixture.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace hog {
namespace {

using test::Dial;

// Supplies the event log and a standard sequence of 0.5 + 0 + 0.25 + 0.5 = 1.25 seconds.
class TweenSequences : public test::TweenFixture {
protected:
    // Each entry names what happened and the game time it happened at.
    std::function<void()> Note(std::string what) {
        // The time is read when the callback runs, not when Note is called. Whole seconds print
        // without a fraction, as in "callback at 1".
        return [this, what] { events.push_back(fmt::format("{} at {}", what, Time::TimeSinceStart())); };
    }

    // A tween, a callback, an interval and a second tween that starts from where the first ended.
    Sequence MakeFourSteps(Dial& dial) {
        Sequence sequence = Tweens::NewSequence({.OnComplete = Note("sequence")});
        sequence.Append(TweenDial(dial, 1, 0.5f, {.Easing = Ease::Linear, .OnComplete = Note("first")}))
            .AppendCallback(Note("callback"))
            .AppendInterval(0.25f)
            .Append(TweenDial(dial, 3, 0.5f, {.Easing = Ease::Linear, .OnComplete = Note("second")}));
        return sequence;
    }

    // Filled by the callbacks from Note in the order they run.
    std::vector<std::string> events;
};

TEST_F(TweenSequences, PlayTheirStepsOneAfterTheOther) {
    Dial& dial = MakeDial();
    Sequence sequence = MakeFourSteps(dial);
    Advance(0.25);
    EXPECT_FLOAT_EQ(dial.Value(), 0.5f);
    Advance(0.25);
    // A callback takes no time, so it fires in the very frame that ends the tween before it.
    EXPECT_EQ(events, (std::vector<std::string>{"first at 0.5", "callback at 0.5"}));
    Advance(0.25);
    // At 0.75 the interval is just over and the second tween has covered none of its way from 1 to
    // 3.
    EXPECT_EQ(dial.Value(), 1) << "the interval holds the second tween back";
    Advance(0.25);
    // A quarter second later it is half way: 1 + (3 - 1) * 0.5 = 2.
    EXPECT_FLOAT_EQ(dial.Value(), 2) << "the second tween starts from the value the first left";
    EXPECT_TRUE(sequence.IsActive());
    Advance(0.25);
    EXPECT_EQ(dial.Value(), 3);
    EXPECT_EQ(events,
              (std::vector<std::string>{"first at 0.5", "callback at 0.5", "second at 1.25", "sequence at 1.25"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequences, AFrameThatCrossesSeveralStepsRunsThemInOrder) {
    Dial& dial = MakeDial();
    Tweens::NewSequence({.OnComplete = Note("sequence")})
        .Append(TweenDial(dial, 1, 0.0625f, {.OnComplete = Note("first")}))
        .AppendCallback(Note("callback"))
        .Append(TweenDial(dial, 2, 0.0625f, {.OnComplete = Note("second")}));
    // One frame of 0.125 covers both tweens of 0.0625. The notes all say 0.125, because callbacks
    // see the time of the frame and not the moment within it at which their step was due.
    Advance(0.125);
    EXPECT_EQ(dial.Value(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"first at 0.125", "callback at 0.125", "second at 0.125",
                                                "sequence at 0.125"}));
}

TEST_F(TweenSequences, AJoinedTweenRunsAlongsideTheStepBeforeIt) {
    Dial& dial = MakeDial();
    Tweens::NewSequence()
        .Append(TweenDial(dial, 1, 0.5f, {.Easing = Ease::Linear}))
        .Join(Tweens::Property<&Dial::Tint, &Dial::SetTint>(dial, Color(0, 0, 0, 1), 1, {.Easing = Ease::Linear}))
        .AppendCallback(Note("callback"));
    Advance(0.5);
    // The joined pair starts together, so at 0.5 the first tween is done while the tint, going
    // from white to black over a full second, has its red at 0.5. The step as a whole lasts as
    // long as the longer tween.
    EXPECT_EQ(dial.Value(), 1);
    EXPECT_FLOAT_EQ(dial.Tint().r, 0.5f);
    EXPECT_TRUE(events.empty()) << "the callback waits for the longer of the two";
    Advance(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"callback at 1"}));
}

TEST_F(TweenSequences, KillStopsEveryStepNotYetDone) {
    Dial& dial = MakeDial();
    Tween step = TweenDial(dial, 1, 0.5f, {.Easing = Ease::Linear, .OnComplete = Note("step")});
    Sequence sequence = Tweens::NewSequence({.OnComplete = Note("sequence")});
    sequence.Append(step).AppendCallback(Note("callback"));
    Advance(0.25);
    // A plain kill takes the running step down with the sequence. The dial stays at 0.5, and
    // neither the step's, the callback's nor the sequence's note appears later.
    sequence.Kill();
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(step.IsActive());
    Advance(2);
    EXPECT_FLOAT_EQ(dial.Value(), 0.5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenSequences, KillWithCompleteEndsEveryStepInOrder) {
    Dial& dial = MakeDial();
    Sequence sequence = MakeFourSteps(dial);
    Advance(0.25);
    // Completing runs everything still to come inside this call, in sequence order, so all four
    // notes carry the time 0.25.
    sequence.Kill(KillMode::Complete);
    EXPECT_EQ(dial.Value(), 3);
    EXPECT_EQ(events,
              (std::vector<std::string>{"first at 0.25", "callback at 0.25", "second at 0.25", "sequence at 0.25"}));
    Advance(2);
    // Still four: nothing that was completed by the kill fires again in later frames.
    EXPECT_EQ(events.size(), 4u);
}

// A step can be given as a length and a function that makes its tween. The length is known from
// the start, while the function runs once, when the step's turn comes.
TEST_F(TweenSequences, AMadeStepIsMadeWhenItStartsFromWhatHoldsThen) {
    Dial& dial = MakeDial();
    float goal = 1;
    int made = 0;
    Tweens::NewSequence({.OnComplete = Note("sequence")})
        .Append(TweenDial(dial, 1, 0.5f, {.Easing = Ease::Linear}))
        .Append(0.5f,
                [&] {
                    ++made;
                    return TweenDial(dial, goal, 0.5f, {.Easing = Ease::Linear, .OnComplete = Note("made")});
                })
        .AppendCallback(Note("callback"));
    Advance(0.25);
    // Changed before the step is made, so the tween must aim for 5 and not for the 1 that held
    // when the sequence was built.
    goal = 5;
    Advance(0.125);
    EXPECT_EQ(made, 0) << "not before the steps ahead of it are over";
    Advance(0.375);
    EXPECT_EQ(made, 1);
    // At 0.75 the made tween has run 0.25 of its 0.5 seconds: 1 + (5 - 1) * 0.5 = 3.
    EXPECT_FLOAT_EQ(dial.Value(), 3) << "half way from where the first step left it to the goal it found";
    Advance(0.25);
    EXPECT_EQ(dial.Value(), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"made at 1", "callback at 1", "sequence at 1"}));
    EXPECT_EQ(made, 1);
}

TEST_F(TweenSequences, AMadeStepWithoutATweenKeepsItsTimeAndTheStepsAfterIt) {
    Tweens::NewSequence({.OnComplete = Note("sequence")})
        .Append(0.5f, [] { return Tween(); })
        .AppendCallback(Note("callback"));
    Advance(0.375);
    EXPECT_TRUE(events.empty());
    Advance(0.125);
    EXPECT_EQ(events, (std::vector<std::string>{"callback at 0.5", "sequence at 0.5"}));
}

TEST_F(TweenSequences, KillWithCompleteMakesAStepNotYetMadeAndEndsIt) {
    Dial& dial = MakeDial();
    Sequence sequence = Tweens::NewSequence({.OnComplete = Note("sequence")});
    sequence.Append(TweenDial(dial, 1, 0.5f)).Append(0.5f, [&] {
        // Reads the dial when called. The first tween has to be ended before this runs: 1 + 2
        // gives the expected 3, while the value at 0.25, eased to 0.75, would give 2.75.
        return TweenDial(dial, dial.Value() + 2, 0.5f, {.OnComplete = Note("made")});
    });
    Advance(0.25);
    sequence.Kill(KillMode::Complete);
    EXPECT_EQ(dial.Value(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"made at 0.25", "sequence at 0.25"}));
}

TEST_F(TweenSequences, ATrailingIntervalDelaysTheEnd) {
    Dial& dial = MakeDial();
    Tweens::NewSequence({.OnComplete = Note("sequence")}).Append(TweenDial(dial, 1, 0.25f)).AppendInterval(0.5f);
    Advance(0.5);
    // At 0.5 the tween is long over, but the sequence lasts 0.25 + 0.5 = 0.75 seconds.
    EXPECT_TRUE(events.empty());
    Advance(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"sequence at 0.75"}));
}

TEST_F(TweenSequences, StepsEndByTheSequenceClockWhateverTheFrameLength) {
    // With frames of 1/60 s, a step's own clock can fall short of its end by a rounding
    // error in the frame where the sequence's clock reaches it; the step must still end
    // before the callback after it.
    struct Durations {
        float First, Second;
    };
    const std::vector<Durations> cases = {{0.02f, 0.68f}, {0.14f, 0.56f}, {0.03f, 0.72f}, {0.25f, 0.5f}};
    // Sized before the callbacks are made, since each of them writes to its own entry by index.
    std::vector<std::vector<std::string>> orders(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        Dial& dial = MakeDial();
        // The index is captured by value because the callbacks run during Step, after this loop
        // has ended.
        auto note = [&orders, i](const char* what) { return [&orders, i, what] { orders[i].push_back(what); }; };
        Tweens::NewSequence()
            .Append(TweenDial(dial, 1, cases[i].First, {.OnComplete = note("first")}))
            .Append(TweenDial(dial, 2, cases[i].Second, {.OnComplete = note("second")}))
            .AppendCallback(note("callback"));
    }
    // One second in all, which is longer than the longest case of 0.75.
    Step(60, 1.0 / 60);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(orders[i], (std::vector<std::string>{"first", "second", "callback"})) << "case " << i;
}

TEST_F(TweenSequences, OneOutlivingManyEarlierOnesKeepsItsSteps) {
    Dial& dial = MakeDial();
    // These have no length and are over in the first frame, while the sequence below needs four.
    // Their ending must not disturb its steps.
    for (int i = 0; i < 20; ++i) Tweens::NewSequence().AppendCallback([] {});
    Tweens::NewSequence({.OnComplete = Note("sequence")})
        .Append(TweenDial(dial, 1, 0.25f, {.Easing = Ease::Linear}))
        .Append(TweenDial(dial, 0, 0.25f, {.Easing = Ease::Linear}));
    Advance(0.375);
    // At 0.375 the dial has gone up to 1 and is half way back to 0.
    EXPECT_FLOAT_EQ(dial.Value(), 0.5f);
    Advance(0.125);
    EXPECT_EQ(dial.Value(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"sequence at 0.5"}));
}

TEST_F(TweenSequences, KillAllOfATargetLeavesItsStepsToTheirSequence) {
    Dial& dial = MakeDial();
    Tween step = TweenDial(dial, 1, 0.5f);
    Tweens::NewSequence({.OnComplete = Note("sequence")}).Append(step);
    Advance(0.25);
    // A tween that belongs to a sequence is passed over here, even though the dial is its target.
    // Stopping it is left to the sequence.
    Tweens::KillAll(dial);
    EXPECT_TRUE(step.IsActive());
    Advance(0.25);
    EXPECT_EQ(dial.Value(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"sequence at 0.5"}));
}

TEST_F(TweenSequences, AStepKilledOnItsOwnIsSkipped) {
    Dial& dial = MakeDial();
    Tween first = TweenDial(dial, 1, 0.5f, {.OnComplete = Note("first")});
    Tweens::NewSequence({.OnComplete = Note("sequence")}).Append(first).AppendCallback(Note("callback"));
    Advance(0.25);
    first.Kill();
    Advance(0.25);
    // The killed step never completes, so "first" is missing, yet its time still counts and the
    // callback comes at 0.5 as planned.
    EXPECT_EQ(events, (std::vector<std::string>{"callback at 0.5", "sequence at 0.5"}));
}

TEST_F(TweenSequences, ADestroyedTargetStopsTheSequenceQuietly) {
    Dial& dial = MakeDial();
    Dial& holder = MakeDial();
    // The sequence is tied to a target of its own, apart from the dial its step writes to.
    // Destroying the holder therefore stops a step whose own target is still alive.
    Sequence sequence = Tweens::NewSequence({.Target = &holder, .OnComplete = Note("sequence")});
    sequence.Append(TweenDial(dial, 1, 0.5f, {.OnComplete = Note("first")})).AppendCallback(Note("callback"));
    Advance(0.25);
    DestroyImmediate(holder.GetGameObject());
    Advance(1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_LT(dial.Value(), 1);
}

TEST_F(TweenSequences, AStepThatCannotWriteItsValueStopsTheSequenceWithALogLine) {
    // The error is expected, so it is kept off the console and caught by the capture.
    Log::SetConsoleEnabled(false);
    LogCapture log;
    Dial& dial = MakeDial();
    // Fails on the final write only, when the sequence's clock ends the step.
    Tween step = Tweens::To<float>(
        dial, [] { return 0.0f; },
        [](float value) {
            if (value == 1) throw std::runtime_error("label gone");
        },
        1, 0.25f);
    Sequence sequence = Tweens::NewSequence({.OnComplete = Note("sequence")});
    sequence.Append(step).AppendCallback(Note("callback"));
    Advance(0.5);
    // Restored before the checks, because a failing ASSERT leaves the test at once and would keep
    // the console off.
    Log::SetConsoleEnabled(true);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(step.IsActive());
    EXPECT_TRUE(events.empty());
    // Exactly one line in the two frames after the failure: the step is not tried again.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "label gone"));
}

TEST_F(TweenSequences, RunInUnscaledTimeWhenAsked) {
    // Scaled time stands still. The step asks for no timing of its own, so it can only finish
    // because the sequence's unscaled clock drives it.
    Time::SetTimeScale(0);
    Dial& dial = MakeDial();
    Tweens::NewSequence({.Timing = UpdateType::Unscaled}).Append(TweenDial(dial, 1, 0.5f));
    Advance(0.5);
    EXPECT_EQ(dial.Value(), 1);
}

} // namespace
} // namespace hog
