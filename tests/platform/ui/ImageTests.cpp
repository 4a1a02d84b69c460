/*
 * Checks which part of its rectangle an Image draws and which part of the sprite it shows there,
 * and that a copied object keeps its sprite. The region tests are driven by a table: each case
 * sets type, fill, pivot and an optional sprite on a 200 x 100 image and compares the two
 * rectangles of DrawRegion. Preserving the aspect first shrinks the drawn rectangle to the
 * sprite's proportions, and the fill then cuts that smaller rectangle. DrawRegion is called
 * directly, so no frame has to run.
 */
#include "platform/render/Sprite.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace hog {
namespace {

struct RegionCase {
    const char* Name;
    ImageType Type;
    FillMethod Method;
    float Fill;
    // A sprite of this pixel size with its aspect preserved; none: stretched.
    std::optional<Vector2> KeptAspect;
    // Sets the origin of Local and also how the room left by a kept aspect is shared out: 0 puts
    // the picture at the left or bottom, 0.5 in the middle, 1 at the right or top.
    Vector2 Pivot;
    // Local is measured from the pivot in the image's own units, so it starts at (-100, -50) for a
    // centred pivot. Uv is the share of the sprite shown, from 0 to 1.
    Rect Local, Uv;
};

class ImageRegions : public test::UiFixture, public ::testing::WithParamInterface<RegionCase> {};

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The image is 200 x 100.
TEST_P(ImageRegions, DrawRegionFollowsFillAndAspect) {
    const RegionCase& c = GetParam();
    GameObject& object = Element("Image", {0, 0, 200, 100});
    RectOf(object).SetPivot(c.Pivot);
    Image& image = object.AddComponent<Image>();
    image.SetType(c.Type);
    image.SetFillMethod(c.Method);
    image.SetFillAmount(c.Fill);
    // Without a sprite size the image has no sprite at all and its region is the whole rectangle,
    // cut only by the fill.
    if (c.KeptAspect) {
        image.SetSprite(Sprite::Make("picture", c.KeptAspect->x, c.KeptAspect->y));
        image.SetPreserveAspect(true);
    }
    Image::Region region = image.DrawRegion();
    ExpectRect(region.Local, c.Local);
    ExpectRect(region.Uv, c.Uv);
}

// WideSpriteFilledHalf joins all the steps: a 400 x 100 sprite fits the 200 x 100 image as 200 x
// 50, the pivot at the top puts it at y -50 to 0, and a fill of 0.5 leaves 100 of its width and
// half of its u range. EmptyFill passes -2 and expects the width of 0, not a negative one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageRegions,
    ::testing::Values(
        RegionCase{"SimpleIgnoresFill",
                   ImageType::Simple,
                   FillMethod::Horizontal,
                   0.3f,
                   {},
                   {0, 0},
                   {0, 0, 200, 100},
                   {0, 0, 1, 1}},
        RegionCase{"HorizontalFillFromTheLeft",
                   ImageType::Filled,
                   FillMethod::Horizontal,
                   0.25f,
                   {},
                   {0.5f, 0.5f},
                   {-100, -50, 50, 100},
                   {0, 0, 0.25f, 1}},
        RegionCase{"VerticalFillFromTheBottom",
                   ImageType::Filled,
                   FillMethod::Vertical,
                   0.6f,
                   {},
                   {0, 0},
                   {0, 0, 200, 60},
                   {0, 0, 1, 0.6f}},
        RegionCase{
            "EmptyFill", ImageType::Filled, FillMethod::Horizontal, -2, {}, {0, 0}, {0, 0, 0, 100}, {0, 0, 0, 1}},
        RegionCase{"SquareSpriteCentred",
                   ImageType::Simple,
                   FillMethod::Horizontal,
                   1,
                   Vector2{64, 64},
                   {0.5f, 0.5f},
                   {-50, -50, 100, 100},
                   {0, 0, 1, 1}},
        RegionCase{"TallSpriteAtTheLeftPivot",
                   ImageType::Simple,
                   FillMethod::Horizontal,
                   1,
                   Vector2{10, 40},
                   {0, 0},
                   {0, 0, 25, 100},
                   {0, 0, 1, 1}},
        RegionCase{"WideSpriteFilledHalf",
                   ImageType::Filled,
                   FillMethod::Horizontal,
                   0.5f,
                   Vector2{400, 100},
                   {0, 1},
                   {0, -50, 100, 50},
                   {0, 0, 0.5f, 1}}),
    [](const auto& testCase) { return testCase.param.Name; });

using Images = test::UiFixture;

TEST_F(Images, CopyNamesTheSameSpriteAsset) {
    auto sprite = Sprite::Make("star", 32, 32);
    // Gives the sprite an asset path before the object is copied, so that the copy has an asset to
    // name.
    AssetDatabase::Current().Add("sprites/star.png", sprite);
    Image& image = Element("Star", {0, 0, 32, 32}).AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);

    Image* copy = Instantiate(image.GetGameObject()).GetComponent<Image>();
    EXPECT_EQ(copy->GetSprite(), sprite);
    EXPECT_TRUE(copy->PreserveAspect());
}

} // namespace
} // namespace hog
