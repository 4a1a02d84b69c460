/*
 * Shows incoming notifications on a card one at a time, in the order they arrive. The listener set
 * up in OnCreate just adds to the waiting queue; OnUpdate takes from its front, and Show fills in
 * the card and restarts its clock. OnDestroy must remove the listener, because it captures this
 * banner.
 */
#include "platform/sdk/local/NotificationBanner.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/sdk/Sdks.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace hog {

HOG_REGISTER_COMPONENT(NotificationBanner)

void NotificationBanner::OnCreate() {
    if (GameObject* shown = card.Get()) shown->SetActive(false);
    listenerId = Sdks::Notifications().AddNotificationReceivedListener(
        [this](const ScheduledNotification& notification) { waiting.push_back(notification); });
}

void NotificationBanner::OnDestroy() {
    if (listenerId) Sdks::Notifications().RemoveNotificationReceivedListener(listenerId);
}

// When a card's time is up, the next notification is shown in the same call. With the default 5
// seconds, two that arrive together show at about 0 and 5 seconds, and the card is hidden at about
// 10.
void NotificationBanner::OnUpdate() {
    if (showing) {
        // Real time: a paused game still lets the card go.
        shownFor += Time::UnscaledDeltaTime();
        if (shownFor < seconds) return;
        showing = false;
        if (GameObject* shown = card.Get()) shown->SetActive(false);
    }
    if (waiting.empty()) return;
    Show(waiting.front());
    waiting.pop_front();
}

void NotificationBanner::Show(const ScheduledNotification& notification) {
    if (Text* label = title.Get()) label->SetText(notification.Content.Title);
    if (Text* label = text.Get()) label->SetText(notification.Content.Text);
    if (GameObject* shown = card.Get()) shown->SetActive(true);
    shownFor = 0;
    showing = true;
}

void NotificationBanner::VisitFields(FieldVisitor& visitor) {
    visitor.Field("card", card);
    visitor.Field("title", title);
    visitor.Field("text", text);
    visitor.Field("seconds", seconds);
}

// Waiting leaves out the notification on the card, which has already left the queue.
void NotificationBanner::VisitState(StateVisitor& visitor) const {
    visitor.State("Showing", showing);
    visitor.State("Waiting", static_cast<int>(waiting.size()));
}

} // namespace hog
