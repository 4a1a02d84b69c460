/*
 * Tests a spatial index that returns the ids of the boxes containing a point. The main test drives
 * the index and a plain map through the same random changes and compares their answers point by
 * point. The others pin down the edges: huge, flat, inverted and NaN boxes, replaced output, and
 * rejected ids and cell sizes. Occupied cells are counted as well, since wrong bookkeeping there
 * need not show up in query results.
 */
#include "platform/physics/PointQueryIndex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <stdexcept>

namespace hog {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The order of the ids isn't part of what is tested, so callers compare the result as a set.
std::vector<uint32_t> QueryAt(const PointQueryIndex& index, Vector2 point) {
    std::vector<uint32_t> ids;
    index.Query(point, ids);
    return ids;
}

// The index against the same boxes kept in a plain map and scanned.
class Mirror {
public:
    explicit Mirror(float cellSize) : index(cellSize) {}

    void Insert(uint32_t id, Rect box) {
        // The index is changed first: if it throws, the map stays as it was and the two still
        // agree. Update and Remove keep the same order.
        index.Insert(id, box);
        boxes[id] = box;
    }
    void Update(uint32_t id, Rect box) {
        index.Update(id, box);
        boxes[id] = box;
    }
    void Remove(uint32_t id) {
        index.Remove(id);
        boxes.erase(id);
    }

    const std::map<uint32_t, Rect>& Boxes() const { return boxes; }

    // Returns how many queries found at least one box.
    int ExpectMatchesBruteForce(const std::vector<Vector2>& points) const {
        int hits = 0;
        // Reused for all points without clearing, which relies on Query replacing the old
        // contents.
        std::vector<uint32_t> found;
        for (const Vector2 p : points) {
            index.Query(p, found);
            // The map yields its ids in ascending order, so sorting the index's answer makes the
            // two lists comparable.
            std::sort(found.begin(), found.end());
            std::vector<uint32_t> expected;
            for (const auto& [id, box] : boxes)
                if (box.Contains(p)) expected.push_back(id);
            EXPECT_EQ(found, expected) << "at " << p.x << "," << p.y;
            // Counted so that a test can demand a minimum of real hits; otherwise points that miss
            // everything would make the comparison pass without proving much.
            hits += expected.empty() ? 0 : 1;
        }
        return hits;
    }

    // Public for its size and cell counts. Changing it directly instead of through the methods
    // above would put it out of step with the map.
    PointQueryIndex index;

private:
    std::map<uint32_t, Rect> boxes;
};

// A source of repeatable test data. Every draw advances the one generator, so adding, dropping or
// reordering draws changes all the boxes and points that come after.
class RandomBoxes {
public:
    explicit RandomBoxes(uint32_t seed) : random(seed) {}

    // Mostly small boxes in a 100 x 100 world, with some flat, point-sized, inverted and huge ones.
    Rect Next() {
        // Drawn before the kind is chosen, so the huge kind uses up these two values without
        // needing them.
        const float x = Uniform(-5, 100), y = Uniform(-5, 100);
        // Four of the twenty equally likely values give an odd shape, and the other sixteen, or 80
        // percent, an ordinary box.
        switch (std::uniform_int_distribution<int>(0, 19)(random)) {
        case 0: return {x, y, 0, Uniform(0, 8)};
        case 1: return {x, y, 0, 0};
        case 2: return {x, y, -Uniform(0.1f, 5), Uniform(0, 5)};
        case 3: return {Uniform(-50, 0), Uniform(-50, 0), Uniform(100, 200), Uniform(100, 200)};
        default: return {x, y, Uniform(0, 10), Uniform(0, 10)};
        }
    }

    // Random points, and corners and edge midpoints of the given boxes to hit exact edges.
    std::vector<Vector2> Points(const std::map<uint32_t, Rect>& boxes, int randomCount) {
        std::vector<Vector2> points;
        for (int i = 0; i < randomCount; ++i) points.push_back({Uniform(-10, 110), Uniform(-10, 110)});
        for (const auto& [id, box] : boxes) {
            points.push_back({box.x, box.y});
            points.push_back({box.xMax(), box.yMax()});
            points.push_back({box.x, box.Center().y});
            points.push_back({box.Center().x, box.yMax()});
        }
        return points;
    }

    float Uniform(float min, float max) { return std::uniform_real_distribution<float>(min, max)(random); }
    // The count must be at least 1, because 0 - 1 wraps round to the largest unsigned value.
    uint32_t Pick(uint32_t count) { return std::uniform_int_distribution<uint32_t>(0, count - 1)(random); }

private:
    std::mt19937 random;
};

TEST(PointQueryIndexTest, MatchesBruteForceThroughInsertsUpdatesAndRemovals) {
    RandomBoxes random(20240611);
    // Ordinary boxes are up to 10 wide, so with cells of 4 many of them spread over several cells.
    Mirror mirror(4);
    for (uint32_t id = 0; id < 300; ++id) mirror.Insert(id, random.Next());
    EXPECT_GT(mirror.ExpectMatchesBruteForce(random.Points(mirror.Boxes(), 400)), 200);

    for (int i = 0; i < 200; ++i) {
        // Ids 0 to 299 are all still present at this stage, so the lookup below can't throw.
        const uint32_t id = random.Pick(300);
        const Rect box = mirror.Boxes().at(id);
        // Half the moves are small nudges that usually stay in the same cells.
        if (i % 2 == 0)
            mirror.Update(id, {box.x + random.Uniform(-1, 1), box.y + random.Uniform(-1, 1), box.width, box.height});
        else
            mirror.Update(id, random.Next());
    }
    EXPECT_GT(mirror.ExpectMatchesBruteForce(random.Points(mirror.Boxes(), 400)), 200);

    // Removes 150 of the 300, and the next line adds 50 under unused ids, which leaves the 200
    // expected below.
    for (uint32_t id = 0; id < 300; id += 2) mirror.Remove(id);
    for (uint32_t id = 1000; id < 1050; ++id) mirror.Insert(id, random.Next());
    EXPECT_EQ(mirror.index.Size(), 200u);
    EXPECT_GT(mirror.ExpectMatchesBruteForce(random.Points(mirror.Boxes(), 400)), 100);

    // The ids are copied out first, because Remove erases from the very map that would otherwise
    // be walked.
    const std::vector<uint32_t> remaining = [&] {
        std::vector<uint32_t> ids;
        for (const auto& [id, box] : mirror.Boxes()) ids.push_back(id);
        return ids;
    }();
    for (const uint32_t id : remaining) mirror.Remove(id);
    EXPECT_EQ(mirror.index.Size(), 0u);
    // Cells must be given up when their last box leaves; queries alone would not reveal empty ones
    // left behind.
    EXPECT_EQ(mirror.index.OccupiedCellCount(), 0u);
    EXPECT_EQ(mirror.ExpectMatchesBruteForce(random.Points(mirror.Boxes(), 50)), 0);
}

TEST(PointQueryIndexTest, HugeBoxesTakeNoCellsAndAreFoundEverywhere) {
    PointQueryIndex index(1);
    index.Insert(1, {-1e6f, -1e6f, 2e6f, 2e6f});
    index.Insert(2, {0, 0, Infinity, Infinity});
    index.Insert(3, {-1e30f, -5, 2e30f, 10});
    index.Insert(4, {0.5f, 0.5f, 0.25f, 0.25f});
    // Only box 4 is held in a cell: it spans 0.5 to 0.75 and fits in one cell of size 1. The other
    // three are kept outside the grid.
    EXPECT_EQ(index.OccupiedCellCount(), 1u);

    // Two hundred cells square, still far from the world's size.
    index.Insert(5, {-100, -100, 200, 200});
    EXPECT_EQ(index.OccupiedCellCount(), 1u);
    EXPECT_THAT(QueryAt(index, {-99, 99}), UnorderedElementsAre(1, 5));
    index.Remove(5);

    EXPECT_THAT(QueryAt(index, {0.6f, 0.6f}), UnorderedElementsAre(1, 2, 3, 4));
    // Box 2 starts at 0 and box 3 ends at y 5, which leaves box 1 alone here.
    EXPECT_THAT(QueryAt(index, {-9e5f, 9e5f}), UnorderedElementsAre(1));
    EXPECT_THAT(QueryAt(index, {1e30f, 1e30f}), UnorderedElementsAre(2));
    // Box 2 reaches to infinity and its far edge belongs to it, so even an infinite point is
    // inside.
    EXPECT_THAT(QueryAt(index, {Infinity, Infinity}), UnorderedElementsAre(2));
    EXPECT_THAT(QueryAt(index, {-2e6f, 0}), UnorderedElementsAre(3));
    EXPECT_THAT(QueryAt(index, {-2e6f, 6}), IsEmpty());
    EXPECT_THAT(QueryAt(index, {-1e6f, 1e6f}), UnorderedElementsAre(1));

    // Moves a huge box into the grid. It spans 10 to 11, and since edges count it touches cells 10
    // and 11 on both axes: four cells, plus the one of box 4. The way back must release those
    // four.
    index.Update(1, {10, 10, 1, 1});
    EXPECT_EQ(index.OccupiedCellCount(), 5u);
    EXPECT_THAT(QueryAt(index, {-9e5f, 9e5f}), IsEmpty());
    EXPECT_THAT(QueryAt(index, {10.5f, 11}), UnorderedElementsAre(1, 2));
    index.Update(1, {-1e6f, -1e6f, 2e6f, 2e6f});
    EXPECT_EQ(index.OccupiedCellCount(), 1u);
    index.Remove(2);
    EXPECT_THAT(QueryAt(index, {1e30f, 1e30f}), IsEmpty());
}

TEST(PointQueryIndexTest, DegenerateBoxes) {
    PointQueryIndex index(4);
    index.Insert(1, {5, 5, 0, 3});
    index.Insert(2, {2, 2, 0, 0});
    index.Insert(3, {5, 5, -1, 1});
    // NaN boxes are accepted and must be removable, but no point is ever inside them.
    index.Insert(4, {NaN, 0, 1, 1});
    index.Insert(5, {0, 0, NaN, 1});
    // Edges on cell borders: the corners belong to the box in every neighbouring cell.
    index.Insert(6, {4, 0, 4, 4});

    EXPECT_THAT(QueryAt(index, {5, 6}), UnorderedElementsAre(1));
    EXPECT_THAT(QueryAt(index, {5, 8}), UnorderedElementsAre(1));
    EXPECT_THAT(QueryAt(index, {5.001f, 6}), IsEmpty());
    EXPECT_THAT(QueryAt(index, {2, 2}), UnorderedElementsAre(2));
    EXPECT_THAT(QueryAt(index, {4.5f, 5.5f}), IsEmpty());
    EXPECT_THAT(QueryAt(index, {0.5f, 0.5f}), IsEmpty());
    EXPECT_THAT(QueryAt(index, {4, 0}), UnorderedElementsAre(6));
    EXPECT_THAT(QueryAt(index, {4, 4}), UnorderedElementsAre(6));
    // The far corner of box 6 lies on a cell border, so the lookup starts in the cell beyond it.
    // The box must be registered there too, or this corner would be missed.
    EXPECT_THAT(QueryAt(index, {8, 4}), UnorderedElementsAre(6));
    EXPECT_THAT(QueryAt(index, {8.001f, 4}), IsEmpty());
    EXPECT_THAT(QueryAt(index, {NaN, 1}), IsEmpty());

    // Includes the boxes that no query found. Remove throws for an unknown id, so this also shows
    // that they were recorded.
    for (uint32_t id = 1; id <= 6; ++id) index.Remove(id);
    EXPECT_EQ(index.OccupiedCellCount(), 0u);
}

TEST(PointQueryIndexTest, QueryReplacesTheOutput) {
    PointQueryIndex index(2);
    index.Insert(7, {0, 0, 1, 1});
    // Filled beforehand to show that old ids are dropped, both when the query finds something and
    // when it finds nothing.
    std::vector<uint32_t> ids{99, 98};
    index.Query({0.5f, 0.5f}, ids);
    EXPECT_THAT(ids, UnorderedElementsAre(7));
    index.Query({5, 5}, ids);
    EXPECT_THAT(ids, IsEmpty());
}

TEST(PointQueryIndexTest, RejectsUnknownAndDuplicateIds) {
    PointQueryIndex index(2);
    index.Insert(7, {0, 0, 1, 1});
    // Checks the whole message, as callers see it. An exception of another type passes through and
    // fails the test.
    const auto expectError = [](const auto& call, const std::string& message) {
        try {
            call();
            ADD_FAILURE() << "no exception for: " << message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), message);
        }
    };
    expectError([&] { index.Insert(7, {5, 5, 1, 1}); }, "PointQueryIndex::Insert: id 7 is already in the index");
    expectError([&] { index.Update(8, {5, 5, 1, 1}); }, "PointQueryIndex::Update: id 8 is not in the index");
    expectError([&] { index.Remove(8); }, "PointQueryIndex::Remove: id 8 is not in the index");
    // The failed calls changed nothing.
    EXPECT_THAT(QueryAt(index, {0.5f, 0.5f}), UnorderedElementsAre(7));
    // Neither the duplicate insert of 7 nor the update of the unknown 8 may have left a box at
    // this place.
    EXPECT_THAT(QueryAt(index, {5.5f, 5.5f}), IsEmpty());
    index.Remove(7);
    expectError([&] { index.Remove(7); }, "PointQueryIndex::Remove: id 7 is not in the index");
}

TEST(PointQueryIndexTest, RejectsCellSizesThatAreNotPositiveAndFinite) {
    // NaN needs its own case because comparisons with it are false, so a plain test for size <= 0
    // would let it through.
    for (const float size : {0.0f, -1.0f, NaN, Infinity}) {
        SCOPED_TRACE(size);
        // The braces matter: with parentheses this statement would declare a variable called size
        // instead of constructing an index from it.
        EXPECT_THROW(PointQueryIndex{size}, std::invalid_argument);
    }
    try {
        PointQueryIndex index(-2);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "PointQueryIndex: cell size must be positive and finite, got -2");
    }
}

} // namespace
} // namespace hog
