#include "kit/services/ZephtideSessionManager.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/CalendarTime.h"
#include "platform/time/WallClock.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <limits>

#include <chrono>
#include <ctime>

namespace hog {
namespace {

using namespace std::chrono;
using Context = ZephtideSessionManager::Context;

// That local date and hour in the machine's time zone.
WallTime At(int year, int month, int day, int hour = 12) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&local));
}

class SessionTracking : public test::EngineFixture {
protected:
    // One launch of the game on that local date; the previous run quits in order first.
    ZephtideSessionManager& Launch(WallTime localTime, bool orderlyQuitBefore = true) {
        if (manager && orderlyQuitBefore) engine->Quit();
        StartEngine();
        WallClock::Set(localTime);
        Scene& scene = engine->NewScene("Kit");
        manager = &scene.CreateObject("Sessions").AddComponent<ZephtideSessionManager>();
        engine->ActivateScene(scene);
        Step();
        return *manager;
    }

    ZephtideSessionManager* manager = nullptr;
};

TEST(SessionEpochDay, CountsWholeLocalDaysFromMidMay2022) {
    struct Case {
        CalendarTime Local;
        int Day;
    };
    const Case cases[] = {
        {{2022, 5, 15, 0, 0, 0}, 0},
        {{2022, 5, 15, 23, 59, 59}, 0},
        {{2022, 5, 16, 0, 0, 0}, 1},
        {{2023, 5, 15, 8, 0, 0}, 365},
        {{2024, 5, 15, 8, 0, 0}, 731},
        // Before the origin the fraction is cut toward zero, so the day before is 0 too.
        {{2022, 5, 14, 6, 0, 0}, 0},
        {{2022, 5, 13, 6, 0, 0}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZephtideSessionManager::EpochDay(c.Local), c.Day)
            << c.Local.Year << "-" << c.Local.Month << "-" << c.Local.Day;
}

TEST_F(SessionTracking, FirstLaunchStartsAtSessionOneDayZero) {
    LogCapture log;
    Launch(At(2024, 3, 10));
    EXPECT_EQ(StoredSettings::GetInt("MSM_SessionCount"), 1);
    EXPECT_EQ(StoredSettings::GetInt("MSM_DayCount", -1), 0);
    EXPECT_EQ(StoredSettings::GetInt("MSM_LastDay"), ZephtideSessionManager::EpochDay({2024, 3, 10, 12, 0, 0}));
    EXPECT_FALSE(StoredSettings::HasKey("MSM_LifetimeDuration"));
    EXPECT_TRUE(log.Contains("<b>[ZephtideSessionManager]</b> Session Count : 1"));
    EXPECT_TRUE(log.Contains("<b>[ZephtideSessionManager]</b> Day Count : 0"));
}

TEST_F(SessionTracking, DaysCountOncePerNewDayHoweverFarAndWhenTheClockGoesBack) {
    struct LaunchCase {
        WallTime When;
        int Session;
        int Day;
    };
    const LaunchCase launches[] = {
        {At(2024, 3, 10, 9), 1, 0},  {At(2024, 3, 10, 22), 2, 0}, // same day
        {At(2024, 3, 11, 0), 3, 1},                               // just past local midnight
        {At(2024, 3, 18, 10), 4, 2},                              // a week later counts once
        {At(2024, 3, 12, 10), 5, 3},                              // a clock moved back is another day too
        {At(2024, 3, 12, 11), 6, 3},
    };
    for (const LaunchCase& launch : launches) {
        Launch(launch.When);
        EXPECT_EQ(StoredSettings::GetInt("MSM_SessionCount"), launch.Session);
        EXPECT_EQ(StoredSettings::GetInt("MSM_DayCount", -1), launch.Day) << "session " << launch.Session;
    }
}

TEST_F(SessionTracking, CountsAtTheLargestNumberStayThere) {
    Launch(At(2024, 3, 10));
    StoredSettings::SetInt("MSM_SessionCount", std::numeric_limits<int>::max());
    StoredSettings::SetInt("MSM_DayCount", std::numeric_limits<int>::max());
    StoredSettings::Save();
    Launch(At(2024, 3, 11));
    EXPECT_EQ(StoredSettings::GetInt("MSM_SessionCount"), std::numeric_limits<int>::max());
    EXPECT_EQ(StoredSettings::GetInt("MSM_DayCount"), std::numeric_limits<int>::max());
}

TEST_F(SessionTracking, TheCountsAreOnDiskBeforeTheRunEnds) {
    Launch(At(2024, 3, 10));
    // A run killed without quitting: the next launch still sees this session.
    Launch(At(2024, 3, 11), false);
    EXPECT_EQ(StoredSettings::GetInt("MSM_SessionCount"), 2);
    EXPECT_EQ(StoredSettings::GetInt("MSM_DayCount"), 1);
}

TEST_F(SessionTracking, LifetimeAddsUpOrderlySessionsAndSessionsEndedInTheBackground) {
    Launch(At(2024, 3, 10));
    Step(100 * 60 - 1, 1.0 / 60); // 100 s of real time with the launch frame
    engine->Quit();
    float first = StoredSettings::GetFloat("MSM_LifetimeDuration");
    EXPECT_NEAR(first, 100.0f, 0.1f);

    Launch(At(2024, 3, 10), false);
    Step(50 * 60 - 1, 1.0 / 60);
    engine->Quit();
    EXPECT_NEAR(StoredSettings::GetFloat("MSM_LifetimeDuration"), 150.0f, 0.1f);

    // Sent to the background and killed there: the time up to the focus loss counts.
    Launch(At(2024, 3, 10), false);
    Step(30 * 60 - 1, 1.0 / 60);
    engine->SetFocus(false);
    engine->SetFocus(true);
    engine->SetFocus(false);
    Launch(At(2024, 3, 10), false);
    EXPECT_NEAR(StoredSettings::GetFloat("MSM_LifetimeDuration"), 180.0f, 0.1f);
}

TEST_F(SessionTracking, EventsAreEvaluatedOncePerPassUntilDone) {
    auto& sessions = Launch(At(2024, 3, 10));
    std::vector<std::pair<char, float>> calls;
    int neverDoneCalls = 0;
    auto once = ZephtideSessionManager::MakeEvent([&](const Context& c) {
        calls.push_back({'a', c.SessionDuration});
        return true;
    });
    auto never = ZephtideSessionManager::MakeEvent([&](const Context& c) {
        calls.push_back({'b', c.SessionDuration});
        ++neverDoneCalls;
        return false;
    });
    sessions.AddEvent(once);
    sessions.AddEvent(once);
    sessions.AddEvent(never);

    // The empty first pass ends 5 s after launch; then a, 5 s, b, 5 s, end of pass.
    Step(60 * 60, 1.0 / 60);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, 'a');
    EXPECT_NEAR(calls[0].second, 5.0f, 0.05f);
    EXPECT_EQ(calls[1].first, 'b');
    EXPECT_NEAR(calls[1].second, 10.0f, 0.05f);
    // After the first pass only b remains: once every 10 s.
    for (size_t i = 2; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].first, 'b');
        EXPECT_NEAR(calls[i].second - calls[i - 1].second, 10.0f, 0.05f);
    }
    EXPECT_EQ(neverDoneCalls, 6);
}

TEST_F(SessionTracking, ContextCarriesSessionDayAndLifetimeAtPassStart) {
    Launch(At(2024, 3, 10));
    Step(20 * 60 - 1, 1.0 / 60);
    engine->Quit();
    auto& sessions = Launch(At(2024, 3, 12), false);
    std::vector<Context> seen;
    sessions.AddEvent(ZephtideSessionManager::MakeEvent([&](const Context& c) {
        seen.push_back(c);
        return false;
    }));
    Step(16 * 60, 1.0 / 60);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Session, 2);
    EXPECT_EQ(seen[0].Day, 1);
    // Lifetime is taken once, when evaluation begins at the session's start.
    EXPECT_NEAR(seen[0].LifetimeDuration, 20.0f, 0.1f);
    EXPECT_NEAR(seen[1].LifetimeDuration, 20.0f, 0.1f) << "not refreshed within the run";
    EXPECT_NEAR(seen[1].SessionDuration, 15.0f, 0.1f);
}

TEST_F(SessionTracking, WaitsFollowTheGameClockAndDurationsTheRealOne) {
    auto& sessions = Launch(At(2024, 3, 10));
    std::vector<float> durations;
    sessions.AddEvent(ZephtideSessionManager::MakeEvent([&](const Context& c) {
        durations.push_back(c.SessionDuration);
        return false;
    }));
    Time::SetTimeScale(0.5f);
    Step(21 * 60, 1.0 / 60);
    // At half speed the 5 s waits take 10 s of real time each.
    ASSERT_EQ(durations.size(), 1u);
    EXPECT_NEAR(durations[0], 10.0f, 0.05f);
}

} // namespace
} // namespace hog
