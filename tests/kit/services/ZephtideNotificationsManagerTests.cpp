/*
 * Checks how a scene's list of reminders becomes scheduled notifications. Small builders describe
 * the objects as JSON, and the launch helper starts the engine, fixes the clock and loads that
 * JSON as a scene. The tests then read the schedule back from the notifications SDK and compare it
 * with the launch moment plus the delays. The relaunch test relies on scheduled notifications
 * outliving an engine start.
 */
#include "kit/services/ZephtideNotificationsManager.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/local/LocalNotificationsSdk.h"
#include "platform/time/WallClock.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>

namespace hog {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// 2026-12-24 18:00:00 UTC.
const WallTime LaunchTime = WallTime(std::chrono::seconds(1798135200));

json Reminder(const char* title, double seconds, double minutes, double hours) {
    return {{"Title", title},
            {"Text", "Come back!"},
            {"SecondsDelay", seconds},
            {"MinutesDelay", minutes},
            {"HoursDelay", hours}};
}

json ManagerObject(const char* name, json reminders) {
    return {{"name", name},
            {"components", json::array({{{"type", "ZephtideNotificationsManager"},
                                         {"fields", {{"autoNotifications", reminders}}}}})}};
}

class NotificationsManager : public test::EngineFixture {
protected:
    // A launch of the game at that moment whose first scene holds these objects.
    void Launch(WallTime at, json objects) {
        // The clock is set before the scene loads because reminders are scheduled relative to the
        // time at loading. Setting it afterwards would leave the fire times out of step with the
        // expected ones.
        StartEngine();
        WallClock::Set(at);
        content.Write("scenes/Boot.json", json{{"objects", objects}}.dump());
        SceneLoader::Current().LoadSceneNow("scenes/Boot.json");
    }

    static std::vector<ScheduledNotification> Scheduled() { return Sdks::Notifications().ScheduledNotifications(); }
};

TEST_F(NotificationsManager, EachReminderFiresItsDelaysAfterTheLaunchOnTheChannel) {
    Launch(LaunchTime,
           json::array({ManagerObject("Notifications",
                                      json::array({Reminder("Day", 30, 0, 24), Reminder("Soon", 0, 90, 0),
                                                   Reminder("Mixed", 0.5, 1.5, 0.25), Reminder("Now", 0, 0, 0)}))}));
    // Ordered by fire time, unlike the scene's list, which starts with "Day". A reminder with no
    // delay at all is still scheduled, for the launch moment itself.
    const std::vector<std::pair<std::string, WallTime>> expected = {
        {"Now", LaunchTime},
        {"Mixed", LaunchTime + 500ms + 90s + 15min},
        {"Soon", LaunchTime + 90min},
        {"Day", LaunchTime + 24h + 30s},
    };
    auto scheduled = Scheduled();
    // Fatal on purpose, since the loop below indexes the schedule by the length of the expected
    // list.
    ASSERT_EQ(scheduled.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(scheduled[i].Content.Title, expected[i].first);
        EXPECT_EQ(scheduled[i].Content.Text, "Come back!");
        EXPECT_EQ(scheduled[i].Content.FireTime, expected[i].second);
        EXPECT_EQ(scheduled[i].ChannelId, "CHANNEL");
    }
}

TEST_F(NotificationsManager, AnEmptyListRegistersTheChannelAndSchedulesNothing) {
    // An explicit json::array() keeps the field a list with no entries, where a default json value
    // would be null.
    Launch(LaunchTime, json::array({ManagerObject("Notifications", json::array())}));
    EXPECT_TRUE(Scheduled().empty());
    auto channel = Sdks::Notifications().GetNotificationChannel("CHANNEL");
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->Name, "Default Channel");
    EXPECT_EQ(channel->Description, "Generic notifications");
    EXPECT_EQ(static_cast<int>(channel->Importance), 3);
    EXPECT_EQ(static_cast<int>(channel->Visibility), 0);
    EXPECT_FALSE(channel->CanShowBadge);
    EXPECT_FALSE(channel->EnableLights);
    EXPECT_FALSE(channel->EnableVibration);
    EXPECT_FALSE(channel->CanBypassDoNotDisturb);
    EXPECT_TRUE(channel->VibrationPattern.empty());
}

TEST_F(NotificationsManager, ALaunchReplacesThePreviousLaunchsRemindersButNotWhatWasSentByHand) {
    const json list = json::array({ManagerObject("Notifications", json::array({Reminder("Tomorrow", 0, 0, 24)}))});
    Launch(LaunchTime, list);
    engine->FindObjectOfType<ZephtideNotificationsManager>()->Send("Gift", "A present waits", LaunchTime + 48h);

    // The second launch reuses the same list ten minutes later. If the first "Tomorrow" were left
    // in place, three notifications would remain instead of two.
    Launch(LaunchTime + 10min, list);
    auto scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].Content.Title, "Tomorrow");
    EXPECT_EQ(scheduled[0].Content.FireTime, LaunchTime + 10min + 24h) << "one reminder, from the latest launch";
    EXPECT_EQ(scheduled[1].Content.Title, "Gift");
    EXPECT_EQ(scheduled[1].Content.FireTime, LaunchTime + 48h);
}

// Clearing old reminders must not work between copies in the same launch, or "Two" would be the
// only one left.
TEST_F(NotificationsManager, EveryCopyInALaunchSchedulesItsListAndNoneIsTheInstance) {
    Launch(LaunchTime, json::array({ManagerObject("First", json::array({Reminder("One", 0, 0, 1)})),
                                    ManagerObject("Second", json::array({Reminder("Two", 0, 0, 2)}))}));
    auto scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].Content.Title, "One");
    EXPECT_EQ(scheduled[1].Content.Title, "Two");
    EXPECT_EQ(engine->FindObjectsOfType<ZephtideNotificationsManager>().size(), 2u) << "a copy is not removed";
    EXPECT_EQ(ZephtideNotificationsManager::Instance(), nullptr);
}

} // namespace
} // namespace hog
