// The notification schedule the local notifications service keeps: read as a start of the
// game reads it, one more notification scheduled as the game does, and the schedule
// written then must read back the same.
#include "FuzzWorld.h"
#include "platform/sdk/local/LocalNotificationsSdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = hog::fuzz::WriteDataFile("notifications.json", hog::fuzz::Text(data, size));
    hog::LocalNotificationsSdk notifications(file);
    hog::Notification extra;
    extra.Title = "Fuzz";
    extra.FireTime = hog::WallTime(std::chrono::hours(24 * 365 * 60));
    notifications.SendNotification(extra, "fuzz");
    const auto written = notifications.ScheduledNotifications();
    const auto read = hog::LocalNotificationsSdk::Read(file);
    if (read.Scheduled.size() != written.size()) __builtin_trap();
    for (size_t i = 0; i < written.size(); ++i)
        if (read.Scheduled[i].Id != written[i].Id ||
            read.Scheduled[i].Content.FireTime != written[i].Content.FireTime ||
            read.Scheduled[i].Content.Title != written[i].Content.Title)
            __builtin_trap();
    return 0;
}
