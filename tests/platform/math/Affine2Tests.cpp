/*
 * Checks 2D affine transforms against hand-computed points and against algebraic identities.
 * Transforms are built from a position, a rotation in degrees and a scale, then applied to points,
 * multiplied and inverted. Quarter turns and simple products are compared exactly, while general
 * angles go through a tolerant comparison. Transforms that can't be undone must report an empty
 * optional.
 */
#include "platform/math/Affine2.h"
#include "testing/ExpectNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hog {
namespace {

using test::ExpectNear;

constexpr float Tolerance = 1e-4f;

// Joins the imported overload for vectors in one overload set, so the same name compares whole
// transforms by their two axes and origin.
void ExpectNear(const Affine2& actual, const Affine2& expected) {
    ExpectNear(actual.AxisX, expected.AxisX);
    ExpectNear(actual.AxisY, expected.AxisY);
    ExpectNear(actual.Origin, expected.Origin);
}

struct TrsCase {
    Vector2 Position;
    float Rotation;
    Vector2 Scale;
    Vector2 Local;
    Vector2 World;
};

// Take position (3, 4), rotation 90 and scale (2, 1). The local point (1, 0) scales to (2, 0),
// turns counter-clockwise to (0, 2) and moves to (3, 6). Rotating before scaling would give (3, 5)
// instead, so the uneven scale is what reveals a wrong order.
TEST(Affine2Test, FromTRSScalesThenRotatesThenTranslates) {
    const TrsCase cases[] = {
        {{0, 0}, 0, {1, 1}, {3, -2}, {3, -2}},
        {{3, 4}, 0, {1, 1}, {1, 1}, {4, 5}},
        {{3, 4}, 90, {2, 1}, {1, 0}, {3, 6}},
        {{3, 4}, 90, {2, 1}, {0, 1}, {2, 4}},
        {{0, 0}, -90, {1, 1}, {1, 0}, {0, -1}},
        {{0, 0}, 450, {1, 1}, {1, 0}, {0, 1}},
        {{0, 0}, 180, {1, 3}, {1, 1}, {-1, -3}},
        {{0, 0}, 30, {1, 1}, {1, 0}, {std::sqrt(3.0f) / 2, 0.5f}},
        {{1, 1}, 45, {2, 2}, {1, 1}, {1, 1 + 2 * std::sqrt(2.0f)}},
        {{0, 0}, 0, {-1, 2}, {1, 1}, {-1, 2}},
    };
    for (const TrsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.Rotation << ", local " << c.Local.x << "," << c.Local.y);
        ExpectNear(Affine2::FromTRS(c.Position, c.Rotation, c.Scale).TransformPoint(c.Local), c.World);
    }
}

TEST(Affine2Test, QuarterTurnsAreExact) {
    for (const float degrees : {90.0f, -270.0f, 450.0f, 180.0f, -180.0f, 270.0f, 360.0f, -720.0f}) {
        SCOPED_TRACE(degrees);
        const Vector2 turned = Affine2::FromTRS({0, 0}, degrees, {1, 1}).TransformPoint({5, 7});
        // Maps turns of either sign to 0..3. The remainder of a negative number is negative in
        // C++, hence the added 4: -270 gives -3, then 1, the same as 90. The last remainder brings
        // -720 from 4 back to 0.
        const int quarter = (int(std::lround(degrees / 90)) % 4 + 4) % 4;
        const Vector2 expected[] = {{5, 7}, {-7, 5}, {-5, -7}, {7, -5}};
        // Compared without tolerance on purpose: the sine and cosine of a rounded multiple of pi
        // would leave small residues where zeros belong.
        EXPECT_EQ(turned, expected[quarter]);
    }
}

TEST(Affine2Test, ParentTimesChildAppliesTheChildFirst) {
    const Affine2 parent = Affine2::FromTRS({10, 0}, 0, {1, 1});
    const Affine2 child = Affine2::FromTRS({0, 0}, 90, {1, 1});
    // The child turns (1, 0) to (0, 1) and the parent then shifts it to (10, 1). In the other
    // order the shift comes first, to (11, 0), and the turn gives (0, 11).
    EXPECT_EQ((parent * child).TransformPoint({1, 0}), Vector2(10, 1));
    EXPECT_EQ((child * parent).TransformPoint({1, 0}), Vector2(0, 11));
}

struct Placement {
    Vector2 Position;
    float Rotation;
    Vector2 Scale;
    Affine2 Make() const { return Affine2::FromTRS(Position, Rotation, Scale); }
};

TEST(Affine2Test, CompositionAndInverseRoundTrip) {
    const std::pair<Placement, Placement> cases[] = {
        {{{0, 0}, 0, {1, 1}}, {{0, 0}, 0, {1, 1}}},
        {{{5, -3}, 0, {1, 1}}, {{2, 2}, 0, {1, 1}}},
        {{{1, 2}, 37, {1, 1}}, {{-4, 0.5f}, -120, {1, 1}}},
        {{{0, 0}, 0, {3, 0.5f}}, {{1, 1}, 0, {2, 2}}},
        // Rotated child under a non-uniformly scaled parent: the result is skewed.
        {{{10, 20}, 15, {2, -0.5f}}, {{-3, 4}, 60, {0.25f, 4}}},
        {{{-7, 0}, 200, {-1, -1}}, {{0, 9}, 90, {1.5f, 0.75f}}},
    };
    const Vector2 points[] = {{0, 0}, {1, 0}, {0, 1}, {-3.5f, 2.25f}, {12, -8}};
    for (const auto& [parentPlacement, childPlacement] : cases) {
        const Affine2 parent = parentPlacement.Make();
        const Affine2 child = childPlacement.Make();
        SCOPED_TRACE(testing::Message() << "parent rotation " << parentPlacement.Rotation << ", child rotation "
                                        << childPlacement.Rotation);
        const Affine2 composed = parent * child;
        const std::optional<Affine2> inverse = composed.Inverse();
        // An assertion rather than an expectation, because the optional is dereferenced right
        // below.
        ASSERT_TRUE(inverse.has_value());
        ExpectNear(*inverse * composed, Affine2{});
        ExpectNear(composed * *inverse, Affine2{});
        // Undoing a product means undoing the parent first, so the inverses multiply in reverse
        // order.
        ExpectNear(*inverse, *child.Inverse() * *parent.Inverse());
        for (const Vector2 p : points) {
            const Vector2 world = composed.TransformPoint(p);
            ExpectNear(world, parent.TransformPoint(child.TransformPoint(p)));
            // A vector is a direction and takes no translation, so it equals the transformed point
            // less the origin.
            ExpectNear(composed.TransformVector(p), world - composed.Origin);
            ASSERT_TRUE(composed.InverseTransformPoint(world).has_value());
            ExpectNear(*composed.InverseTransformPoint(world), p);
            ExpectNear(inverse->TransformPoint(world), p);
        }
    }
}

TEST(Affine2Test, CollapsedOrNonFiniteTransformsHaveNoInverse) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first four have a zero scale on some axis, once by way of a product, and so squash the
    // plane to a line or a point. The last has nonzero axes, but its determinant of 1e-60 is too
    // small for a float and becomes zero.
    const Affine2 cases[] = {
        Affine2::FromTRS({1, 2}, 30, {0, 1}),
        Affine2::FromTRS({1, 2}, 30, {1, 0}),
        Affine2::FromTRS({1, 2}, 0, {0, 0}),
        Affine2::FromTRS({0, 0}, 0, {1, 1}) * Affine2::FromTRS({0, 0}, 0, {0, 5}),
        Affine2::FromTRS({nan, 0}, 0, {1, 1}),
        Affine2::FromTRS({0, 0}, nan, {1, 1}),
        Affine2::FromTRS({0, 0}, 0, {1e-30f, 1e-30f}),
    };
    for (const Affine2& transform : cases) {
        EXPECT_FALSE(transform.IsInvertible());
        EXPECT_FALSE(transform.Inverse().has_value());
        EXPECT_FALSE(transform.InverseTransformPoint({1, 1}).has_value());
    }
    // Small alone doesn't mean collapsed: here the determinant is about 1e-6, which a float holds
    // easily.
    EXPECT_TRUE(Affine2::FromTRS({0, 0}, 0, {1e-3f, 1e-3f}).IsInvertible());
}

} // namespace
} // namespace hog
