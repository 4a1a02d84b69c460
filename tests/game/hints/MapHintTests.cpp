/*
 * Checks that a use of the map hint puts a ring on the nearest object still to be found and sends
 * the camera there. Each test starts with two map uses, presses the button, and reads the rings
 * from the object's children and the camera moves from the recorded teleports.
 */
#include "testing/game/HintFixture.h"

#include "platform/core/Transform.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

class MapHintTest : public test::HintFixture {
protected:
    void SetUp() override {
        HintFixture::SetUp();
        StartHints(DefaultFile(), R"({"HandCount":0,"MapCount":2,"EyeCount":0})");
    }
    std::vector<GameObject*> Markers(const std::string& name) {
        std::vector<GameObject*> markers;
        // Only direct children count, and a ring stays listed after its object is switched off.
        for (auto& child : Object(name).GetGameObject().Children())
            if (child->Name() == "Ring") markers.push_back(child.get());
        return markers;
    }
};

TEST_F(MapHintTest, TwoUsesPlaceTwoMarkersOnTheNearestObjectAndSendTheCameraTwice) {
    Press("Map");
    Press("Map");
    // The candle and the key are as near; the candle comes first in the level's list.
    auto markers = Markers("Candle");
    ASSERT_EQ(markers.size(), 2u);
    for (GameObject* marker : markers) {
        EXPECT_EQ(marker->GetTransform().LocalScale(), (Vector3{0.2f, 0.2f, 0}));
        EXPECT_EQ(marker->GetTransform().LocalPosition(), (Vector3{0, 0, -0.5f}));
    }
    EXPECT_TRUE(Markers("Key").empty());
    // The camera takes the object's x and y but stays at depth -10, so it keeps looking at the
    // scene from the front.
    EXPECT_EQ(teleports, (std::vector<Vector3>{{-3, 0, -10}, {-3, 0, -10}}));
    EXPECT_EQ(Hint<MapHint>().AvailableCount(), 0);
    EXPECT_FALSE(Hint<MapHint>().IsActive());
    EXPECT_TRUE(blocking.empty());
    EXPECT_EQ(Stored(), R"({"HandCount":0,"MapCount":0,"EyeCount":0})");
}

TEST_F(MapHintTest, TheMarkerGoesWithItsObjectWhenFoundAndTheNextUseRingsAnother) {
    Press("Map");
    // Finding the candle hides its ring with it and leaves the key as the nearest object.
    Object("Candle").SetFoundState(true);
    auto candle = Markers("Candle");
    ASSERT_EQ(candle.size(), 1u);
    EXPECT_FALSE(candle[0]->ActiveInHierarchy());
    Press("Map");
    EXPECT_EQ(Markers("Key").size(), 1u);
    ASSERT_FALSE(teleports.empty());
    EXPECT_EQ(teleports.back(), (Vector3{3, 0, -10}));
}

TEST_F(MapHintTest, WithNothingLeftToFindAPressDoesNothingAndSpendsNothing) {
    Search().FindAll();
    // With no uses a press would normally ask for a video; with nothing left to find it must not
    // do that either.
    for (int count : {2, 0}) {
        SCOPED_TRACE(count);
        Hint<MapHint>().SetAvailableCount(count);
        Press("Map");
        EXPECT_EQ(Hint<MapHint>().AvailableCount(), count);
        EXPECT_TRUE(teleports.empty());
        EXPECT_TRUE(rvRequests.empty());
        EXPECT_TRUE(Markers("Candle").empty());
    }
}

} // namespace
} // namespace hog
