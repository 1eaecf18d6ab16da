// Tile layer storage: a dense box of tile names that grows on demand.
#include "game/map/tilemap.h"

#include <algorithm>

namespace hs::game {

namespace {
// Stores the layer as one row-major vector of names covering bounds_, where an empty name marks an
// empty cell. SetTile grows the box when needed and CompressBounds trims it. Since index()
// computes from bounds_, the box and the vector must always be replaced together. This shared
// empty string lets GetTileName return a reference for cells outside the box.
const std::string kNoTile;
}

const std::string& Tilemap::GetTileName(int x, int y) const {
    return bounds_.contains(x, y) ? names_[index(x, y)] : kNoTile;
}

void Tilemap::SetTile(int x, int y, const std::string& name) {
    // Clearing a cell outside the box changes nothing, so it neither grows the box nor bumps the
    // version.
    if (name.empty() && !bounds_.contains(x, y)) return;
    // Must precede the reference below, because growing replaces the vector.
    grow(x, y);
    std::string& cell = names_[index(x, y)];
    // Needs the old content, so it runs before the assignment: filling an empty cell adds 1,
    // renaming adds 0, clearing subtracts 1.
    count_ += static_cast<int>(!name.empty()) - static_cast<int>(!cell.empty());
    cell = name;
    ++version_;
}

void Tilemap::ClearAllTiles() {
    bounds_ = {};
    names_.clear();
    count_ = 0;
    ++version_;
}

void Tilemap::grow(int x, int y) {
    if (bounds_.contains(x, y)) return;
    Bounds next;
    // An empty box sits at (0, 0); merging with it would stretch a first tile at (5, 7) back to
    // the origin.
    if (bounds_.sizeX == 0 || bounds_.sizeY == 0) {
        next = {x, y, 1, 1};
    } else {
        // The maxima are exclusive: x from 0 to 3 joined with cell -2 gives x0 = -2, x1 = 3 and a
        // width of 5.
        int x0 = std::min(bounds_.xMin, x), y0 = std::min(bounds_.yMin, y);
        int x1 = std::max(bounds_.xMax(), x + 1), y1 = std::max(bounds_.yMax(), y + 1);
        next = {x0, y0, x1 - x0, y1 - y0};
    }
    std::vector<std::string> cells(static_cast<size_t>(next.sizeX) * static_cast<size_t>(next.sizeY));
    // index() still uses the old box here, so bounds_ may change only after this loop.
    for (int cy = bounds_.yMin; cy < bounds_.yMax(); ++cy)
        for (int cx = bounds_.xMin; cx < bounds_.xMax(); ++cx)
            cells[static_cast<size_t>(cy - next.yMin) * static_cast<size_t>(next.sizeX) +
                  static_cast<size_t>(cx - next.xMin)] = std::move(names_[index(cx, cy)]);
    bounds_ = next;
    names_ = std::move(cells);
}

void Tilemap::CompressBounds() {
    // Starts inverted, so any occupied cell pulls the limits into order and a layer without tiles
    // leaves x1 below x0.
    int x0 = bounds_.xMax(), y0 = bounds_.yMax(), x1 = bounds_.xMin - 1, y1 = bounds_.yMin - 1;
    for (int y = bounds_.yMin; y < bounds_.yMax(); ++y)
        for (int x = bounds_.xMin; x < bounds_.xMax(); ++x)
            if (!names_[index(x, y)].empty()) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < x0) {
        ClearAllTiles();
        return;
    }
    // These limits are inclusive, hence the + 1: tiles at x 2 to 4 give a width of 3.
    Bounds next{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    if (next == bounds_) return;
    std::vector<std::string> cells(static_cast<size_t>(next.sizeX) * static_cast<size_t>(next.sizeY));
    for (int y = next.yMin; y < next.yMax(); ++y)
        for (int x = next.xMin; x < next.xMax(); ++x)
            cells[static_cast<size_t>(y - next.yMin) * static_cast<size_t>(next.sizeX) +
                  static_cast<size_t>(x - next.xMin)] = std::move(names_[index(x, y)]);
    bounds_ = next;
    names_ = std::move(cells);
    ++version_;
}

} // namespace hs::game
