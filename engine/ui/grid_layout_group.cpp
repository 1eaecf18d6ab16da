// Grid layout of equally sized cells.
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_reflect.h"

namespace hs {

namespace {
// Places children in equal cells, filling each row before the next. gridShape derives the columns
// and rows from the constraint, and both fitToContent and arrange rely on it, so the fitted size
// and the placement agree. Flexible reads the current width, which therefore has to be settled
// before either runs.
constexpr const char* kConstraintNames[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
}

void GridLayoutGroup::reflect(Reflector& r) {
    LayoutGroup::reflect(r);
    r.field("cellSize", cellSize);
    r.field("spacing", spacing);
    reflectEnumName(r, "constraint", constraint, kConstraintNames);
    r.field("constraintCount", constraintCount, {.min = 1});
    r.field("fitContent", fitContent);
}

void GridLayoutGroup::gridShape(int count, int& columns, int& rows) const {
    int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        columns = std::max(1, (count + fixed - 1) / fixed);
    } else {
        RectTransform* rt = self();
        float inner = rt ? rt->rect().w - padding.left - padding.right : cellSize.x;
        float step = cellSize.x + spacing.x;
        // One spacing is added because n columns have n - 1 gaps: an inner width of 320 with cells
        // of 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps float rounding from
        // losing a column that fits exactly.
        columns =
            step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f))) : 1;
    }
    rows = count > 0 ? (count + columns - 1) / columns : 0;
    if (constraint == Constraint::FixedRowCount) rows = std::min(rows, fixed);
}

void GridLayoutGroup::fitToContent() {
    RectTransform* rt = self();
    if (!fitContent || !rt) return;
    int columns, rows;
    int n = static_cast<int>(layoutChildren().size());
    gridShape(n, columns, rows);
    if (constraint == Constraint::FixedRowCount) {
        // With no children this is 0 and just the padding remains.
        int used = std::min(columns, n);
        rt->setWidth(padding.left + padding.right + used * cellSize.x + std::max(0, used - 1) * spacing.x);
    } else {
        rt->setHeight(padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y);
    }
}

void GridLayoutGroup::arrange() {
    RectTransform* rt = self();
    if (!rt) return;
    auto kids = layoutChildren();
    if (kids.empty()) return;
    int n = static_cast<int>(kids.size()), columns, rows;
    gridShape(n, columns, rows);
    // Two children in a four-column grid are aligned as a block two cells wide.
    int usedColumns = std::min(columns, n);
    float totalW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float totalH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    Rect r = rt->rect();
    float innerW = r.w - padding.left - padding.right, innerH = r.h - padding.top - padding.bottom;
    float x0 = padding.left + (innerW - totalW) * anchorFactorX(childAlignment);
    float y0 = padding.top + (innerH - totalH) * anchorFactorFromTop(childAlignment);
    for (int i = 0; i < n; ++i) {
        // With 3 columns, child 5 lands in column 2 of row 1, both counted from 0.
        int col = i % columns, row = i / columns;
        place(*kids[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x),
              y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

} // namespace hs
