#pragma once

#include "platform/core/Handle.h"
#include "platform/sdk/StoreReview.h"

namespace hog {

class GameObject;

// The store review of desktop and headless runs: launching shows a small "rate this
// game" card over everything, and the flow succeeds when the player picks "Rate" and
// fails on "Not now".
class LocalStoreReview final : public IStoreReview {
public:
    std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() override;
    std::shared_ptr<ReviewFlowLaunch> LaunchReviewFlow(const ReviewInfo& info) override;

private:
    Handle<GameObject> card;
    int nextFlow = 1;
};

} // namespace hog
