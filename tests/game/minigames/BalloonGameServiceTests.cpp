#include "game/minigames/Balloon.h"
#include "game/minigames/BalloonGameService.h"
#include "game/minigames/BalloonsPool.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "testing/game/MinigameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace hog {
namespace {

using test::MinigameLevelFile;

// The helpers look the service and the balloons up in the engine at each call and keep no
// pointers, so they follow whichever level is running.
class BalloonGame : public test::MinigameFixture {
protected:
    // One character at the bottom centre of the screen; balloons rise from it at a unit a second.
    static MinigameLevelFile OneSource() {
        MinigameLevelFile file;
        file.Pivots = {{"Source", 0, -4}};
        return file;
    }

    BalloonGameService& Game() { return *engine->FindObjectOfType<BalloonGameService>(); }
    std::vector<Balloon*> InAir() { return engine->FindObjectsOfType<Balloon>(IncludeInactive::No); }

    // Waits for a balloon grown enough to be hit and taps it; false when none came.
    bool PopOne() {
        auto grown = [this] {
            for (Balloon* b : InAir())
                if (b->GetTransform().LocalScale().x > 0.6f) return b;
            // The lambda declares no return type, so both returns must agree on Balloon*. A bare
            // nullptr would not compile here.
            return static_cast<Balloon*>(nullptr);
        };
        // A negative result means the condition did not come true within 300 frames. The tap below
        // needs a balloon, so the helper gives up first.
        if (StepUntil([&] { return grown() != nullptr; }, 300) < 0) return false;
        Vector3 at = grown()->GetTransform().Position();
        int before = Game().Points();
        TapWorld(at.x, at.y);
        // Compares with the count before the tap, so a tap that misses, is ignored or pops two
        // balloons gives false.
        return Game().Points() == before + 1;
    }
    void Pop(int count) {
        // A failed ASSERT_TRUE returns from Pop alone. The calling test runs on with fewer points
        // than it asked for, and the balloon number in the message tells where it stopped.
        for (int i = 0; i < count; ++i) ASSERT_TRUE(PopOne()) << "balloon " << i + 1;
    }
};

TEST_F(BalloonGame, ClockBalloonsAndTapsWaitForTheTutorial) {
    StartBalloons(OneSource());
    EXPECT_EQ(Count("balloons-tutorial"), 1);
    Step(180);
    // An exact comparison is right here: after 180 frames nothing may have been taken off the
    // clock yet.
    EXPECT_EQ(Game().Timer(), 60.0f);
    EXPECT_TRUE(InAir().empty());
    EXPECT_EQ(TextOf("Level/Canvas/Clock"), "01:00");

    CloseTutorial();
    EXPECT_FALSE(Find("Level/Canvas/Tutorial").ActiveSelf()) << "the panel closes on its button";
    EXPECT_TRUE(Game().BalloonGameTutorialShown);
    Step(120);
    EXPECT_LT(Game().Timer(), 58.1f);
    EXPECT_FALSE(InAir().empty());
}

// The feel of the game: one balloon at a time, ever more often as the clock runs (the
// interval is 0.25 to 0.5 s at the start and a tenth of that at the end), each growing
// to full size over a second while it rises at the speed its curve gives.
TEST_F(BalloonGame, BalloonsComeOneAtATimeFasterAsTheClockRunsAndEachGrowsAsItRises) {
    MinigameLevelFile file = OneSource();
    file.Duration = 10;
    file.Balloons = 300;
    StartBalloons(file);
    CloseTutorial();
    std::set<Balloon*> seen;
    std::vector<double> releases;
    Balloon* watched = nullptr;
    double watchedFrom = 0;
    float startY = 0;
    while (Game().Timer() > 0) {
        Step(1);
        int released = 0;
        for (Balloon* b : InAir())
            if (seen.insert(b).second) ++released;
        ASSERT_LE(released, 1) << "at " << Time::TimeSinceStart() << " s";
        if (released) releases.push_back(Time::TimeSinceStart());
        if (!watched && released) {
            for (Balloon* b : InAir())
                if (b->GetTransform().LocalScale().x < 0.05f) watched = b;
            ASSERT_NE(watched, nullptr) << "a balloon is released at no size";
            watchedFrom = Time::TimeSinceStart();
            startY = watched->GetTransform().Position().y;
        }
        if (watched && std::abs(Time::TimeSinceStart() - watchedFrom - 0.5) < FrameSeconds / 2) {
            float half = watched->GetTransform().LocalScale().x;
            EXPECT_GT(half, 0.2f);
            EXPECT_LT(half, 0.8f);
        }
        if (watched && std::abs(Time::TimeSinceStart() - watchedFrom - 1.5) < FrameSeconds / 2) {
            EXPECT_FLOAT_EQ(watched->GetTransform().LocalScale().x, 1.0f);
            EXPECT_NEAR(watched->GetTransform().Position().y - startY, 1.5f, 0.05f) << "one unit a second";
        }
    }
    const double start = releases.front();
    auto within = [&](double from, double to) {
        return std::count_if(releases.begin(), releases.end(),
                             [&](double t) { return t - start >= from && t - start < to; });
    };
    EXPECT_LE(within(0, 2), 9) << "no faster than every quarter second at first";
    EXPECT_GE(within(8, 10), 14) << "the factor shortens the interval as the clock runs";
}

TEST_F(BalloonGame, AFullBarEndsTheGameAtOnceAndTheClockRunsOnWithoutASecondEnd) {
    MinigameLevelFile file = OneSource();
    file.MaxCollectedBalloons = 3;
    file.Duration = 8;
    StartBalloons(file);
    CloseTutorial();
    Pop(3);
    EXPECT_EQ(Count("balloons-ended"), 1);
    // 3 of 3 is above five sixths, so the game earns three stars, and each star adds one use of a
    // hint.
    EXPECT_EQ(HintUses(), 3);
    EXPECT_GT(Game().Timer(), 0.0f) << "ended early";
    // Balloons still leave and pop while the clock runs on; the full bar ends nothing more.
    Pop(1);
    // Points go on past the target of 3; reaching it ends the game but does not cap the count.
    EXPECT_EQ(Game().Points(), 4);
    EXPECT_EQ(Count("balloons-ended"), 1);
    EXPECT_EQ(HintUses(), 3);

    // 600 frames outlast the 8-second clock. It must stop at exactly zero without a second end
    // message or a second reward.
    Step(600);
    EXPECT_EQ(Game().Timer(), 0.0f);
    EXPECT_EQ(Count("balloons-ended"), 1);
    EXPECT_EQ(HintUses(), 3);
    EXPECT_EQ(TextOf("Level/Canvas/Clock"), "00:00");
}

TEST_F(BalloonGame, TheClockRunningOutRewardsTheResultOnce) {
    MinigameLevelFile file = OneSource();
    file.MaxCollectedBalloons = 6;
    file.Duration = 6;
    StartBalloons(file);
    CloseTutorial();
    Pop(4);
    // Four of six leave the bar short of full, so the end has to come from the clock.
    EXPECT_EQ(Count("balloons-ended"), 0);
    int frames = StepUntil([this] { return Game().LevelFinished(); }, 600);
    ASSERT_GT(frames, 0);
    Step(60);
    EXPECT_EQ(Count("balloons-ended"), 1);
    // 4 / 6 is about 0.667, above a half but below five sixths.
    EXPECT_EQ(HintUses(), 2) << "4 of 6 earns two stars";
    // Taps after the end of the clock pop nothing.
    EXPECT_FALSE(PopOne());
}

TEST_F(BalloonGame, EachLevelsRewardIsPaidOnceWhateverTheRestarts) {
    MinigameLevelFile file = OneSource();
    file.MaxCollectedBalloons = 6;
    file.Duration = 6;
    // Four of six, two stars.
    auto play = [&] {
        StartBalloons(file);
        EXPECT_EQ(Count("balloons-tutorial"), 1);
        CloseTutorial();
        Pop(4);
        ASSERT_GT(StepUntil([this] { return Game().LevelFinished(); }, 600), 0);
    };
    levelNumber = 3;
    play();
    ASSERT_EQ(HintUses(), 2);

    // Quit on the result screen, start again: no second game, no second reward.
    messages.clear();
    StartBalloons(file);
    Step(2);
    EXPECT_EQ(Count("balloons-tutorial"), 0);
    EXPECT_EQ(Completions(), 1);
    Step(8 * 60);
    EXPECT_EQ(Count("balloons-ended"), 0);
    EXPECT_EQ(HintUses(), 2);

    // The next balloon level is a new game with its own reward.
    levelNumber = 4;
    messages.clear();
    play();
    EXPECT_EQ(HintUses(), 4);
    EXPECT_EQ(Completions(), 0);
}

TEST_F(BalloonGame, AGameWithNoStarGrantsNothing) {
    MinigameLevelFile file = OneSource();
    file.MaxCollectedBalloons = 6;
    file.Duration = 3;
    StartBalloons(file);
    CloseTutorial();
    Pop(1);
    ASSERT_GT(StepUntil([this] { return Game().LevelFinished(); }, 600), 0);
    // No reward was granted, and HintUses answers -1 here rather than 0. 1 of 6 touches the first
    // threshold without passing it.
    EXPECT_EQ(HintUses(), -1) << "exactly a sixth earns no star";
}

TEST_F(BalloonGame, AFullPoolReleasesNoMoreUntilABalloonComesBack) {
    MinigameLevelFile file = OneSource();
    file.Balloons = 3;
    StartBalloons(file);
    CloseTutorial();
    ASSERT_GT(StepUntil([this] { return InAir().size() == 3; }, 300), 0);
    Step(120);
    EXPECT_EQ(InAir().size(), 3u);
    // With all three balloons in the air the pool hands out null instead of growing. The 120
    // frames before this give the game time to try for a fourth.
    EXPECT_EQ(BalloonsPool::SharedInstance()->GetPooledObject(), nullptr);
    ASSERT_TRUE(PopOne());
    EXPECT_EQ(InAir().size(), 2u);
    EXPECT_GT(StepUntil([this] { return InAir().size() == 3; }, 60), 0) << "the popped balloon is released again";
}

TEST_F(BalloonGame, ABalloonNobodyPopsLeaves15SecondsAfterItsRelease) {
    MinigameLevelFile file = OneSource();
    file.Balloons = 1;
    StartBalloons(file);
    CloseTutorial();
    ASSERT_GT(StepUntil([this] { return !InAir().empty(); }, 120), 0);
    Balloon* balloon = InAir().front();
    // Read in the first frame that shows the balloon active, so the measured life can be off by
    // the length of a step. The upper bound below allows two frames for that.
    double released = Time::TimeSinceStart();
    ASSERT_GT(StepUntil([&] { return !balloon->GetGameObject().ActiveSelf(); }, 1200), 0);
    double lived = Time::TimeSinceStart() - released;
    EXPECT_GT(lived, 15.0);
    EXPECT_LT(lived, 15.0 + 2 * FrameSeconds);
    // The balloon is switched off, not destroyed, so the pointer can still be read. Its scale is
    // back at zero, ready to grow again on the next release.
    EXPECT_EQ(balloon->GetTransform().LocalScale().x, 0.0f);
}

TEST_F(BalloonGame, OnlyCharactersOnPivotsInsideThePlayAreaReleaseBalloons) {
    MinigameLevelFile file;
    // The three pivots cover one valid source, one beyond the play area at x = 15 and one without
    // a character. The count of 1 below shows that the last two are dropped at the start.
    file.Pivots = {{"Inside", -3, -4}, {"Outside", 15, -4}, {"Empty", 3, -4, false}};
    StartBalloons(file);
    EXPECT_EQ(Game().BalloonsSources().size(), 1u);
    CloseTutorial();
    // Sources are picked at random, so one balloon would prove little. Checking each frame over
    // 600 covers many releases, and x stays at -3 because balloons rise straight up.
    for (int frame = 0; frame < 600; ++frame) {
        Step(1);
        for (Balloon* b : InAir()) ASSERT_NEAR(b->GetTransform().Position().x, -3.0f, 0.001f);
    }
}

// Mended: with no source the random pick had nothing to pick from. Now no balloon rises,
// one error says why, and the clock still runs out so the player can go on.
TEST_F(BalloonGame, WithNoSourceTheClockStillRunsOutAndTheGameEnds) {
    MinigameLevelFile file;
    file.Pivots = {{"Outside", 15, -4}};
    file.Duration = 3;
    LogCapture log;
    StartBalloons(file);
    CloseTutorial();
    ASSERT_GT(StepUntil([this] { return Game().LevelFinished(); }, 400), 0);
    // Gives a repeated end message or a repeated error time to appear before both are counted.
    Step(30);
    EXPECT_TRUE(InAir().empty());
    EXPECT_EQ(Count("balloons-ended"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no character inside the play area"));
}

} // namespace
} // namespace hog
