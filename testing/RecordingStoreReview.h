/*
 * Hands out unfinished review operations and keeps a shared pointer to each, so that a test can
 * finish them later through CompleteRequest and CompleteLaunch. Requests and launches are numbered
 * separately from 0 in the order they were made.
 */
#pragma once

#include "platform/sdk/StoreReview.h"

#include <vector>

namespace hog {

// Test double of the store review: records the calls and hands out operations that the
// test completes.
class RecordingStoreReview final : public IStoreReview {
public:
    std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() override {
        requests.push_back(std::make_shared<ReviewFlowRequest>());
        return requests.back();
    }
    std::shared_ptr<ReviewFlowLaunch> LaunchReviewFlow(const ReviewInfo& info) override {
        launchedFlows.push_back(info.Flow);
        launches.push_back(std::make_shared<ReviewFlowLaunch>());
        return launches.back();
    }

    void CompleteRequest(size_t index, ReviewErrorCode error) {
        // at() throws for an operation that was not started yet.
        auto& request = *requests.at(index);
        request.IsDone = true;
        request.Error = error;
        // Request 0 gets an info made from 1, request 1 from 2, so launchedFlows shows which
        // request a launch came from. After an error Info is left untouched.
        if (error == ReviewErrorCode::NoError) request.Info = ReviewInfo{static_cast<int>(index) + 1};
    }
    void CompleteLaunch(size_t index, bool successful) {
        auto& launch = *launches.at(index);
        launch.IsDone = true;
        launch.IsSuccessful = successful;
    }

    std::vector<std::shared_ptr<ReviewFlowRequest>> requests;
    std::vector<std::shared_ptr<ReviewFlowLaunch>> launches;
    std::vector<int> launchedFlows;
};

} // namespace hog
