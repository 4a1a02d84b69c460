/*
 * Reads the stored notification schedule and prints it as text, without starting an engine.
 */
#include "app/NotificationList.h"

#include "platform/sdk/local/LocalNotificationsSdk.h"
#include "platform/time/WallClock.h"

#include <fmt/format.h>

#include <ostream>

namespace hog {

int ListNotifications(const std::filesystem::path& dataDirectory, std::ostream& out, std::ostream& errors) {
    LocalNotificationsSdk::Schedule schedule;
    try {
        // Read into a variable outside the try, so only reading failures become exit code 1.
        schedule = LocalNotificationsSdk::Read(dataDirectory / LocalNotificationsSdk::FileName);
    } catch (const std::exception& e) {
        errors << "hog: " << e.what() << "\n";
        return 1;
    }
    if (schedule.Scheduled.empty()) {
        out << "No notifications scheduled.\n";
        return 0;
    }
    // Lines keep the order of the schedule; nothing is sorted here. Number 7 on channel "daily"
    // prints as its local time, then "#7  daily  Title: Text".
    for (const ScheduledNotification& n : schedule.Scheduled)
        out << fmt::format("{}  #{}  {}  {}: {}\n", WallClock::FormatLocal(n.Content.FireTime), n.Id, n.ChannelId,
                           n.Content.Title, n.Content.Text);
    return 0;
}

} // namespace hog
