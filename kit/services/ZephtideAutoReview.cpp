/*
 * Ties the rating dialog to the session's age: at start it registers one event with the session
 * manager, whose callback puts the play day and session length to ShouldShow and, at the first
 * yes, asks the reviews manager to show the dialog at its next break. The callback returns false
 * to be asked again and true to end the event.
 */
#include "kit/services/ZephtideAutoReview.h"

#include "kit/services/ZephtideReviewsManager.h"
#include "kit/services/ZephtideSessionManager.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/settings/StoredSettings.h"

namespace hog {

HOG_REGISTER_COMPONENT(ZephtideAutoReview)

bool ZephtideAutoReview::ShouldShow(int day, float sessionDuration) const {
    if (day < startShowingDay) return false;
    // With startShowingDay 3 and showsEveryNDays 2, days 3 and 5 give 0 and 2 and pass, while day
    // 4 gives 1 and fails. A period of 0 must skip the modulo, which would divide by zero.
    const int sinceFirst = day - startShowingDay;
    if (showsEveryNDays != 0 ? sinceFirst % showsEveryNDays != 0 : sinceFirst != 0) return false;
    return sessionDuration >= showsAfterNSeconds;
}

void ZephtideAutoReview::OnStart() {
    if (StoredSettings::HasKey(ZephtideReviewsManager::ReviewedKey)) return;
    ZephtideSessionManager* sessions = ZephtideSessionManager::Instance();
    if (!sessions) {
        Log::Error("ZephtideAutoReview: no session manager to ask when to show the review prompt", this);
        return;
    }
    // The event may outlive this component; once it is gone the event ends.
    Handle<ZephtideAutoReview> self(this);
    sessions->AddEvent(ZephtideSessionManager::MakeEvent([self](const ZephtideSessionManager::Context& context) {
        ZephtideAutoReview* review = self.Get();
        if (!review) return true;
        if (!review->ShouldShow(context.Day, context.SessionDuration)) return false;
        if (ZephtideReviewsManager* reviews = ZephtideReviewsManager::Instance()) reviews->ShowAtNextBreak();
        return true;
    }));
}

void ZephtideAutoReview::VisitFields(FieldVisitor& visitor) {
    visitor.Field("startShowingDay", startShowingDay);
    visitor.Field("showsEveryNDays", showsEveryNDays);
    visitor.Field("showsAfterNSeconds", showsAfterNSeconds);
}

} // namespace hog
