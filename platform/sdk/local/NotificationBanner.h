#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/sdk/NotificationsSdk.h"

#include <deque>

namespace hog {

class Text;

// What a phone shows when a notification arrives while the game is open: a card at the
// top of the screen with the title and text, for a few seconds of real time each, one
// after the other. On the desktop and headless hosts it stands in for the phone's own.
class NotificationBanner : public Component {
    HOG_COMPONENT(NotificationBanner)
public:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    void Show(const ScheduledNotification& notification);

    Handle<GameObject> card;
    Handle<Text> title;
    Handle<Text> text;
    float seconds = 5;

    std::deque<ScheduledNotification> waiting;
    float shownFor = 0;
    bool showing = false;
    int listenerId = 0;
};

} // namespace hog
