/*
 * Checks a sprite renderer's world bounds against values worked out by hand. Make places an object
 * in a new scene and gives it a sprite whose local box is 4 x 2, centred at (2, -1) from the
 * pivot. The tests then change the rotation, flips or sprite and ask for the bounds again, which
 * have to follow the current state.
 */
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

class SpriteRendererTest : public test::EngineFixture {
protected:
    SpriteRenderer& Make(Vector3 position, float rotation, Vector3 scale) {
        GameObject& object = engine->NewScene("Level").CreateObject("Sign");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalRotation(rotation);
        object.GetTransform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        // 4 x 2 units hanging from its top left corner.
        renderer.SetSprite(Sprite::Make("sign", 400, 200, 100, {0, 1}));
        return renderer;
    }
};

void ExpectBounds(Bounds actual, Vector3 center, Vector3 size) {
    EXPECT_NEAR(actual.center.x, center.x, 1e-4f);
    EXPECT_NEAR(actual.center.y, center.y, 1e-4f);
    EXPECT_EQ(actual.center.z, center.z);
    EXPECT_NEAR(actual.size.x, size.x, 1e-4f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-4f);
}

TEST_F(SpriteRendererTest, WorldBoundsFollowPivotScaleAndRotation) {
    SpriteRenderer& renderer = Make({10, 0, 3}, 0, {2, 1, 1});
    // The local centre (2, -1) is scaled to (4, -1) and added to (10, 0). The quarter turn below
    // makes it (1, 4), hence (11, 4).
    ExpectBounds(renderer.WorldBounds(), {14, -1, 3}, {8, 2, 0});
    // A quarter turn counter-clockwise stands the 8 x 2 picture up, 8 high above its pivot.
    renderer.GetTransform().SetLocalRotation(90);
    ExpectBounds(renderer.WorldBounds(), {11, 4, 3}, {2, 8, 0});
}

TEST_F(SpriteRendererTest, FlipsMirrorThePictureAboutItsPivot) {
    SpriteRenderer& renderer = Make({0, 0, 0}, 0, {1, 1, 1});
    renderer.SetFlipX(true);
    ExpectBounds(renderer.WorldBounds(), {-2, -1, 0}, {4, 2, 0});
    renderer.SetFlipY(true);
    ExpectBounds(renderer.WorldBounds(), {-2, 1, 0}, {4, 2, 0});
}

TEST_F(SpriteRendererTest, WithoutASpriteBoundsAreAPointAtTheObject) {
    SpriteRenderer& renderer = Make({5, 6, 1}, 30, {3, 3, 1});
    renderer.SetSprite(nullptr);
    // The scale of 3 and the turn have no effect here, as there is no picture to apply them to.
    ExpectBounds(renderer.WorldBounds(), {5, 6, 1}, {0, 0, 0});
}

} // namespace
} // namespace hog
