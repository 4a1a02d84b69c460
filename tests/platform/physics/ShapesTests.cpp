/*
 * Checks point containment and world bounding boxes for boxes, circles and polygons placed by an
 * affine transform. Points listed with their expected answers go through ExpectContains, and
 * bounding boxes are compared within a tolerance by ExpectNear. A random test then ties the two
 * together: a point reported inside must also lie in the box that WorldBounds gives. Outlines
 * count as inside, so many points sit exactly on an edge or slightly beyond it. A transform scales
 * first, then turns by degrees, then moves.
 */
#include "platform/physics/Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace hog {
namespace {

struct PointCase {
    Vector2 Point;
    bool Inside;
};

// ShapeType is deduced from the argument, so the concrete shape is handed to ContainsPoint without
// first being stored in a Shape variant; the last test covers that route.
template <typename ShapeType>
void ExpectContains(const ShapeType& shape, const Affine2& world, std::initializer_list<PointCase> cases) {
    for (const PointCase& c : cases) {
        // The cases share one EXPECT_EQ, so its position cannot tell them apart. The trace adds
        // the point to a failure and ends with the iteration.
        SCOPED_TRACE(testing::Message() << "point " << c.Point.x << "," << c.Point.y);
        EXPECT_EQ(ContainsPoint(shape, world, c.Point), c.Inside);
    }
}

void ExpectNear(const Rect& actual, const Rect& expected) {
    constexpr float tolerance = 1e-4f;
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// Local box spans x -1..3, y -1..1; a quarter turn and a move put it at x 9..11, y 9..13.
const BoxShape OffsetBox{{4, 2}, {1, 0}};
// Local (x, y) lands at (10 - y, 10 + x): the turn gives (-y, x) and the move comes after it.
const Affine2 QuarterTurnAt10 = Affine2::FromTRS({10, 10}, 90, {1, 1});

TEST(ShapesTest, BoxWithRotationAndOffset) {
    // (10, 12) goes back to local (2, 0), inside, and (12, 10) to (0, -2), below the box; without
    // the turn the two answers would swap. The corner (9, 9) is local (-1, 1) and belongs to the
    // box.
    ExpectContains(OffsetBox, QuarterTurnAt10,
                   {
                       {{10, 12}, true},
                       {{10, 10}, true},
                       {{9.5f, 9.2f}, true},
                       {{10, 13}, true},
                       {{9, 9}, true},
                       {{11, 13}, true},
                       {{10, 13.01f}, false},
                       {{10, 8.99f}, false},
                       {{11.5f, 10}, false},
                       {{12, 10}, false},
                       {{8.99f, 12}, false},
                   });
    // At 45 degrees the unit box is a diamond reaching sqrt(2) along the axes.
    const BoxShape unit{{2, 2}, {0, 0}};
    // A point is in the diamond when |x| + |y| is at most 1.414. (0.9, 0.9) sums to 1.8 and fails,
    // though the unturned square would hold it.
    ExpectContains(unit, Affine2::FromTRS({0, 0}, 45, {1, 1}),
                   {
                       {{1.4f, 0}, true},
                       {{0, -1.4f}, true},
                       {{1.43f, 0}, false},
                       {{0.9f, 0.9f}, false},
                       {{0.7f, 0.7f}, true},
                   });
}

// Negative sizes describe the same box as their absolute values, and the offset is not mirrored
// with them.
TEST(ShapesTest, BoxSizeSignDoesNotMatter) {
    const BoxShape flipped{{-4, -2}, {1, 0}};
    for (const Vector2 p : {Vector2{10, 12}, Vector2{10, 13}, Vector2{10, 13.01f}, Vector2{12, 10}}) {
        EXPECT_EQ(ContainsPoint(flipped, QuarterTurnAt10, p), ContainsPoint(OffsetBox, QuarterTurnAt10, p));
    }
    ExpectNear(WorldBounds(flipped, QuarterTurnAt10), WorldBounds(OffsetBox, QuarterTurnAt10));
}

// A circle stays a circle under unequal scale: the centre takes the full transform, while the
// radius is multiplied by the larger absolute axis scale.
TEST(ShapesTest, CircleKeepsItsShapeUnderScale) {
    // Radius 1 at local (2, 0) under scale (3, 1): centre (6, 0), radius 3 on both axes.
    const CircleShape circle{1, {2, 0}};
    // (6, 2.9) would be outside if the radius followed the y scale of 1. (8.2, 2.2) is about 3.11
    // from the centre, so it fails although it lies in the circle's bounding square.
    ExpectContains(circle, Affine2::FromTRS({0, 0}, 0, {3, 1}),
                   {
                       {{6, 0}, true},
                       {{6, 2.9f}, true},
                       {{9, 0}, true},
                       {{6, -3}, true},
                       {{9.01f, 0}, false},
                       {{6, 3.1f}, false},
                       {{2, 0}, false},
                       {{8.2f, 2.2f}, false},
                   });
    // Mirrored scale moves the centre to (-4, 0) and keeps radius 2.
    ExpectContains(circle, Affine2::FromTRS({0, 0}, 0, {-2, 2}),
                   {
                       {{-4, 1.9f}, true},
                       {{-2, 0}, true},
                       {{4, 0}, false},
                       {{-1.9f, 0}, false},
                   });
    // The larger axis wins whichever it is: centre (2, 0), radius 3.
    ExpectContains(circle, Affine2::FromTRS({0, 0}, 0, {1, 3}),
                   {
                       {{4.9f, 0}, true},
                       {{2, 2.9f}, true},
                       {{5.1f, 0}, false},
                   });
    // A turned parent carries the offset around: centre (0, 2).
    ExpectContains(circle, Affine2::FromTRS({0, 0}, 90, {1, 1}),
                   {
                       {{0, 2.9f}, true},
                       {{2, 0}, false},
                   });
}

// A U: the notch is x 1..2 from y 1 up to the open top.
const std::vector<Vector2> UPath{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

TEST(ShapesTest, ConcavePolygonLeavesTheNotchOutsideInEitherDirection) {
    std::vector<Vector2> reversed = UPath;
    std::reverse(reversed.begin(), reversed.end());
    for (const std::vector<Vector2>& path : {UPath, reversed}) {
        // (1.5, 3) lies between the two tips of the U. No edge runs there, so it is outside,
        // unlike (2.5, 3) in the next test, which is on the edge of a tip.
        ExpectContains(PolygonShape{{path}, {0, 0}}, Affine2{},
                       {
                           {{1.5f, 2}, false},
                           {{1.5f, 3}, false},
                           {{1.5f, 1.01f}, false},
                           {{1.5f, 0.5f}, true},
                           {{0.5f, 2.5f}, true},
                           {{2.5f, 2.5f}, true},
                           // Level with vertices, so the crossing count meets them head on.
                           {{2.5f, 1}, true},
                           {{0.5f, 1}, true},
                           {{-1, 1}, false},
                           {{4, 3}, false},
                           {{-1, 3}, false},
                           {{-1, 0}, false},
                           {{1.5f, 3.5f}, false},
                           {{3.01f, 2}, false},
                       });
    }
}

// The walls and floor of the notch count as inside like the outer edges. Points a thousandth
// beyond the outline do not, so a tolerance for edge hits must stay below that at this scale.
TEST(ShapesTest, PolygonOutlineIsInside) {
    ExpectContains(PolygonShape{{UPath}, {0, 0}}, Affine2{},
                   {
                       {{1, 2}, true},
                       {{2, 2}, true},
                       {{1.5f, 1}, true},
                       {{0, 1.5f}, true},
                       {{3, 3}, true},
                       {{0, 0}, true},
                       {{2.5f, 3}, true},
                       {{1.5f, 0}, true},
                       {{3, 0.5f}, true},
                       {{-0.001f, 1.5f}, false},
                       {{1.5f, -0.001f}, false},
                       {{3.001f, 3}, false},
                   });
}

TEST(ShapesTest, PolygonWithOffsetUnderARotatedParent) {
    // An L with the notch at local x 1..2, y 1..2, moved by the offset, scaled and turned.
    const PolygonShape l{{{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, {1, 0}};
    // The right-hand transform applies first: a vertex gains the offset, is doubled and moved by
    // 2, then turned and moved to (5, 5). A path vertex (x, y) thus lands at (5 - 2y, 9 + 2x), and
    // (2, 12) goes back to (1.5, 1.5), in the notch.
    const Affine2 world = Affine2::FromTRS({5, 5}, 90, {1, 1}) * Affine2::FromTRS({2, 0}, 0, {2, 2});
    ExpectContains(l, world,
                   {
                       {{2, 10}, true},
                       {{4, 10}, true},
                       {{4, 12}, true},
                       {{2, 12}, false},
                       {{4, 13}, true},
                       {{4, 13.1f}, false},
                       {{5, 11}, true},
                       {{5.1f, 11}, false},
                       // Where the shape would be without its offset.
                       {{4, 8.5f}, false},
                   });
    ExpectNear(WorldBounds(l, world), Rect{1, 9, 4, 4});
}

TEST(ShapesTest, MultiPathPolygonIsTheUnionOfItsPaths) {
    const std::vector<Vector2> left{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vector2> overlapping{{0.5f, 0}, {1.5f, 0}, {1.5f, 1}, {0.5f, 1}};
    const std::vector<Vector2> right{{3, 0}, {4, 0}, {4, 1}, {3, 1}};
    // (0.75, 0.5) lies in both left and overlapping. An even-odd count over the paths together
    // would cancel the two and call it outside; a union keeps it.
    ExpectContains(PolygonShape{{left, overlapping, right}, {0, 0}}, Affine2{},
                   {
                       {{0.25f, 0.5f}, true},
                       {{0.75f, 0.5f}, true},
                       {{1.25f, 0.5f}, true},
                       {{3.5f, 0.5f}, true},
                       {{2, 0.5f}, false},
                       {{4.5f, 0.5f}, false},
                   });
}

TEST(ShapesTest, SelfTouchingAndSelfOverlappingPaths) {
    // Two squares meeting at (1, 1), traced as one path.
    const std::vector<Vector2> touching{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}};
    ExpectContains(PolygonShape{{touching}, {0, 0}}, Affine2{},
                   {
                       {{0.5f, 0.5f}, true},
                       {{1.5f, 1.5f}, true},
                       {{1, 1}, true},
                       {{1.5f, 0.5f}, false},
                       {{0.5f, 1.5f}, false},
                   });
    // Going round twice winds twice; the area stays covered.
    const std::vector<Vector2> twice{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // An even-odd count would call (1, 1) outside, as the path surrounds it twice; a nonzero
    // winding number keeps it in.
    ExpectContains(PolygonShape{{twice}, {0, 0}}, Affine2{}, {{{1, 1}, true}, {{3, 1}, false}});
    // A bow tie: its lobes wind opposite ways and both count.
    const std::vector<Vector2> bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    // The lobes have winding numbers of opposite sign, so accepting only positive ones would lose
    // a lobe. The points below and above the crossing at (1, 1) are not enclosed.
    ExpectContains(PolygonShape{{bowTie}, {0, 0}}, Affine2{},
                   {
                       {{0.2f, 1}, true},
                       {{1.8f, 1}, true},
                       {{1, 0.2f}, false},
                       {{1, 1.8f}, false},
                   });
}

// A zero on either axis flattens the shape to a line or a point and leaves the transform without
// an inverse, so a world point cannot be taken back to local space. The answer is then false, even
// for points on the flattened shape.
TEST(ShapesTest, CollapsedScaleContainsNothing) {
    const PolygonShape u{{UPath}, {0, 0}};
    const CircleShape circle{1, {0, 0}};
    for (const Vector2 scale : {Vector2{0, 1}, Vector2{2, 0}, Vector2{0, 0}}) {
        const Affine2 world = Affine2::FromTRS({1, 1}, 30, scale);
        SCOPED_TRACE(testing::Message() << "scale " << scale.x << "," << scale.y);
        // (1, 1) is the image of the local origin and the last point that of local (0.5, 0.5). The
        // three shapes hold both at a normal scale.
        for (const Vector2 p : {Vector2{1, 1}, Vector2{1.5f, 1.2f}, world.TransformPoint({0.5f, 0.5f})}) {
            EXPECT_FALSE(ContainsPoint(OffsetBox, world, p));
            EXPECT_FALSE(ContainsPoint(circle, world, p));
            EXPECT_FALSE(ContainsPoint(u, world, p));
        }
    }
}

TEST(ShapesTest, CollapsedScaleGivesADegenerateBox) {
    const Affine2 flat = Affine2::FromTRS({10, 10}, 0, {0, 2});
    ExpectNear(WorldBounds(OffsetBox, flat), Rect{10, 8, 0, 4});
    ExpectNear(WorldBounds(PolygonShape{{UPath}, {0, 0}}, flat), Rect{10, 10, 0, 6});
    // The centre (1, 1) lands at (10, 12). The radius becomes zero although the larger axis scale
    // is 2, in keeping with a collapsed circle containing nothing.
    ExpectNear(WorldBounds(CircleShape{1, {1, 1}}, flat), Rect{10, 12, 0, 0});
}

TEST(ShapesTest, WorldBoundsOfARotatedBox) {
    ExpectNear(WorldBounds(OffsetBox, QuarterTurnAt10), Rect{9, 9, 2, 4});
    // Half extents 2 and 1 turned by 30 degrees.
    const float ex = 2 * std::cos(0.5236f) + std::sin(0.5236f);
    const float ey = 2 * std::sin(0.5236f) + std::cos(0.5236f);
    // 0.5236 is 30 degrees in radians. Both local half extents contribute to each world axis, so
    // ex is about 2.23 and ey about 1.87.
    ExpectNear(WorldBounds(BoxShape{{4, 2}, {0, 0}}, Affine2::FromTRS({10, 5}, 30, {1, 1})),
               Rect{10 - ex, 5 - ey, 2 * ex, 2 * ey});
}

TEST(ShapesTest, WorldBoundsOfPolygonsAndCircles) {
    const PolygonShape triangle{{{{0, 0}, {2, 0}, {0, 2}}}, {1, 1}};
    ExpectNear(WorldBounds(triangle, Affine2{}), Rect{1, 1, 2, 2});
    // Turned 45 degrees: the vertices land at (0,0)+(5,5), (sqrt2, sqrt2)+.., (-sqrt2, sqrt2)+..
    const float s = std::sqrt(2.0f);
    ExpectNear(WorldBounds(PolygonShape{{{{0, 0}, {2, 0}, {0, 2}}}, {0, 0}}, Affine2::FromTRS({5, 5}, 45, {1, 1})),
               Rect{5 - s, 5, 2 * s, s});
    // A second path widens the box.
    ExpectNear(WorldBounds(PolygonShape{{{{0, 0}, {1, 1}, {0, 1}}, {{5, -2}, {6, -2}, {6, -1}}}, {0, 0}}, Affine2{}),
               Rect{0, -2, 6, 3});
    // With no vertices the box is a point at the transformed offset: (1 + 2 * 2, 1 + 2 * 3) is (5,
    // 7).
    ExpectNear(WorldBounds(PolygonShape{{}, {2, 3}}, Affine2::FromTRS({1, 1}, 0, {2, 2})), Rect{5, 7, 0, 0});
    ExpectNear(WorldBounds(CircleShape{1, {2, 0}}, Affine2::FromTRS({0, 0}, 0, {3, 1})), Rect{3, -3, 6, 6});
}

TEST(ShapesTest, EmptyPolygonContainsNothing) {
    EXPECT_FALSE(ContainsPoint(PolygonShape{{}, {0, 0}}, Affine2{}, {0, 0}));
    // One path without vertices is a different input from no paths at all, and gets the same
    // answer.
    EXPECT_FALSE(ContainsPoint(PolygonShape{{{}}, {0, 0}}, Affine2{}, {0, 0}));
}

// The index relies on this: a shape never reaches outside its world box.
TEST(ShapesTest, EveryContainedPointLiesInTheWorldBounds) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> unit(-1, 1);
    const Shape shapes[] = {
        BoxShape{{3, 1}, {0.5f, -1}},
        CircleShape{1.5f, {1, 1}},
        PolygonShape{{UPath}, {-1, 0}},
    };
    int inside = 0;
    for (int placement = 0; placement < 20; ++placement) {
        // Scales between -2 and 2 include mirrored placements, and composing two turned, unevenly
        // scaled transforms adds shear.
        const Affine2 world =
            Affine2::FromTRS({unit(random) * 5, unit(random) * 5}, unit(random) * 180,
                             {unit(random) * 2, unit(random) * 2}) *
            Affine2::FromTRS({unit(random), unit(random)}, unit(random) * 180, {1 + unit(random) * 0.5f, 1});
        for (const Shape& shape : shapes) {
            const Rect bounds = WorldBounds(shape, world);
            // Containment and bounds can round differently in float, so the box grows by 0.0001 on
            // each side; the width grows by twice that because x has moved back once.
            const Rect slack{bounds.x - 1e-4f, bounds.y - 1e-4f, bounds.width + 2e-4f, bounds.height + 2e-4f};
            // Samples cover the box and a margin of half its size around it.
            for (int i = 0; i < 200; ++i) {
                // The offset reaches a full width or height either way from the centre, so about a
                // quarter of the samples fall in the box.
                const Vector2 p = bounds.Center() + Vector2{unit(random) * bounds.width, unit(random) * bounds.height};
                if (!ContainsPoint(shape, world, p)) continue;
                ++inside;
                EXPECT_TRUE(slack.Contains(p)) << "shape " << shape.index() << ", placement " << placement;
            }
        }
    }
    // Keeps the test from passing with little checked: more than 1200 of the 12000 samples must
    // have been inside.
    EXPECT_GT(inside, 20 * 3 * 200 / 10);
}

TEST(ShapesTest, ShapeVariantDispatchesToItsAlternative) {
    const Shape box = OffsetBox;
    const Shape circle = CircleShape{1, {2, 0}};
    EXPECT_TRUE(ContainsPoint(box, QuarterTurnAt10, {10, 12}));
    EXPECT_FALSE(ContainsPoint(box, QuarterTurnAt10, {12, 10}));
    // The circle's centre is (2, 0) and its radius 1, so (2.5, 0) is inside and the origin, 2
    // away, is not.
    EXPECT_TRUE(ContainsPoint(circle, Affine2{}, {2.5f, 0}));
    EXPECT_FALSE(ContainsPoint(circle, Affine2{}, {0, 0}));
    ExpectNear(WorldBounds(box, QuarterTurnAt10), Rect{9, 9, 2, 4});
    ExpectNear(WorldBounds(circle, Affine2{}), Rect{1, -1, 2, 2});
}

} // namespace
} // namespace hog
