/*
 * Plays the shipped game to check the ring that a missed tap leaves: it starts at the tap, grows
 * while it fades and is then gone, and taps that are no misses leave none.
 */
#include "game/search/MissRipple.h"
#include "platform/ui/Image.h"
#include "testing/game/ShippedGame.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using test::ShippedGame;

class MissRippleTest : public ShippedGame {
protected:
    // The ring copies shown now; the template stays hidden.
    std::vector<GameObject*> Rings() {
        std::vector<GameObject*> rings;
        for (auto& child : ObjectAt("Level/Canvas/Ripples").Children())
            if (child->ActiveSelf()) rings.push_back(child.get());
        return rings;
    }
};

TEST_F(MissRippleTest, AMissLeavesARingAtTheTapThatSpreadsFadesAndGoes) {
    Launch();
    ASSERT_TRUE(Rings().empty());
    Vector2 spot = EmptySpot();
    Tap(spot.x, spot.y);
    ASSERT_EQ(messages.back(), "miss");
    auto rings = Rings();
    ASSERT_EQ(rings.size(), 1u);
    Vector3 at = rings[0]->GetTransform().Position();
    EXPECT_NEAR(at.x, spot.x, 0.01f);
    EXPECT_NEAR(at.y, spot.y, 0.01f);
    // Taken before any further frame, as the starting values that the same ring is compared with
    // 12 frames later.
    float startScale = rings[0]->GetTransform().LocalScale().x;
    float startAlpha = rings[0]->GetComponent<Image>()->GetColor().a;
    Step(12);
    EXPECT_GT(rings[0]->GetTransform().LocalScale().x, startScale);
    EXPECT_LT(rings[0]->GetComponent<Image>()->GetColor().a, startAlpha);
    // That makes 42 frames since the values were read. The ring may be destroyed by now, so the
    // list is fetched again and rings[0] is not touched.
    Step(30);
    EXPECT_TRUE(Rings().empty()) << "the faded ring is removed";
}

TEST_F(MissRippleTest, AFindOrATapOnTheListLeavesNoRing) {
    Launch();
    TapObject(*PairedKind()[0]);
    TapUi("Level/Canvas/List");
    EXPECT_TRUE(Rings().empty());
}

} // namespace
} // namespace hog
