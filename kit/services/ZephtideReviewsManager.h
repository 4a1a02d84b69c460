#pragma once

#include "kit/services/Singleton.h"
#include "platform/core/Handle.h"
#include "platform/routines/Routine.h"

namespace hog {

class ZephtideReviewPrompt;

// Asks for a star rating; a rating at or above MinimumRating leads to the store's review
// flow, a lower one to the feedback form. A finished review flow is recorded, so the
// automatic prompt stops for good.
class ZephtideReviewsManager : public Singleton<ZephtideReviewsManager> {
    HOG_COMPONENT(ZephtideReviewsManager)
public:
    static constexpr const char* ReviewedKey = "MRM_Reviewed";
    // The store's flow counts only if it ends this soon after it is shown.
    static constexpr float ReviewWaitSeconds = 5.0f;

    void Show();
    // Shows the dialog at the game's next break between two parts of play (a level just
    // completed), so that it never opens over play.
    void ShowAtNextBreak();
    // Called by the game when such a break begins.
    static void BreakBegins();
    bool WaitingForBreak() const { return waitingForBreak; }

    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

    // The minimum required rating to show the player the store prompt (0 to 5).
    int MinimumRating = 0;

protected:
    void OnAwake() override;

private:
    void OnReview(int rating);
    void OnCancel() {}
    Routine StoreReview();

    Handle<ZephtideReviewPrompt> prompt;
    bool waitingForBreak = false;
};

} // namespace hog
