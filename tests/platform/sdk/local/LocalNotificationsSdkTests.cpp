/*
 * Schedules notifications against a wall clock that the tests set, then steps the engine or
 * relaunches it to see what is delivered and what the schedule file holds. The file carries state
 * from one run to the next: the scheduled notifications, the channels and the next id. The static
 * Read parses it without touching it and throws when it cannot, so tests use it to look at the
 * file apart from the running service. The later tests separate content that is damaged, which is
 * moved aside, from a file that cannot be read, which stays in place and is not overwritten.
 */
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/local/LocalNotificationsSdk.h"
#include "platform/time/WallClock.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>

namespace hog {
namespace {

using namespace std::chrono_literals;

// 2026-12-24 18:00:00 UTC.
const WallTime Christmas = WallTime(std::chrono::seconds(1798135200));

class LocalNotifications : public test::EngineFixture {
protected:
    // The clock is set last, so a test begins exactly at Christmas however the base set-up left
    // it.
    void SetUp() override {
        EngineFixture::SetUp();
        WallClock::Set(Christmas);
    }

    // A new run on the same data directory, as when the game is started again.
    void Relaunch(WallTime at) {
        StartEngine();
        WallClock::Set(at);
    }

    std::filesystem::path File() const { return data.Path() / LocalNotificationsSdk::FileName; }

    static Notification Reminder(std::string title, WallTime at, std::string group = "") {
        return Notification{std::move(title), "Come back!", at, std::move(group)};
    }

    std::vector<std::string> Received() {
        std::vector<std::string> titles;
        for (const auto& n : received) titles.push_back(n.Content.Title);
        return titles;
    }

    void Listen() {
        Sdks::Notifications().AddNotificationReceivedListener(
            [this](const ScheduledNotification& n) { received.push_back(n); });
    }

    std::vector<ScheduledNotification> received;
};

TEST_F(LocalNotifications, TheScheduleAndChannelsOutliveTheRun) {
    NotificationChannel channel{"CHANNEL", "Default Channel", "Generic notifications"};
    Sdks::Notifications().RegisterNotificationChannel(channel);
    int first = Sdks::Notifications().SendNotification(Reminder("Tomorrow", Christmas + 24h), "CHANNEL");
    int second = Sdks::Notifications().SendNotification(Reminder("Soon", Christmas + 30s, "auto"), "CHANNEL");
    EXPECT_NE(first, second);

    // Five seconds on, neither notification is due, so both must still be in the list. They were
    // sent with the later one first, which shows that the order comes from the fire time and not
    // from sending.
    Relaunch(Christmas + 5s);
    auto scheduled = Sdks::Notifications().ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].Content.Title, "Soon") << "listed by fire time";
    EXPECT_EQ(scheduled[0].Content.Group, "auto");
    EXPECT_EQ(scheduled[0].Content.FireTime, Christmas + 30s);
    EXPECT_EQ(scheduled[1].Id, first);
    EXPECT_EQ(scheduled[1].ChannelId, "CHANNEL");
    EXPECT_EQ(Sdks::Notifications().GetNotificationChannel("CHANNEL"), channel);
    EXPECT_FALSE(Sdks::Notifications().GetNotificationChannel("OTHER"));
    // The next id has to come from the file: a counter that began afresh in each run would give
    // out the first id again.
    int third = Sdks::Notifications().SendNotification(Reminder("Later", Christmas + 48h), "CHANNEL");
    EXPECT_NE(third, first) << "ids are never given twice, across runs too";
    EXPECT_NE(third, second);
}

TEST_F(LocalNotifications, FractionsOfASecondSurviveTheFile) {
    WallTime at = Christmas + 1500ms;
    Sdks::Notifications().SendNotification(Reminder("Exact", at), "CHANNEL");
    // Read straight after sending, with no step or shutdown between, so SendNotification itself
    // must write the schedule.
    auto file = nlohmann::json::parse(data.Read(LocalNotificationsSdk::FileName));
    EXPECT_EQ(file["scheduled"][0]["fireTime"], "2026-12-24T18:00:01.500Z");
    EXPECT_EQ(LocalNotificationsSdk::Read(File()).Scheduled.at(0).Content.FireTime, at);
}

TEST_F(LocalNotifications, DueNotificationsAreReceivedOnceInFireTimeOrderAndLeaveTheSchedule) {
    Listen();
    Sdks::Notifications().SendNotification(Reminder("Second", Christmas + 3s), "CHANNEL");
    Sdks::Notifications().SendNotification(Reminder("First", Christmas + 2s), "CHANNEL");
    Sdks::Notifications().SendNotification(Reminder("Tomorrow", Christmas + 24h), "CHANNEL");
    Step(60);
    EXPECT_TRUE(Received().empty()) << "nothing is due after one second";
    // Now 270 steps, or 4.5 seconds, have passed, so the notifications for seconds two and three
    // are both due. They were sent in the opposite order.
    Step(210);
    EXPECT_EQ(Received(), (std::vector<std::string>{"First", "Second"}));
    Step(600);
    EXPECT_EQ(received.size(), 2u) << "a delivered notification is not delivered again";
    // Checks the file and not only the service, because a delivered notification left in it would
    // arrive again at the next run.
    auto left = LocalNotificationsSdk::Read(File()).Scheduled;
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Content.Title, "Tomorrow");
}

TEST_F(LocalNotifications, NotificationsDueWhileTheGameWasClosedArriveAtTheNextRun) {
    Sdks::Notifications().SendNotification(Reminder("Overnight", Christmas + 8h), "CHANNEL");
    Relaunch(Christmas + 9h);
    // The listener is added after the relaunch and still gets the overdue notification, so
    // delivery waits for a step and does not happen while the engine starts.
    Listen();
    Step(2);
    EXPECT_EQ(Received(), (std::vector<std::string>{"Overnight"}));
}

TEST_F(LocalNotifications, CancelledNotificationsAreNotDelivered) {
    Listen();
    int id = Sdks::Notifications().SendNotification(Reminder("Gone", Christmas + 1s), "CHANNEL");
    Sdks::Notifications().CancelScheduledNotification(id);
    // Cancelling an id that was never given must do nothing and must not throw.
    Sdks::Notifications().CancelScheduledNotification(id + 100);
    Step(180);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(LocalNotificationsSdk::Read(File()).Scheduled.empty());
}

TEST_F(LocalNotifications, AScheduleWithItsLastIdsGoneRefusesOneMoreAndStillReadsBack) {
    std::filesystem::create_directories(File().parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the next line opens it. The value is one below the largest int: giving out 2147483646 would
    // leave 2147483647 as the next id, which Read refuses, so the send returns 0 and keeps the
    // file readable.
    std::ofstream(File()) << R"({"nextId":2147483646,"channels":[],"scheduled":[]})";
    LocalNotificationsSdk notifications(File());
    LogCapture log;
    EXPECT_EQ(notifications.SendNotification(Reminder("Late", Christmas + std::chrono::hours(1)), "CHANNEL"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no id left to give"));
    EXPECT_TRUE(notifications.ScheduledNotifications().empty());
    EXPECT_NO_THROW(LocalNotificationsSdk::Read(File()));
}

struct DamagedCase {
    const char* Name;
    std::string Content;
    const char* Reason;
};

// A schedule with one channel of that importance and vibration pattern.
std::string OneChannel(const std::string& importance, const std::string& pattern) {
    // Both arguments go in as raw JSON without quotes, so a case can pass numbers that fit no int,
    // such as 1e20.
    return R"({"nextId":1,"scheduled":[],"channels":[{"id":"C","name":"n","description":"d","importance":)" +
           importance +
           R"(,"canShowBadge":false,"enableLights":false,"enableVibration":false,"canBypassDoNotDisturb":false,)"
           R"("lockScreenVisibility":0,"vibrationPattern":)" +
           pattern + "}]}";
}

// Runs one test over all the damaged contents, with the clock and data directory of the fixture it
// extends.
class DamagedSchedule : public LocalNotifications, public ::testing::WithParamInterface<DamagedCase> {};

// The brackets are balanced, so the depth of 100,000 levels is the only thing wrong with the text.
const std::string NestedTooDeep =
    R"({"nextId":1,"channels":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";

TEST_P(DamagedSchedule, IsMovedAsideAndTheRunStartsWithNothingScheduled) {
    data.Write(LocalNotificationsSdk::FileName, GetParam().Content);
    EXPECT_THROW(
        {
            try {
                LocalNotificationsSdk::Read(File());
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(File().string()), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(GetParam().Reason), std::string::npos) << e.what();
                // Thrown again so that the surrounding EXPECT_THROW still sees it. The catch is
                // there only to check that the message names both the file and the reason.
                throw;
            }
        },
        std::runtime_error);

    LogCapture log;
    // The service first reads the file here, after the test has written it, and this is what moves
    // it aside. The call to Read above left it in place.
    EXPECT_TRUE(Sdks::Notifications().ScheduledNotifications().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    const auto copies = DamagedCopiesOf(File());
    ASSERT_EQ(copies.size(), 1u);
    // The content's own size is passed along because one case is a byte longer than
    // MaximumStoredFileBytes.
    EXPECT_EQ(ReadFileText(copies[0], GetParam().Content.size()), GetParam().Content);
    Sdks::Notifications().SendNotification(Reminder("Fresh", Christmas + 1h), "CHANNEL");
    // After the damaged file has gone, its name is free again and a new schedule is written there
    // and reads back.
    EXPECT_EQ(LocalNotificationsSdk::Read(File()).Scheduled.size(), 1u);
}

TEST_F(LocalNotifications, AScheduleThatCannotBeOpenedIsLeftAsItIsAndNothingIsWrittenOverIt) {
    // A directory in the file's place fails the read itself, as an I/O error would.
    data.Write(std::string(LocalNotificationsSdk::FileName) + "/kept", "x");
    EXPECT_THROW(LocalNotificationsSdk::Read(File()), FileUnreadable);
    LogCapture log;
    EXPECT_TRUE(Sdks::Notifications().ScheduledNotifications().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "left as it is"));
    // The file may still hold a good schedule that could not be read this time, so sending must
    // not replace it with one that has only the new entry.
    Sdks::Notifications().SendNotification(Reminder("Fresh", Christmas + 1h), "CHANNEL");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "no write is tried";
    EXPECT_EQ(data.Read(std::string(LocalNotificationsSdk::FileName) + "/kept"), "x");
    EXPECT_TRUE(DamagedCopiesOf(File()).empty());
}

// Each reason is a part of the message and not the whole. Several contents are valid JSON and fail
// on a value: importance 9 is out of range, 1e20 is no int, and the year 9999 is a well-formed
// date that the clock cannot hold. The last is a single byte over the size limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSchedule,
    ::testing::Values(
        DamagedCase{"NotJson", "{\"nextId\": 3, ", "parse error"},
        DamagedCase{"NestedTooDeep", NestedTooDeep, "nested deeper than 256 levels"},
        DamagedCase{"BadFireTime",
                    R"({"nextId":2,"channels":[],"scheduled":[{"id":1,"channel":"CHANNEL","title":"t",)"
                    R"("text":"x","group":"","fireTime":"tomorrow"}]})",
                    "fire time \"tomorrow\""},
        DamagedCase{"ImportanceOutOfRange", OneChannel("9", "[]"), "importance 9"},
        DamagedCase{"ImportanceNotAnInt", OneChannel("1e20", "[]"), "importance 1e+20 is not a whole number"},
        DamagedCase{"VibrationStepTooLong", OneChannel("1", "[1e300]"), "vibration step"},
        DamagedCase{"NoIdLeft", R"({"nextId":2147483647,"channels":[],"scheduled":[]})",
                    "nextId 2147483647 leaves no id to give"},
        DamagedCase{"FireTimeBeyondTheClock",
                    R"({"nextId":2,"channels":[],"scheduled":[{"id":1,"channel":"CHANNEL","title":"t",)"
                    R"("text":"x","group":"","fireTime":"9999-12-31T23:59:59.999Z"}]})",
                    "out of the clock's range"},
        DamagedCase{"LargerThanAnyStoredFile", std::string(MaximumStoredFileBytes + 1, ' '), "larger than"}),
    [](const auto& testCase) { return testCase.param.Name; });

} // namespace
} // namespace hog
