// A tile layer in the scene: integer cells (x to the right, y up), each empty or holding a named tile.
// Cell (x, y) covers world x to x + 1 and y to y + 1, measured from the layer object's position.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace hs::game {

class Tilemap final : public Component {
  public:
    // A box of cells: x from xMin to xMin + sizeX (exclusive), y likewise.
    struct Bounds {
        int xMin = 0, yMin = 0, sizeX = 0, sizeY = 0;
        int xMax() const { return xMin + sizeX; }
        int yMax() const { return yMin + sizeY; }
        bool contains(int x, int y) const { return x >= xMin && x < xMax() && y >= yMin && y < yMax(); }
        bool operator==(const Bounds&) const = default;
    };

    const char* typeName() const override { return "Tilemap"; }

    // The box the layer has grown to; it can hold empty cells until CompressBounds.
    const Bounds& cellBounds() const { return bounds_; }
    // Shrinks the box to the occupied cells (an empty layer gets an empty box).
    void CompressBounds();

    bool HasTile(int x, int y) const { return !GetTileName(x, y).empty(); }
    // The tile's name, or the empty text for an empty cell.
    const std::string& GetTileName(int x, int y) const;
    // An empty name clears the cell. The box grows to hold a cell set outside it.
    void SetTile(int x, int y, const std::string& name);
    void ClearAllTiles();
    int tileCount() const { return count_; }
    // Changes with every change of a tile, so drawing caches know when to rebuild.
    unsigned version() const { return version_; }

  private:
    void grow(int x, int y);
    size_t index(int x, int y) const {
        return static_cast<size_t>(y - bounds_.yMin) * static_cast<size_t>(bounds_.sizeX) +
               static_cast<size_t>(x - bounds_.xMin);
    }

    Bounds bounds_;
    std::vector<std::string> names_; // row by row from yMin, over the box
    int count_ = 0;
    unsigned version_ = 0;
};

} // namespace hs::game
