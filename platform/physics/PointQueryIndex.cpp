/*
 * Finds the ids whose boxes contain a point, using a grid that stores only occupied cells. Place
 * decides whether a box goes into the cells it overlaps, into a list scanned on every query, or
 * nowhere because it can contain no point. The entry kept for each id records that decision, and
 * Unlink reads it to undo what Link did, so an entry may only change between the two.
 */
#include "platform/physics/PointQueryIndex.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace hog {

namespace {

// Beyond this a box is cheaper to test on every query than to copy into its cells.
constexpr int64_t MaxCellsPerBox = 64;

// Fills the gap with the last item instead of shifting the rest, so a bucket keeps no order. The
// id must be present.
void EraseItem(auto& items, uint32_t id) {
    const auto found = std::find_if(items.begin(), items.end(), [id](const auto& item) { return item.Id == id; });
    assert(found != items.end() && "an indexed id is missing from its bucket");
    *found = items.back();
    items.pop_back();
}

} // namespace

PointQueryIndex::PointQueryIndex(float cellSize_) : cellSize(cellSize_) {
    // Negated so that NaN is refused along with zero and negative sizes; CellOf divides by this
    // value.
    if (!(cellSize > 0) || !std::isfinite(cellSize))
        throw std::invalid_argument(
            fmt::format("PointQueryIndex: cell size must be positive and finite, got {}", cellSize));
}

void PointQueryIndex::Insert(uint32_t id, Rect box) {
    const Entry entry = Place(box);
    // A duplicate id leaves the existing entry as it was, and the throw comes before Link, so no
    // second copy reaches the buckets.
    if (!entries.emplace(id, entry).second)
        throw std::invalid_argument(fmt::format("PointQueryIndex::Insert: id {} is already in the index", id));
    Link(id, entry);
}

void PointQueryIndex::Update(uint32_t id, Rect box) {
    const auto found = entries.find(id);
    if (found == entries.end())
        throw std::invalid_argument(fmt::format("PointQueryIndex::Update: id {} is not in the index", id));
    // Unlink has to see the old entry, whose cells tell which buckets hold the id.
    Unlink(id, found->second);
    found->second = Place(box);
    Link(id, found->second);
}

void PointQueryIndex::Remove(uint32_t id) {
    const auto found = entries.find(id);
    if (found == entries.end())
        throw std::invalid_argument(fmt::format("PointQueryIndex::Remove: id {} is not in the index", id));
    Unlink(id, found->second);
    entries.erase(found);
}

// Gives each id at most once: a box is either in the large list or in the grid, and only one cell
// is read.
void PointQueryIndex::Query(Vector2 point, std::vector<uint32_t>& candidateIds) const {
    candidateIds.clear();
    AppendContaining(large, point, candidateIds);
    // A point outside the grid's coordinates lies outside every box kept in the grid.
    const std::optional<int32_t> cellX = CellOf(point.x);
    const std::optional<int32_t> cellY = CellOf(point.y);
    if (!cellX || !cellY) return;
    const auto cell = cells.find(CellKey(*cellX, *cellY));
    if (cell != cells.end()) AppendContaining(cell->second, point, candidateIds);
}

PointQueryIndex::Entry PointQueryIndex::Place(Rect box) const {
    // Written so that NaN and negative sizes fail, as they fail Rect::Contains.
    if (!(box.x <= box.xMax() && box.y <= box.yMax())) return {box, Placement::Nowhere, {}};
    const std::optional<int32_t> minX = CellOf(box.x), maxX = CellOf(box.xMax());
    const std::optional<int32_t> minY = CellOf(box.y), maxY = CellOf(box.yMax());
    // A box reaching past the cell coordinates, even to infinity, can still contain points, so it
    // goes to the scanned list.
    if (!minX || !maxX || !minY || !maxY) return {box, Placement::Large, {}};
    // With cells of size 2, a box from (-1, 0) to (3, 1) covers columns -1 to 1 and row 0, which
    // makes 3 cells.
    const int64_t cellCount = (int64_t(*maxX) - *minX + 1) * (int64_t(*maxY) - *minY + 1);
    if (cellCount > MaxCellsPerBox) return {box, Placement::Large, {}};
    return {box, Placement::Grid, {*minX, *minY, *maxX, *maxY}};
}

void PointQueryIndex::Link(uint32_t id, const Entry& entry) {
    switch (entry.Where) {
    case Placement::Nowhere: return;
    case Placement::Large: large.push_back({id, entry.Box}); return;
    case Placement::Grid:
        // The box is copied next to the id so that a query can test it without looking up the
        // entry.
        ForEachCell(entry.Cells, [&](uint64_t key) { cells[key].push_back({id, entry.Box}); });
        return;
    }
}

void PointQueryIndex::Unlink(uint32_t id, const Entry& entry) {
    switch (entry.Where) {
    case Placement::Nowhere: return;
    case Placement::Large: EraseItem(large, id); return;
    case Placement::Grid:
        ForEachCell(entry.Cells, [&](uint64_t key) {
            const auto cell = cells.find(key);
            assert(cell != cells.end() && "an indexed box is missing from its cell");
            EraseItem(cell->second, id);
            // Dropping emptied cells keeps the map from growing as boxes wander. The walk goes
            // over coordinates, not over the map, so erasing here does not disturb it.
            if (cell->second.empty()) cells.erase(cell);
        });
        return;
    }
}

void PointQueryIndex::ForEachCell(const CellRange& range, const std::function<void(uint64_t)>& visit) {
    for (int32_t y = range.MinY; y <= range.MaxY; ++y)
        for (int32_t x = range.MinX; x <= range.MaxX; ++x) visit(CellKey(x, y));
}

// The same rounding serves boxes and query points, so a point on a box edge finds the
// box's cell.
std::optional<int32_t> PointQueryIndex::CellOf(float coordinate) const {
    // Rounds down, not towards zero: with size 2, -1 falls in cell -1 and 1 in cell 0.
    const double cell = std::floor(double(coordinate) / cellSize);
    // Checked before the cast, which is undefined for a double outside the integer's range. NaN
    // fails both comparisons.
    if (!(cell >= std::numeric_limits<int32_t>::min() && cell <= std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(cell);
}

// Going through uint32_t stops a negative y from spreading its sign bits over the x half: (0, -1)
// gives 0x00000000FFFFFFFF.
uint64_t PointQueryIndex::CellKey(int32_t x, int32_t y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }

void PointQueryIndex::AppendContaining(const std::vector<Item>& items, Vector2 point, std::vector<uint32_t>& out) {
    for (const Item& item : items)
        if (item.Box.Contains(point)) out.push_back(item.Id);
}

} // namespace hog
