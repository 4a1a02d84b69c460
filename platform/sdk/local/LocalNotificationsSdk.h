#pragma once

#include "platform/sdk/NotificationsSdk.h"

#include <filesystem>
#include <map>

namespace hog {

// The phone's notification service on this machine. The schedule and the channels are
// kept in a file of the data directory, replaced whole on every change, so what was
// scheduled outlives the run as it would on a phone. While the game runs, notifications
// that come due are taken off the schedule and handed to the received listeners.
class LocalNotificationsSdk final : public INotificationsSdk {
public:
    static constexpr const char* FileName = "notifications.json";

    struct Schedule {
        std::vector<NotificationChannel> Channels;
        // By fire time, then by id.
        std::vector<ScheduledNotification> Scheduled;
        int NextId = 1;
    };

    // Reads the file; a missing file is an empty schedule. One that cannot be read is
    // logged and moved aside, and the schedule starts empty.
    explicit LocalNotificationsSdk(std::filesystem::path file);
    ~LocalNotificationsSdk() override;

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    std::optional<NotificationChannel> GetNotificationChannel(const std::string& id) const override;
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelScheduledNotification(int id) override;
    std::vector<ScheduledNotification> ScheduledNotifications() const override { return schedule.Scheduled; }
    int AddNotificationReceivedListener(std::function<void(const ScheduledNotification&)> listener) override;
    void RemoveNotificationReceivedListener(int id) override { listeners.erase(id); }

    // Delivers what is due by the calendar now, earliest first. The engine calls it once
    // a second of real time.
    void DeliverDue();

    // The schedule in a file, which is left as it is. Missing: empty. Throws
    // std::runtime_error naming the file and what is wrong with it.
    static Schedule Read(const std::filesystem::path& file);

private:
    void Write() const;

    std::filesystem::path file;
    Schedule schedule;
    std::map<int, std::function<void(const ScheduledNotification&)>> listeners;
    int nextListenerId = 1;
    int frameStepId = 0;
    double nextCheckAt = 0;
};

} // namespace hog
