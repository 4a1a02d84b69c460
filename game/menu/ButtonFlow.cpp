/*
 * Arranges a block's active children into one to three side-by-side columns and reports the space
 * they take. The rows are gathered in child order, and columns are added until the tallest one
 * fits the height limit or the maximum is reached. The chosen split is then measured for column
 * widths and applied by moving each row. The block itself is not resized here; the caller does
 * that with the returned size.
 */
#include "game/menu/ButtonFlow.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace hog {
namespace {

constexpr int MostColumns = 3;

// The height of the tallest column when the rows fill that many columns in order.
float TallestColumn(const std::vector<RectTransform*>& rows, int columns, float spacing) {
    // Rounds up so no row is left over: 7 rows in 3 columns give (7 + 2) / 3 = 3, so 3, 3 and 1.
    // Four rows in 3 columns give 2 each and fill only two columns.
    size_t perColumn = (rows.size() + columns - 1) / columns;
    float tallest = 0;
    for (size_t first = 0; first < rows.size(); first += perColumn) {
        // Starting one gap below zero cancels the gap added after the last row.
        float height = -spacing;
        for (size_t i = first; i < std::min(rows.size(), first + perColumn); ++i) height += rows[i]->Size().y + spacing;
        tallest = std::max(tallest, height);
    }
    return tallest;
}

} // namespace

Vector2 FlowButtons(RectTransform& block, float spacing, float maxHeight) {
    std::vector<RectTransform*> rows;
    for (auto& child : block.GetGameObject().Children())
        if (auto* rect = dynamic_cast<RectTransform*>(&child->GetTransform()); rect && child->ActiveSelf())
            rows.push_back(rect);
    // Without this exit, the width below would come out as -spacing.
    if (rows.empty()) return {block.Size().x, 0};
    int columns = 1;
    while (columns < MostColumns && TallestColumn(rows, columns, spacing) > maxHeight) ++columns;
    size_t perColumn = (rows.size() + columns - 1) / columns;

    std::vector<float> widths;
    for (size_t first = 0; first < rows.size(); first += perColumn) {
        float width = 0;
        for (size_t i = first; i < std::min(rows.size(), first + perColumn); ++i)
            width = std::max(width, rows[i]->Size().x);
        widths.push_back(width);
    }
    float total = -spacing;
    for (float width : widths) total += width + spacing;

    // Columns are placed from the block's centre line. Widths 100 and 60 with spacing 16 make a
    // total of 176, so left starts at -88 and the column centres land at -38 and 58.
    float left = -total / 2;
    for (size_t column = 0; column < widths.size(); ++column) {
        float top = 0;
        for (size_t i = column * perColumn; i < std::min(rows.size(), (column + 1) * perColumn); ++i) {
            RectTransform& row = *rows[i];
            // Read before the anchors change and set again afterwards, so the row keeps the size
            // it was measured with.
            Vector2 size = row.Size();
            row.SetAnchorMin({0.5f, 1});
            row.SetAnchorMax({0.5f, 1});
            row.SetPivot({0.5f, 1});
            row.SetSize(size);
            row.SetAnchoredPosition({left + widths[column] / 2, -top});
            top += size.y + spacing;
        }
        left += widths[column] + spacing;
    }
    return {total, TallestColumn(rows, columns, spacing)};
}

} // namespace hog
