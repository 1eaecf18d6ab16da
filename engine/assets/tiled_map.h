// Reads maps drawn in the Tiled editor, in its JSON form (".tmj"), into plain records.
//
// Supported: orthogonal maps of a fixed size; tile layers whose data is a plain array (the "CSV" tile
// layer format); tilesets embedded in the map; object layers with rectangles, ellipses and points and
// their custom properties of types string, int, float, bool and object; group layers (flattened, their
// children named "group/child"). Everything else is refused with an error naming the file and the
// layer, cell or object: infinite maps, external tilesets, base64 or compressed layers, tile ids that no
// tileset holds, properties of other types, rotated areas, object properties that point at no object.
// Image layers are skipped with a warning.
//
// Limits no drawn map reaches (TiledLimits) are refused the same way, before anything of that size is
// made: a map of more cells, layers, objects or properties, or positions beyond them.
//
// Tile values are read as unsigned 32-bit numbers and the flip bits are cleared; 0 is an empty cell.
// A tile's kind is its Tiled class ("type" in the file, "class" in files of Tiled 1.9).
// Positions stay in the map's pixels, y pointing down, as Tiled stores them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/json.h"

namespace hs {

enum class TiledPropertyType { String, Int, Float, Bool, Object };

struct TiledProperty {
    std::string name;
    TiledPropertyType type = TiledPropertyType::String;
    std::string text;  // String
    double number = 0; // Int and Float
    bool flag = false; // Bool
    int objectId = 0;  // Object; 0 when the property points at nothing
};

struct TiledProperties {
    std::vector<TiledProperty> items;

    const TiledProperty* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
};

struct TiledTile {
    uint32_t id = 0;  // local to its tileset
    std::string kind; // the Tiled class; empty when the tile has none
    TiledProperties properties;
};

struct TiledTileset {
    std::string name;
    uint32_t firstGid = 1;
    uint32_t tileCount = 0;
    bool collection = false;      // a collection of images: only the listed tiles exist
    std::vector<TiledTile> tiles; // the tiles the file lists (with a class or properties)

    // The listed tile with this local id, or null.
    const TiledTile* tile(uint32_t localId) const;
    // True when the local id names a tile of this set.
    bool holds(uint32_t localId) const;
};

struct TiledTileLayer {
    int id = 0;
    std::string name;
    int width = 0, height = 0;
    bool visible = true;
    TiledProperties properties;
    std::vector<uint32_t> gids; // row-major from the top-left cell; flip bits cleared; 0 = empty
    int firstFlipped = -1;      // index into gids of the first tile placed flipped or rotated; -1: none

    uint32_t gid(int column, int row) const { return gids[static_cast<size_t>(row * width + column)]; }
};

enum class TiledShape { Rectangle, Ellipse, Point };

struct TiledObject {
    int id = 0;
    std::string name;
    std::string kind; // the Tiled class
    TiledShape shape = TiledShape::Rectangle;
    // Pixels, y down. Rectangle and ellipse: the top-left corner of the box and its size; point: the point.
    double x = 0, y = 0, width = 0, height = 0;
    double rotation = 0; // degrees, clockwise (only points may have one)
    bool visible = true;
    TiledProperties properties;
};

struct TiledObjectLayer {
    int id = 0;
    std::string name;
    bool visible = true;
    TiledProperties properties;
    std::vector<TiledObject> objects;
};

struct TiledMap {
    std::string file;
    int width = 0, height = 0;         // cells
    int tileWidth = 0, tileHeight = 0; // pixels of one cell
    TiledProperties properties;
    std::vector<TiledTileset> tilesets;     // by ascending first id
    std::vector<TiledTileLayer> tileLayers; // in drawing order, bottom first
    std::vector<TiledObjectLayer> objectLayers;

    // The tile a (flip-free) gid names, or null for 0, an unknown id or a tile the tileset does not list.
    const TiledTile* tile(uint32_t gid) const;
    // The tile's class; empty for the same cases.
    std::string_view tileKind(uint32_t gid) const;
    // The object with this id in any object layer, or null.
    const TiledObject* object(int id) const;

    // Rebuilds the id lookup; readTiledMap calls it, code that edits the layers calls it again.
    void indexObjects();

  private:
    std::unordered_map<int, std::pair<size_t, size_t>> objectIndex_; // id -> (layer, position)
};

// The game's maps are a few dozen cells a side with a handful of layers and objects.
struct TiledLimits {
    static constexpr int kMaxSide = 512;            // cells across or down
    static constexpr int64_t kMaxCells = 256 * 256; // width x height
    static constexpr int kMaxTileSize = 4096;       // pixels of one cell
    static constexpr size_t kMaxLayers = 64;        // every layer, those in groups too
    static constexpr size_t kMaxTilesets = 64;
    static constexpr int kMaxTileCount = 65536;   // tiles of one tileset
    static constexpr size_t kMaxObjects = 10000;  // objects of the whole map
    static constexpr size_t kMaxProperties = 256; // properties of one owner
    static constexpr double kMaxPixels = 1e7;     // any position or size
};

// The bits Tiled sets on a tile value for flipped and rotated cells.
inline constexpr uint32_t kTiledFlipBits = 0xF0000000u;

// Reads a parsed Tiled map. Every problem goes to `diag` under `file`, the first ones do not stop the
// reading of the rest. Returns false when anything was an error (`out` then holds what could be read).
bool readTiledMap(const Json& json, const std::string& file, TiledMap& out, Diagnostics& diag);
// The same from the text of the file (syntax errors name the line and column).
bool readTiledMapText(const std::string& text, const std::string& file, TiledMap& out, Diagnostics& diag);

// "layer 'ground', cell (3, 5)": how messages about a cell name it (column, then row from the top).
std::string tiledCellName(const std::string& layer, int column, int row);
// "object 12": how messages name an object.
std::string tiledObjectName(int id);

} // namespace hs
