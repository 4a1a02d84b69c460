/*
 * Decides when the rating dialog opens and where its answer goes. ShowAtNextBreak only sets a
 * flag, which BreakBegins uses up to open the dialog; a low rating then leads to the feedback form
 * and a sufficient one to the store's review flow. A successful flow stores ReviewedKey, which
 * stops the automatic prompt at later starts.
 */
#include "kit/services/ZephtideReviewsManager.h"

#include "kit/services/ZephtideFeedbackManager.h"
#include "kit/services/ZephtideReviewPrompt.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/StateVisitor.h"
#include "platform/sdk/Sdks.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/Time.h"

namespace hog {

HOG_REGISTER_COMPONENT(ZephtideReviewsManager)

void ZephtideReviewsManager::OnAwake() {
    prompt.Reset(GetGameObject().GetComponentInChildren<ZephtideReviewPrompt>(IncludeInactive::Yes));
}

void ZephtideReviewsManager::Show() {
    if (!prompt) {
        Error("no rating dialog below the manager");
        return;
    }
    prompt->Show([this](int rating) { OnReview(rating); }, [this] { OnCancel(); });
}

void ZephtideReviewsManager::ShowAtNextBreak() { waitingForBreak = true; }

void ZephtideReviewsManager::BreakBegins() {
    ZephtideReviewsManager* manager = Instance();
    if (!manager || !manager->waitingForBreak) return;
    // Cleared before showing, so one request opens the dialog at one break only.
    manager->waitingForBreak = false;
    manager->Show();
}

void ZephtideReviewsManager::OnReview(int rating) {
    // With MinimumRating set to 4, a 3 opens the feedback form and a 4 goes on to the store.
    if (rating < MinimumRating) {
        if (ZephtideFeedbackManager* feedback = ZephtideFeedbackManager::Instance())
            feedback->Show();
        else
            Error("no feedback manager to take the low rating");
        return;
    }
    StartRoutine(StoreReview());
}

Routine ZephtideReviewsManager::StoreReview() {
    IStoreReview& store = Sdks::StoreReview();
    auto request = store.RequestReviewFlow();
    while (!request->IsDone) co_await NextFrame{};
    // The info is needed to launch the flow, so a request that reports no error but brings none
    // ends here too.
    if (request->Error != ReviewErrorCode::NoError || !request->Info) {
        ::hog::Log::Error(std::string("REVIEW PROMPT: ") + std::string(ReviewErrorCodeName(request->Error)), this);
        co_return;
    }
    auto launch = store.LaunchReviewFlow(*request->Info);
    // The wait is bounded from this moment; a flow not finished by then leaves the key unset, so
    // the player may be asked again.
    const double start = Time::TimeSinceStart();
    while (!launch->IsDone && Time::TimeSinceStart() - start < ReviewWaitSeconds) co_await NextFrame{};
    if (launch->IsDone && launch->IsSuccessful) {
        StoredSettings::SetInt(ReviewedKey, 1);
        // A reviewed player must not be asked again, even after a crash.
        StoredSettings::Save();
    }
}

void ZephtideReviewsManager::VisitState(StateVisitor& visitor) const {
    visitor.State("WaitingForBreak", waitingForBreak);
}

void ZephtideReviewsManager::VisitFields(FieldVisitor& visitor) {
    Singleton::VisitFields(visitor);
    visitor.Field("MinimumRating", MinimumRating);
}

} // namespace hog
