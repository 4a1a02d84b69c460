/*
 * Steps an engine by hand and checks when coroutine routines owned by a component resume and what
 * ends them. A test takes a component from MakeHost, starts routines on it and steps frames, while
 * flags, counters or a shared token held outside the routine show how far it got. Waits are
 * therefore measured in frames. The ways to end covered here are stopping, deactivation,
 * destruction of the owner and failure.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/routines/Routine.h"
#include "platform/time/Time.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace hog {
namespace {

class Host : public Component {
    HOG_COMPONENT(Host)
};

class Routines : public test::EngineFixture {
protected:
    // Every call makes and activates another scene. The scene's object owns the component, so the
    // reference must not be used once that object is destroyed.
    Host& MakeHost() {
        Scene& scene = engine->NewScene("Test");
        GameObject& object = scene.CreateObject("Host");
        Host& host = object.AddComponent<Host>();
        engine->ActivateScene(scene);
        return host;
    }
    // Frames until the flag is set, stepping at most limit frames.
    int FramesUntil(const bool& flag, int limit = 1000) {
        // The step comes before the check, so the lowest result is 1, even for a flag that was set
        // on entry.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (flag) return frame;
        }
        return -1;
    }
};

// The coroutine frame holds done as a reference, so the caller's bool has to outlive the routine.
Routine WaitScaled(float seconds, bool& done) {
    co_await Seconds{seconds};
    done = true;
}

Routine WaitReal(float seconds, bool& done) {
    co_await RealSeconds{seconds};
    done = true;
}

TEST_F(Routines, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    Host& host = MakeHost();
    Time::SetTimeScale(0.5f);
    bool scaledDone = false, realDone = false;
    host.StartRoutine(WaitScaled(1.0f, scaledDone));
    host.StartRoutine(WaitReal(1.0f, realDone));
    int realFrames = FramesUntil(realDone);
    // The scaled wait was already running during the first count, so its total is both counts
    // added: about 60 + 60 = 120.
    int scaledFrames = realFrames + FramesUntil(scaledDone);
    // At 60 frames a second: one real second is 60 frames, one scaled second at half speed 120.
    EXPECT_NEAR(realFrames, 60, 1);
    EXPECT_NEAR(scaledFrames, 120, 1);
}

TEST_F(Routines, RunsToItsFirstWaitAtOnceThenOnceAFrame) {
    Host& host = MakeHost();
    std::vector<uint64_t> frames;
    // A coroutine reaches its captures through the closure object, so the lambda sits in a local
    // that outlives the routine. Calling a temporary lambda would leave the resumed body with a
    // dangling closure.
    auto counter = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            frames.push_back(Time::FrameCount());
            co_await NextFrame{};
        }
    };
    Step();
    host.StartRoutine(counter());
    EXPECT_EQ(frames, (std::vector<uint64_t>{1}));
    // The first two steps add 2 and 3. The third resumes the routine after its last wait, where
    // the loop ends without another entry.
    Step(3);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(Routines, UntilWaitsForThePredicate) {
    Host& host = MakeHost();
    bool open = false, passed = false;
    auto gate = [&]() -> Routine {
        co_await Until{[&] { return open; }};
        passed = true;
    };
    host.StartRoutine(gate());
    Step(5);
    EXPECT_FALSE(passed);
    open = true;
    Step();
    EXPECT_TRUE(passed);
}

TEST_F(Routines, StopAndDeactivationEndRoutinesAndDestroyTheirFrames) {
    Host& host = MakeHost();
    auto alive = std::make_shared<int>(0);
    // The token is a by-value parameter because parameters live in the coroutine frame, so its use
    // count tells whether the frame still exists.
    auto holder = [](std::shared_ptr<int> token) -> Routine {
        (void)token;
        for (;;) co_await NextFrame{};
    };
    RoutineHandle stopped = host.StartRoutine(holder(alive));
    host.StartRoutine(holder(alive));
    // One reference is the local and one belongs to each of the two suspended frames.
    EXPECT_EQ(alive.use_count(), 3);
    host.StopRoutine(stopped);
    EXPECT_FALSE(stopped.IsRunning());
    EXPECT_EQ(alive.use_count(), 2);
    host.GetGameObject().SetActive(false);
    EXPECT_EQ(alive.use_count(), 1);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
    Host& host = MakeHost();
    int resumed = 0;
    auto ticker = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++resumed;
        }
    };
    host.StartRoutine(ticker());
    // Starting runs up to the first wait and counts nothing, so two steps make exactly two
    // resumes.
    Step(2);
    EXPECT_EQ(resumed, 2);
    DestroyImmediate(host.GetGameObject());
    Step(2);
    EXPECT_EQ(resumed, 2);
}

TEST_F(Routines, FailingRoutineIsLoggedAndEnds) {
    Host& host = MakeHost();
    LogCapture log;
    auto failing = []() -> Routine {
        // Waiting first makes the exception surface during Step and not inside StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("bad wait");
    };
    RoutineHandle handle = host.StartRoutine(failing());
    Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine of Host failed: bad wait"));
}

TEST_F(Routines, AFailureThatIsNoExceptionAndAFailingWaitAreLoggedWithTheirOwnerAndEnd) {
    struct Case {
        const char* Name;
        std::function<Routine()> Make;
        const char* Line;
    };
    const Case cases[] = {
        {"thrown value",
         []() -> Routine {
             co_await NextFrame{};
             throw 7;
         },
         "routine of Host failed with an unknown error"},
        {"wait condition", []() -> Routine { co_await Until{[]() -> bool { throw std::runtime_error("no answer"); }}; },
         "routine of Host: wait condition failed: no answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Host& host = MakeHost();
        // Declared inside the loop so that a line logged for one case cannot satisfy the next.
        LogCapture log;
        RoutineHandle handle = host.StartRoutine(c.Make());
        Step(2);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Line)) << (log.Entries().empty() ? "" : log.Entries().back().Text);
    }
}

TEST_F(Routines, CallAfterRunsTheOperationAfterScaledDelay) {
    Host& host = MakeHost();
    bool called = false;
    host.CallAfter(0.5f, [&] { called = true; });
    // Half a second is 30 frames at 60 a second. Checking after 29 and 31 leaves a frame on either
    // side for rounding.
    Step(29);
    EXPECT_FALSE(called);
    Step(2);
    EXPECT_TRUE(called);
}

} // namespace
} // namespace hog
