/*
 * Runs the review flow as a player would: request the info, launch with it, then press a button on
 * the card by raising its OnClick. The launch result is filled in place by the press itself, while
 * the card appears and goes at Step.
 */
#include "platform/core/Scene.h"
#include "platform/sdk/local/LocalStoreReview.h"
#include "platform/ui/Button.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

class LocalStoreReviewCard : public test::EngineFixture {
protected:
    GameObject* Card() const { return engine->KeptScene().FindByPath("StoreReviewCard"); }
    void Press(const char* name) const {
        GameObject* button = engine->KeptScene().FindByPath(std::string("StoreReviewCard/Card/") + name);
        // ASSERT leaves Press alone, not the calling test: a missing button is a failure, but the
        // caller's next lines still run.
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<Button>()->OnClick.Raise();
    }

    LocalStoreReview store;
};

TEST_F(LocalStoreReviewCard, TheFlowEndsWithThePlayersChoiceAndTheCardGoes) {
    struct Case {
        const char* Pressed;
        bool Successful;
    };
    for (const Case c : {Case{"Rate", true}, Case{"NotNow", false}}) {
        SCOPED_TRACE(c.Pressed);
        auto request = store.RequestReviewFlow();
        ASSERT_TRUE(request->IsDone);
        ASSERT_EQ(request->Error, ReviewErrorCode::NoError);
        ASSERT_TRUE(request->Info);
        auto launch = store.LaunchReviewFlow(*request->Info);
        Step();
        ASSERT_NE(Card(), nullptr) << "the card shows while the flow is open";
        EXPECT_FALSE(launch->IsDone);
        Press(c.Pressed);
        EXPECT_TRUE(launch->IsDone);
        EXPECT_EQ(launch->IsSuccessful, c.Successful);
        // The card must be gone before the next case, or its launch would count as a second flow
        // and end at once.
        Step();
        EXPECT_EQ(Card(), nullptr);
    }
}

TEST_F(LocalStoreReviewCard, ASecondFlowWhileOneIsShownEndsAtOnceWithoutSuccess) {
    auto first = store.LaunchReviewFlow(*store.RequestReviewFlow()->Info);
    auto second = store.LaunchReviewFlow(*store.RequestReviewFlow()->Info);
    EXPECT_TRUE(second->IsDone);
    EXPECT_FALSE(second->IsSuccessful);
    Step();
    Press("Rate");
    EXPECT_TRUE(first->IsSuccessful);
    // No Step since the last press, so the card is still there to take a contrary one.
    Press("NotNow");
    EXPECT_TRUE(first->IsSuccessful) << "a flow ends once";
}

} // namespace
} // namespace hog
