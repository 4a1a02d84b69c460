#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace hog {

enum class ReviewErrorCode { NoError, StoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };

std::string_view ReviewErrorCodeName(ReviewErrorCode code);

// What the store hands back for one review flow; only good for launching that flow.
struct ReviewInfo {
    int Flow = 0;
};

// The request of a review flow, completed by the store on the main thread.
struct ReviewFlowRequest {
    bool IsDone = false;
    ReviewErrorCode Error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> Info;
};

// The review flow shown to the player; successful when the player went through it.
struct ReviewFlowLaunch {
    bool IsDone = false;
    bool IsSuccessful = false;
};

// The store's in-app review.
class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    virtual std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewFlowLaunch> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

} // namespace hog
