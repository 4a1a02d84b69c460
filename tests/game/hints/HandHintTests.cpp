/*
 * Checks the hand hint, which shows a hand in the middle of the screen turned towards the nearest
 * object not yet found. Tests press its button, move the camera or the objects, and read the
 * hand's rotation, scale and active state after some frames. They also follow the blocking of
 * adverts, which begins with the hint and ends with it.
 */
#include "testing/game/HintFixture.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

// The hand sits at the middle of the screen; the candle is 3 units to the left of the
// camera and the key 3 to the right.
class HandHintTest : public test::HintFixture {
protected:
    void SetUp() override {
        HintFixture::SetUp();
        StartHints(DefaultFile(), R"({"HandCount":2,"MapCount":0,"EyeCount":0})");
    }
    RectTransform& Hand() {
        return *dynamic_cast<RectTransform*>(&engine->ActiveScene().FindByPath("Level/Canvas/Hand")->GetTransform());
    }
    // Asks for the move over the level's message bus and gives the camera 60 frames to arrive.
    void PanTo(float x) {
        Level().MessageBus().Publish(GameMessages::CameraTeleportRequest{{x, 0, -10}});
        Step(60);
    }
};

TEST_F(HandHintTest, TheHandWaitsHiddenAtNoSizeAndBouncesInWhenUsed) {
    EXPECT_FALSE(Hand().GetGameObject().ActiveSelf());
    EXPECT_EQ(Hand().LocalScale(), (Vector3{0, 0, 0}));
    Press("Hand");
    EXPECT_TRUE(Hand().GetGameObject().ActiveSelf());
    Step(10);
    EXPECT_GT(Hand().LocalScale().x, 0.0f);
    Step(12);
    // Ten frames in, the hand has begun to grow; after 22 it must be at exactly full size.
    EXPECT_EQ(Hand().LocalScale(), (Vector3{1, 1, 1}));
    auto* hand = static_cast<hog::Object*>(&Hint<HandHint>());
    EXPECT_EQ(blocking, (std::vector<std::pair<hog::Object*, bool>>{{hand, true}}));
}

TEST_F(HandHintTest, ItPointsAtTheNearestObjectAndTurnsWhenTheCameraPans) {
    Press("Hand");
    Step();
    // A tie between the candle and the key: the candle, earlier in the list, on the left.
    EXPECT_NEAR(Hand().Rotation(), 90, 1e-3);
    // With the camera at 1 the key is 2 units away and the candle 4; at -1 it is the other way
    // round.
    PanTo(1);
    EXPECT_EQ(Hint<HandHint>().FindNearestObject(), &Object("Key"));
    EXPECT_NEAR(Hand().Rotation(), -90, 1e-3);
    PanTo(-1);
    EXPECT_NEAR(Hand().Rotation(), 90, 1e-3);
}

TEST_F(HandHintTest, ItPointsUpAtAnObjectStraightAboveAndAtTheRightAngleBetween) {
    LoadLevel();
    // The candle is 3 units straight up, the key about 4.2 away to the lower right, so the candle
    // is nearest until it is found. Up is 0 degrees and turning right is negative, which makes the
    // key's direction -135.
    Object("Candle").GetTransform().SetPosition({0, 3, 0});
    Object("Key").GetTransform().SetPosition({3, -3, 0});
    WatchHints();
    Step(2);
    Press("Hand");
    Step();
    EXPECT_NEAR(Hand().Rotation(), 0, 1e-3);
    Object("Candle").SetFoundState(true);
    Step();
    EXPECT_NEAR(Hand().Rotation(), -135, 1e-3);
}

TEST_F(HandHintTest, WhenItsTimeRunsOutTheHandShrinksAwayAndAdvertsMayShowAgain) {
    Press("Hand");
    // One frame past the five seconds the hint has ended; the 30 that follow are for the hand to
    // shrink.
    Step(5 * 60 + 1);
    EXPECT_FALSE(Hint<HandHint>().IsActive());
    ASSERT_EQ(blocking.size(), 2u);
    EXPECT_FALSE(blocking[1].second);
    Step(30);
    EXPECT_EQ(Hand().LocalScale(), (Vector3{0, 0, 0}));
    // Unlike before its first use, the hand stays active after it ends and is hidden only by its
    // zero scale.
    EXPECT_TRUE(Hand().GetGameObject().ActiveSelf());
    EXPECT_EQ(Hint<HandHint>().AvailableCount(), 1);
}

TEST_F(HandHintTest, ARunningHandStopsAtTheLastFind) {
    Press("Hand");
    Step(30);
    Search().FindAll();
    Step();
    EXPECT_FALSE(Hint<HandHint>().IsActive());
    ASSERT_EQ(blocking.size(), 2u);
    EXPECT_FALSE(blocking[1].second);
}

TEST_F(HandHintTest, WithNothingLeftToFindAPressDoesNothingAndSpendsNothing) {
    Search().FindAll();
    // An empty hint would otherwise ask for a rewarded video, so the count of 0 checks that this
    // is held back too.
    for (int count : {2, 0}) {
        SCOPED_TRACE(count);
        Hint<HandHint>().SetAvailableCount(count);
        Press("Hand");
        Step();
        EXPECT_FALSE(Hint<HandHint>().IsActive());
        EXPECT_EQ(Hint<HandHint>().AvailableCount(), count);
        EXPECT_TRUE(blocking.empty());
        EXPECT_TRUE(rvRequests.empty());
        EXPECT_FALSE(Hand().GetGameObject().ActiveSelf());
    }
}

} // namespace
} // namespace hog
