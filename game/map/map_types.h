// Small value types of the map grid: an integer vector, a row-major 2D array and the floor rule that
// turns world coordinates into cells.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace hs::game {

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

// Floor to a 32-bit integer towards minus infinity. What does not fit (infinities, NaN, huge values)
// gives the smallest integer, so such a position always lands outside the map.
inline int32_t FloorToInt(float v) {
    double f = std::floor(static_cast<double>(v));
    if (!(f >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
          f <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

// rows x columns, indexed [row, column]; empty until sized.
template <class T> class Grid2D {
  public:
    Grid2D() = default;
    Grid2D(int rows, int columns, T fill = T{})
        : rows_(rows), columns_(columns),
          cells_(static_cast<size_t>(rows) * static_cast<size_t>(columns), fill) {}

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool empty() const { return cells_.empty(); }
    bool contains(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }

    T& operator()(int row, int column) { return cells_[index(row, column)]; }
    const T& operator()(int row, int column) const { return cells_[index(row, column)]; }

  private:
    size_t index(int row, int column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }
    int rows_ = 0;
    int columns_ = 0;
    std::vector<T> cells_;
};

} // namespace hs::game
