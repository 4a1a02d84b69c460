/*
 * Asks which object lies under a point, with real scenes, objects and colliders from the engine
 * fixture. A test places objects, gives them colliders and queries points, getting back the
 * topmost object or null. Drawing order decides between overlapping colliders: first the sorting
 * order, then depth, then place in the hierarchy. Most changes are queried without stepping a
 * frame in between, so the queries have to see the current state of the objects.
 */
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace hog {
namespace {

class PointQuery : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &engine->NewScene("Level");
        engine->ActivateScene(*scene);
    }

    // An object at the position, drawn with the sorting order when one is given.
    GameObject& Place(const char* name, Vector3 position, std::optional<int> sortingOrder = std::nullopt,
                      GameObject* parent = nullptr) {
        GameObject& object = scene->CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        // Without a sorting order the object gets no renderer at all, which is not the same as a
        // renderer with order 0.
        if (sortingOrder) object.AddComponent<SpriteRenderer>().SetSortingOrder(*sortingOrder);
        return object;
    }
    BoxCollider2D& Box(GameObject& object, Vector2 size = {1, 1}) {
        auto& box = object.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        return box;
    }
    // The query is static and takes no scene, so what it finds depends on the scene activated in
    // SetUp.
    static GameObject* Hit(Vector2 point) {
        Collider2D* hit = Physics2D::OverlapPoint(point);
        return hit ? &hit->GetGameObject() : nullptr;
    }

    // Null until SetUp has run; Place dereferences it unchecked.
    Scene* scene = nullptr;
};

// A cup 3 wide and 3 high whose notch, x 1..2 above y 1, is open at the top.
std::vector<Vector2> Cup() { return {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}; }

TEST_F(PointQuery, TapInAConcaveNotchPassesThroughToWhatLiesBelow) {
    GameObject& cup = Place("Cup", {0, 0, 0}, 5);
    cup.AddComponent<PolygonCollider2D>().SetPaths({Cup()});
    EXPECT_EQ(Hit({0.5f, 2.5f}), &cup) << "left wall";
    EXPECT_EQ(Hit({1.5f, 0.5f}), &cup) << "base";
    // The notch lies inside the cup's bounding box, so a test against bounds alone would wrongly
    // report the cup here.
    EXPECT_EQ(Hit({1.5f, 2}), nullptr) << "notch over nothing";
    EXPECT_EQ(Hit({3.5f, 1}), nullptr) << "beside the cup";

    // A unit square centred on (1.5, 2), covering x 1 to 2 and y 1.5 to 2.5. It has the lower
    // sorting order, so it is found only where the cup itself has a gap. The point at y 1.5 sits
    // on its edge, which counts as inside.
    GameObject& below = Place("Below", {1.5f, 2, 0}, 1);
    Box(below);
    EXPECT_EQ(Hit({1.5f, 2}), &below) << "notch over a lower collider";
    EXPECT_EQ(Hit({1.5f, 1.6f}), &below);
    EXPECT_EQ(Hit({1.1f, 1.5f}), &below);
    EXPECT_EQ(Hit({0.9f, 1.5f}), &cup) << "where both overlap the cup is on top";
}

TEST_F(PointQuery, PolygonWithSeveralPathsHoldsEachOfThem) {
    GameObject& pair = Place("Pair", {10, 0, 0});
    // The paths are relative to the object at x 10. The point (12, 0.2) falls in the gap between
    // the triangles, and (10.8, 0.8) is past the slope because 0.8 + 0.8 exceeds 1.
    pair.AddComponent<PolygonCollider2D>().SetPaths({{{0, 0}, {1, 0}, {0, 1}}, {{4, 0}, {5, 0}, {5, 1}}});
    EXPECT_EQ(Hit({10.2f, 0.2f}), &pair);
    EXPECT_EQ(Hit({14.8f, 0.2f}), &pair);
    EXPECT_EQ(Hit({12, 0.2f}), nullptr);
    EXPECT_EQ(Hit({10.8f, 0.8f}), nullptr) << "outside the first triangle's slope";
}

// One pair of overlapping objects. An empty order means that the object has no renderer.
struct OverlapCase {
    const char* Name;
    std::optional<int> FirstOrder;
    float FirstZ;
    std::optional<int> SecondOrder;
    float SecondZ;
    bool FirstOnTop;
};

class PointQueryOverlap : public PointQuery, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(PointQueryOverlap, PicksTheColliderDrawnOnTop) {
    const OverlapCase& c = GetParam();
    // Created first, so it comes earlier in the hierarchy, which the case with equal order and
    // depth relies on. Its box reaches from -1 to 1 on both axes, while the circle reaches from x
    // -0.5 to 1.5, so (0.2, 0) lies in both.
    GameObject& first = Place("First", {0, 0, c.FirstZ}, c.FirstOrder);
    Box(first, {2, 2});
    GameObject& second = Place("Second", {0.5f, 0, c.SecondZ}, c.SecondOrder);
    second.AddComponent<CircleCollider2D>().SetRadius(1);
    EXPECT_EQ(Hit({0.2f, 0}), c.FirstOnTop ? &first : &second);
    EXPECT_EQ(Hit({-0.9f, 0.9f}), &first) << "only the first covers its corner";
}

// The rows go down the tie-breaks in turn. A higher order wins even at a worse depth; with equal
// orders z -1 beats z 0; with equal depth too, the later object wins. An object without a renderer
// loses even to order -100. The names become part of the test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointQueryOverlap,
    ::testing::Values(OverlapCase{"HigherSortingOrderWinsOverZAndOrder", 5, 1, 1, -1, true},
                      OverlapCase{"LowerSortingOrderLosesToLaterObject", -1, -5, 0, 0, false},
                      OverlapCase{"SameOrderSmallerZWins", 2, -1, 2, 0, true},
                      OverlapCase{"SameOrderAndZLaterInHierarchyWins", 2, 0, 2, 0, false},
                      OverlapCase{"WithoutRendererCountsLowest", std::nullopt, -3, -100, 4, false},
                      OverlapCase{"NeitherDrawnSmallerZWins", std::nullopt, -1, std::nullopt, 0, true}),
    [](const ::testing::TestParamInfo<OverlapCase>& param) { return std::string(param.param.Name); });

TEST_F(PointQuery, ColliderWithoutRendererSortsAsItsNearestDrawnParent) {
    GameObject& figure = Place("Figure", {0, 0, 0}, 3);
    // Head has no renderer either, so the search for a sorting order has to climb two levels to
    // reach Figure.
    GameObject& hat = Place("Hat", {0, 0, 0}, std::nullopt, &Place("Head", {0, 0, 0}, std::nullopt, &figure));
    Box(hat);
    GameObject& curtain = Place("Curtain", {0, 0, 0}, 2);
    Box(curtain, {4, 4});
    EXPECT_EQ(Hit({0, 0}), &hat) << "the hat sorts at 3, over the later curtain at 2";
    // Changes only the ancestor's renderer; the hat must follow it at once, dropping to 1 and
    // below the curtain at 2.
    figure.GetComponent<SpriteRenderer>()->SetSortingOrder(1);
    EXPECT_EQ(Hit({0, 0}), &curtain);
    // A child of the same order is drawn over its parent.
    curtain.SetActive(false);
    // The figure's box reaches 2 units each way and the hat's only half a unit, so both cover the
    // origin but (1, 1) belongs to the figure alone.
    Box(figure, {4, 4});
    EXPECT_EQ(Hit({0, 0}), &hat);
    EXPECT_EQ(Hit({1, 1}), &figure);
}

TEST_F(PointQuery, InactiveAndDisabledCollidersTakeNoPart) {
    GameObject& floor = Place("Floor", {0, 0, 0}, 0);
    Box(floor, {10, 10});
    // Has no collider of its own; it is there to switch the candle off through its parent.
    GameObject& group = Place("Group", {0, 0, 0});
    GameObject& candle = Place("Candle", {0, 0, 0}, 1, &group);
    BoxCollider2D& collider = Box(candle);
    ASSERT_EQ(Hit({0, 0}), &candle);

    collider.SetEnabled(false);
    EXPECT_EQ(Hit({0, 0}), &floor) << "disabled collider";
    // Each switch is turned back on before the next is tried, so every check has a single cause.
    // The last lookup of the candle shows that nothing stayed off.
    collider.SetEnabled(true);
    candle.SetActive(false);
    EXPECT_EQ(Hit({0, 0}), &floor) << "inactive object";
    candle.SetActive(true);
    group.SetActive(false);
    EXPECT_EQ(Hit({0, 0}), &floor) << "inactive parent";
    group.SetActive(true);
    EXPECT_EQ(Hit({0, 0}), &candle);

    // Neither the candle nor its collider reference is used after this.
    engine->DestroyImmediate(candle);
    EXPECT_EQ(Hit({0, 0}), &floor) << "destroyed";
    floor.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Hit({0, 0}), nullptr);
}

TEST_F(PointQuery, MovedObjectsAreFoundAtTheirNewPlaceInTheSameFrame) {
    GameObject& parent = Place("Shelf", {0, 0, 0});
    GameObject& vase = Place("Vase", {0, 0, 0}, 0, &parent);
    BoxCollider2D& box = Box(vase);
    ASSERT_EQ(Hit({0, 0}), &vase);

    vase.GetTransform().SetPosition({20, 0, 0});
    EXPECT_EQ(Hit({0, 0}), nullptr);
    EXPECT_EQ(Hit({20, 0}), &vase);

    // The vase keeps its local position of (20, 0), so moving the shelf up by 30 puts it at (20,
    // 30).
    parent.GetTransform().SetPosition({0, 30, 0});
    EXPECT_EQ(Hit({20, 0}), nullptr);
    EXPECT_EQ(Hit({20, 30}), &vase) << "moved with its parent";

    // The scale stretches the child's offset as well as its box: the centre goes from x 20 to 80
    // and the width from 1 to 4, covering 78 to 82.
    parent.GetTransform().SetLocalScale({4, 1, 1});
    EXPECT_EQ(Hit({81.5f, 30}), &vase) << "scaled with its parent";

    // Ten units high around y 30 reaches from 25 to 35. The offset of 20 set next moves that to 45
    // to 55, which drops y 34 and takes in y 54.
    box.SetSize({1, 10});
    EXPECT_EQ(Hit({81.5f, 34}), &vase) << "resized";
    box.SetOffset({0, 20});
    EXPECT_EQ(Hit({81.5f, 34}), nullptr) << "offset away";
    EXPECT_EQ(Hit({81.5f, 54}), &vase);

    Step();
    EXPECT_EQ(Hit({81.5f, 54}), &vase) << "and still there a frame later";
}

TEST_F(PointQuery, CollidersAddedLaterAreFound) {
    Box(Place("Early", {0, 0, 0}));
    // Querying before the second object exists shows that an earlier query doesn't fix the set of
    // colliders.
    ASSERT_NE(Hit({0, 0}), nullptr);
    GameObject& late = Place("Late", {100, -100, 0});
    late.AddComponent<CircleCollider2D>().SetRadius(2);
    EXPECT_EQ(Hit({101.5f, -100}), &late);
}

TEST_F(PointQuery, RotatedPolygonBoundsAreItsWorldBox) {
    GameObject& board = Place("Board", {10, 5, 2});
    board.GetTransform().SetLocalRotation(45);
    auto& polygon = board.AddComponent<PolygonCollider2D>();
    polygon.SetPaths({{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}});
    polygon.SetOffset({1, 0});
    // The offset square's corners (0, -1), (2, -1), (2, 1), (0, 1) turned by 45 degrees
    // reach from -sqrt(1/2) to 3 sqrt(1/2) on both axes.
    const float r = std::sqrt(0.5f);
    // The middle of that range is sqrt(1/2) from the object's position and its length is 4
    // sqrt(1/2), which gives the centre and size checked here.
    Bounds bounds = polygon.Bounds();
    EXPECT_NEAR(bounds.center.x, 10 + r, 1e-4f);
    EXPECT_NEAR(bounds.center.y, 5 + r, 1e-4f);
    EXPECT_EQ(bounds.center.z, 2);
    EXPECT_NEAR(bounds.size.x, 4 * r, 1e-4f);
    EXPECT_NEAR(bounds.size.y, 4 * r, 1e-4f);
    EXPECT_EQ(bounds.size.z, 0);
    EXPECT_EQ(Hit({10 + r, 5 + r}), &board);
    // Turned back by 45 degrees this point is about (-0.85, 0), left of the square's side at x 0,
    // though -0.6 is still within the box's limit of about -0.71.
    EXPECT_EQ(Hit({10 - 0.6f, 5 - 0.6f}), nullptr) << "inside the box, outside the turned square";
}

} // namespace
} // namespace hog
