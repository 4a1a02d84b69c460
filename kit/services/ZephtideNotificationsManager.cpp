/*
 * Registers the notification channel, clears what the previous launch scheduled and schedules the
 * list again from the current time. Reminders from the list carry a group name, which is how the
 * next launch finds them, while Send schedules single notifications outside that group. A flag in
 * the engine's statics lets the clearing happen once per run.
 */
#include "kit/services/ZephtideNotificationsManager.h"
#include "kit/services/Texts.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/sdk/Sdks.h"
#include "platform/time/WallClock.h"

#include <chrono>

namespace hog {

HOG_REGISTER_COMPONENT(ZephtideNotificationsManager)

namespace {

NotificationChannel DefaultChannel() {
    NotificationChannel channel;
    channel.Id = ZephtideNotificationsManager::ChannelId;
    channel.Name = "Default Channel";
    channel.Description = "Generic notifications";
    channel.Importance = NotificationImportance::Default;
    channel.Visibility = LockScreenVisibility::Private;
    return channel;
}

// The cast drops any fraction finer than one tick of the clock.
WallTime::duration Of(double seconds) {
    return std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(seconds));
}

} // namespace

void SimpleNotification::VisitFields(FieldVisitor& visitor) {
    visitor.Field("Title", Title);
    visitor.Field("Text", Text);
    visitor.Field("SecondsDelay", SecondsDelay);
    visitor.Field("MinutesDelay", MinutesDelay);
    visitor.Field("HoursDelay", HoursDelay);
}

void ZephtideNotificationsManager::OnCreate() {
    className = std::string(TypeName());
    KitSettings::ApplyTo(*this);
    Sdks::Notifications().RegisterNotificationChannel(DefaultChannel());
    // Has to come before the loop: the new reminders carry the same group and would be cancelled
    // with the old ones.
    CancelPreviousLaunchReminders();
    for (const SimpleNotification& notification : autoNotifications) {
        WallTime time = WallClock::Now();
        // Delays of 30 seconds, 5 minutes and 2 hours give 30 + 300 + 7200 = 7530 seconds from
        // now.
        time += Of(notification.SecondsDelay);
        time += Of(notification.MinutesDelay * 60.0);
        time += Of(notification.HoursDelay * 3600.0);
        Schedule(Texts::Get(notification.Title), Texts::Get(notification.Text), time, LaunchRemindersGroup);
    }
}

void ZephtideNotificationsManager::CancelPreviousLaunchReminders() {
    Statics& statics = Engine::Current().Statics<Statics>();
    // Only the first copy of this run: a second copy's list joins the first's.
    if (statics.PreviousLaunchReplaced) return;
    // Set even when there is nothing to cancel, so a later copy cannot remove what the first one
    // has just scheduled.
    statics.PreviousLaunchReplaced = true;
    INotificationsSdk& sdk = Sdks::Notifications();
    for (const ScheduledNotification& scheduled : sdk.ScheduledNotifications())
        if (scheduled.Content.Group == LaunchRemindersGroup) sdk.CancelScheduledNotification(scheduled.Id);
}

void ZephtideNotificationsManager::Send(const std::string& title, const std::string& text, WallTime time) {
    // Stays outside the launch reminders group, so the next launch does not cancel it.
    Schedule(title, text, time, "");
}

void ZephtideNotificationsManager::Schedule(const std::string& title, const std::string& text, WallTime time,
                                            const std::string& group) {
    Sdks::Notifications().SendNotification(Notification{title, text, time, group}, ChannelId);
}

void ZephtideNotificationsManager::VisitFields(FieldVisitor& visitor) {
    Singleton<ZephtideNotificationsManager>::VisitFields(visitor);
    visitor.Field("autoNotifications", autoNotifications);
}

} // namespace hog
