// Lays the children out in cells of one size, row by row from the top-left.
#pragma once

#include "engine/ui/layout_group.h"

namespace hs {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    const char* typeName() const override { return "GridLayoutGroup"; }
    void reflect(Reflector& r) override;

    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    // Flexible fits as many columns as the width allows.
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // Grows the height to the rows (the width for FixedRowCount).
    bool fitContent = false;

    // Columns and rows for this many children at the current width.
    void gridShape(int count, int& columns, int& rows) const;

    void fitToContent() override;
    void arrange() override;
};

} // namespace hs
