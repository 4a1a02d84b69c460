#pragma once

#include "platform/time/WallTime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hog {

// Importance and lock-screen visibility take the phone's own values.
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

// Notifications are posted on a channel, which the player can silence as a whole.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
    bool CanBypassDoNotDisturb = false;
    LockScreenVisibility Visibility = LockScreenVisibility::Private;
    // Milliseconds off and on; empty: the phone's pattern.
    std::vector<long> VibrationPattern;

    bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
    std::string Title;
    std::string Text;
    WallTime FireTime;
    // Notifications of one group can be told apart from the rest of the schedule; empty: none.
    std::string Group;
};

struct ScheduledNotification {
    int Id = 0;
    std::string ChannelId;
    Notification Content;
};

// The phone's local notifications: channels, and notifications scheduled for a time.
class INotificationsSdk {
public:
    virtual ~INotificationsSdk() = default;
    // A channel with the same id is replaced.
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    virtual std::optional<NotificationChannel> GetNotificationChannel(const std::string& id) const = 0;
    // Returns the id the notification was scheduled under.
    virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;
    // Unknown ids are ignored.
    virtual void CancelScheduledNotification(int id) = 0;
    // Scheduled and not yet delivered, by fire time.
    virtual std::vector<ScheduledNotification> ScheduledNotifications() const = 0;
    // Called for a notification that comes due while the game runs. Returns an id for removal.
    virtual int AddNotificationReceivedListener(std::function<void(const ScheduledNotification&)> listener) = 0;
    virtual void RemoveNotificationReceivedListener(int id) = 0;
};

} // namespace hog
