#include "platform/time/PlayClock.h"
#include "platform/time/Time.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

class PlayClockTest : public test::EngineFixture {
protected:
    // Game time counted by the play clock over one second of frames.
    float OneSecondOfPlay() {
        float counted = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            counted += PlayClock::DeltaTime();
        }
        return counted;
    }
    int card = 0, form = 0;
};

TEST_F(PlayClockTest, RunsOnlyWithFocusAndNoCardUp) {
    EXPECT_NEAR(OneSecondOfPlay(), 1.0f, 1e-4);

    engine->SetFocus(false);
    EXPECT_FALSE(PlayClock::Running());
    EXPECT_EQ(OneSecondOfPlay(), 0.0f);
    engine->SetFocus(true);

    // Two cards up, one held twice: the clock runs again only once both are down.
    PlayClock::Hold(&card);
    PlayClock::Hold(&card);
    PlayClock::Hold(&form);
    EXPECT_EQ(OneSecondOfPlay(), 0.0f);
    PlayClock::Release(&card);
    EXPECT_EQ(OneSecondOfPlay(), 0.0f);
    PlayClock::Release(&form);
    EXPECT_TRUE(PlayClock::Running());
    EXPECT_NEAR(OneSecondOfPlay(), 1.0f, 1e-4);
}

TEST_F(PlayClockTest, FocusedTimeStandsStillInTheBackground) {
    Step(60);
    engine->SetFocus(false);
    Step(120);
    engine->SetFocus(true);
    Step(30);
    EXPECT_NEAR(Time::RealTimeSinceStart(), 3.5, 1e-6);
    EXPECT_NEAR(Time::FocusedTimeSinceStart(), 1.5, 1e-6);
}

} // namespace
} // namespace hog
