#pragma once

#include "kit/services/Singleton.h"
#include "platform/time/WallTime.h"

#include <string>
#include <vector>

namespace hog {

// One reminder of the manager's list: its text, and its delay after the launch; the three
// delays add up.
struct SimpleNotification {
    std::string Title;
    std::string Text;
    float SecondsDelay = 0;
    float MinutesDelay = 0;
    float HoursDelay = 0;

    void VisitFields(FieldVisitor& visitor);
};

// Schedules the game's reminders on the phone at every launch, each at its delay after
// the moment of launch, on the one channel it registers. The reminders of a launch take
// the place of those the previous launch scheduled, so a player who starts the game often
// still gets each reminder once. Unlike the other managers it is not the registered
// instance and every copy schedules its list.
class ZephtideNotificationsManager : public Singleton<ZephtideNotificationsManager> {
    HOG_COMPONENT(ZephtideNotificationsManager)
public:
    static constexpr const char* ChannelId = "CHANNEL";
    // The group of the reminders a launch schedules from its list; nothing else uses it.
    static constexpr const char* LaunchRemindersGroup = "LaunchReminders";

    // One notification at that time on the channel, every other property the phone's default.
    void Send(const std::string& title, const std::string& text, WallTime time);

    void OnCreate() override;
    void VisitFields(FieldVisitor& visitor) override;

    struct Statics {
        bool PreviousLaunchReplaced = false;
    };

private:
    void Schedule(const std::string& title, const std::string& text, WallTime time, const std::string& group);
    void CancelPreviousLaunchReminders();

    std::vector<SimpleNotification> autoNotifications;
};

} // namespace hog
