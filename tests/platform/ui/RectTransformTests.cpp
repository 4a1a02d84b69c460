/*
 * Checks that a RectTransform turns anchors, pivot, anchored position and size delta into the
 * right rectangle on the screen. One table of layouts runs through three tests: the corners
 * computed directly, the same rectangle rebuilt from its offsets, and the rectangle mirrored and
 * mirrored back. Make prepares the parent, anchors and pivot of a case, and each test then sets
 * position and size itself. The numbers rest on the fixture's 800 x 600 canvas, or on a 200 x 100
 * parent placed on it, which may be scaled.
 */
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace hog {
namespace {

struct LayoutCase {
    const char* Name;
    // Under a parent spanning (100, 50)-(300, 150) in its own units, at this scale;
    // directly under the screen-space canvas without one.
    std::optional<float> ParentScale;
    // The anchors are fractions of the parent's size. SizeDelta is added to the span between them,
    // so it is the size itself where they coincide and may be negative where they stretch.
    Vector2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
    // The expected lower left and upper right corners on the screen, with the parent's scale
    // already applied.
    Vector2 Lower, Upper;
};

class RectLayout : public test::UiFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // Leaves position and size unset, because the tests differ in how they set them: directly or
    // through the offsets.
    RectTransform& Make(const LayoutCase& c) {
        GameObject* parent = &canvas->GetGameObject();
        if (c.ParentScale) {
            parent = &Element("Parent", {100, 50, 200, 100});
            RectOf(*parent).SetLocalScale({*c.ParentScale, *c.ParentScale, 1});
        }
        GameObject& object = scene->CreateObject("Child", parent, TransformKind::Rect);
        auto& rect = RectOf(object);
        rect.SetAnchorMin(c.AnchorMin);
        rect.SetAnchorMax(c.AnchorMax);
        rect.SetPivot(c.Pivot);
        return rect;
    }
};

void ExpectCorners(const RectTransform& rect, Vector2 lower, Vector2 upper) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Spells out the order the corners come in: lower left, upper left, upper right, lower right.
    // Other code that picks corner 0 or 2 relies on it.
    const Vector2 expected[4] = {lower, {lower.x, upper.y}, upper, {upper.x, lower.y}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << "corner " << i;
    }
}

TEST_P(RectLayout, WorldCornersFollowAnchorsPivotAndSize) {
    const LayoutCase& c = GetParam();
    RectTransform& rect = Make(c);
    rect.SetAnchoredPosition(c.AnchoredPosition);
    rect.SetSizeDelta(c.SizeDelta);
    ExpectCorners(rect, c.Lower, c.Upper);
}

TEST_P(RectLayout, OffsetsRoundTripToTheSameRectangle) {
    const LayoutCase& c = GetParam();
    RectTransform& original = Make(c);
    original.SetAnchoredPosition(c.AnchoredPosition);
    original.SetSizeDelta(c.SizeDelta);

    GameObject& copyObject = scene->CreateObject("Copy", original.GetGameObject().Parent(), TransformKind::Rect);
    RectTransform& copy = RectOf(copyObject);
    // Anchors and pivot go first, because the offsets are measured from the anchors and the pivot
    // decides how they divide into position and size.
    copy.SetAnchorMin(c.AnchorMin);
    copy.SetAnchorMax(c.AnchorMax);
    copy.SetPivot(c.Pivot);
    // The two offsets are set one after the other, so the second must leave the edges set by the
    // first where they are.
    copy.SetOffsetMin(original.OffsetMin());
    copy.SetOffsetMax(original.OffsetMax());

    EXPECT_NEAR(copy.AnchoredPosition().x, c.AnchoredPosition.x, 1e-3f);
    EXPECT_NEAR(copy.AnchoredPosition().y, c.AnchoredPosition.y, 1e-3f);
    EXPECT_NEAR(copy.SizeDelta().x, c.SizeDelta.x, 1e-3f);
    EXPECT_NEAR(copy.SizeDelta().y, c.SizeDelta.y, 1e-3f);
    ExpectCorners(copy, c.Lower, c.Upper);

    // Moving one edge leaves the opposite one in place.
    copy.SetOffsetMin(copy.OffsetMin() - Vector2{4, 6});
    Vector2 scale = c.ParentScale ? Vector2{*c.ParentScale, *c.ParentScale} : Vector2{1, 1};
    // The offsets are in the parent's units while the corners are on the screen. Under the parent
    // scaled by 2 the lower corner moves by (8, 12), from (460, 230) to (452, 218), and the upper
    // one stays.
    ExpectCorners(copy, c.Lower - Vector2::Scale({4, 6}, scale), c.Upper);
}

TEST_P(RectLayout, MirroringReflectsTheRectangleAboutItsParentsCentreLine) {
    const LayoutCase& c = GetParam();
    RectTransform& rect = Make(c);
    rect.SetAnchoredPosition(c.AnchoredPosition);
    rect.SetSizeDelta(c.SizeDelta);
    Vector3 parentCorners[4];
    RectOf(*rect.GetGameObject().Parent()).GetWorldCorners(parentCorners);
    // This is twice the x of the centre line, so a point at x mirrors to axis - x. On the 800 wide
    // canvas the span 360 to 460 becomes 340 to 440.
    float axis = parentCorners[0].x + parentCorners[2].x;

    rect.MirrorHorizontally();
    // Mirroring swaps the sides: the new left edge comes from the old right one, and the heights
    // stay.
    ExpectCorners(rect, {axis - c.Upper.x, c.Lower.y}, {axis - c.Lower.x, c.Upper.y});
    EXPECT_NEAR(rect.SizeDelta().x, c.SizeDelta.x, 1e-3f);

    rect.MirrorHorizontally();
    ExpectCorners(rect, c.Lower, c.Upper);
}

// StretchedBothAxes shows the sum: the size is 800 - 40 by 600 - 60, so 760 x 540, and its centre
// is (400 - 10, 300 - 20) = (390, 280), which gives (10, 10) to (770, 550). In
// NestedUnderScaledParent the parent's upper corner lies at 100 + 2 * 200 = 500 and 50 + 2 * 100 =
// 250, and the child's 20 x 10 shows as 40 x 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{"PointAnchorsCentredPivot",
                   {},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {10, 20},
                   {100, 50},
                   {360, 295},
                   {460, 345}},
        LayoutCase{"PointAnchorsPivotZero", {}, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {5, 5}, {15, 15}},
        LayoutCase{"PointAnchorsPivotOne", {}, {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 10}, {775, 585}, {795, 595}},
        LayoutCase{"StretchedBothAxes", {}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -20}, {-40, -60}, {10, 10}, {770, 550}},
        LayoutCase{"StretchedAlongTheTop", {}, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 520}, {800, 600}},
        LayoutCase{"NestedStretchedAcross",
                   1.0f,
                   {0.25f, 0.5f},
                   {0.75f, 0.5f},
                   {0, 0},
                   {0, 0},
                   {0, 20},
                   {150, 100},
                   {250, 120}},
        LayoutCase{"NestedUnderScaledParent", 2.0f, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 10}, {460, 230}, {500, 250}}),
    [](const auto& testCase) { return testCase.param.Name; });

} // namespace
} // namespace hog
