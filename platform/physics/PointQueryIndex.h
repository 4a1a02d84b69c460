#pragma once

#include "platform/math/Vector.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace hog {

// Finds the collider boxes that contain a point. A point is in a box exactly when
// Rect::Contains says so; boxes of zero width or height still hold their edge, and a box
// with a negative or NaN size holds nothing.
//
// A sparse uniform grid rather than a bounding-volume tree: colliders in a scene are
// mostly of similar, small size and move often, and a grid makes a move a few bucket
// edits with no rebalancing, and a query one bucket. Boxes that would span many cells
// (backgrounds) or that are not finite go to a short list that every query scans.
class PointQueryIndex {
public:
    // cellSize is in world units, about the size of a typical collider.
    explicit PointQueryIndex(float cellSize);

    // Each throws std::invalid_argument when the id is already present (Insert) or
    // missing (Update, Remove).
    void Insert(uint32_t id, Rect box);
    void Update(uint32_t id, Rect box);
    void Remove(uint32_t id);

    // Replaces the contents of candidateIds with every id whose box contains the point,
    // each once, in no particular order.
    void Query(Vector2 point, std::vector<uint32_t>& candidateIds) const;

    size_t Size() const { return entries.size(); }
    // Grid buckets in use, a measure of memory; large boxes take none.
    size_t OccupiedCellCount() const { return cells.size(); }

private:
    enum class Placement { Nowhere, Grid, Large };

    struct CellRange {
        int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    };

    struct Entry {
        Rect Box;
        Placement Where = Placement::Nowhere;
        CellRange Cells;
    };

    // The box is kept beside the id so that a query touches no other table.
    struct Item {
        uint32_t Id = 0;
        Rect Box;
    };

    Entry Place(Rect box) const;
    void Link(uint32_t id, const Entry& entry);
    void Unlink(uint32_t id, const Entry& entry);
    std::optional<int32_t> CellOf(float coordinate) const;
    static uint64_t CellKey(int32_t x, int32_t y);
    static void ForEachCell(const CellRange& range, const std::function<void(uint64_t)>& visit);
    static void AppendContaining(const std::vector<Item>& items, Vector2 point, std::vector<uint32_t>& out);

    float cellSize;
    std::unordered_map<uint32_t, Entry> entries;
    std::unordered_map<uint64_t, std::vector<Item>> cells;
    std::vector<Item> large;
};

} // namespace hog
