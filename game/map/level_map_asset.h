// A level's map as read from its Tiled file: the tile kinds of every cell and the plain records of the
// spawnpoints (with their routes), waypoints and towers standing from the start, in world units.
//
// World frame: Tiled cell (column c, row r from the top) of a map H rows high is the tile-layer cell
// (c, H - 1 - r), so it covers world x in [c, c + 1] and y in [H - 1 - r, H - r]. A Tiled pixel (px, py)
// is the world point (px / tile width, H - py / tile height).
//
// Authoring (Tiled classes and custom properties):
//   tiles   class Ground, Sea, Hill, BrokenGround, Gold, Crystal or Spawner. Every tile layer counts,
//           hidden ones too; where layers overlap, the upper layer's tile wins.
//   Spawnpoint  ellipse (a disc; it must be a circle), rectangle (an area) or point. Properties:
//           route (object, required: its first Waypoint), spawnValue (float, weight, default 1),
//           pushDay (int, 0-based day it opens, default 0), pushTime (string Morning, Afternoon or
//           Evening, or int 0-2; default Morning), approveEnemyTypes (string, kinds separated by commas;
//           empty: every kind), anime (bool, grow-in animation, default true).
//   Waypoint    ellipse, rectangle or point; property next (object: the following Waypoint).
//   Tower       point; property template (string, a tower template such as "towers/SunTower").
#pragma once

#include <string>
#include <vector>

#include "engine/assets/tiled_map.h"
#include "engine/core/diagnostics.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs {
struct AssetFile;
}

namespace hs::game {

// A disc or a rectangle around a centre, in world units.
struct MapArea {
    Vec2 position;      // centre
    bool circal = true; // disc of radius `radio`; otherwise a rectangle of `size`
    float radio = 0;
    Vec2 size;
};

struct MapSpawnpointData {
    int id = 0; // Tiled object id
    std::string name;
    MapArea area;
    float spawnValue = 1;
    float pushDay = 0;
    TimeState pushTime = TimeState::Morning;
    std::vector<std::string> approveEnemyTypes;
    bool anime = true;
    std::vector<int> route; // indices into LevelMapAsset::waypoints, first waypoint first
};

struct MapWaypointData {
    int id = 0;
    std::string name;
    MapArea area;
    int next = -1; // index of the following waypoint, -1 at the end of a route
};

struct MapTowerData {
    int id = 0;
    std::string name;
    Vec2 position; // the centre of the cell the point lies in
    TemplateRef towerTemplate;
};

struct LevelMapAsset {
    std::string file;
    TiledMap tiled;
    int width = 0, height = 0;      // cells of the Tiled map
    std::vector<std::string> tiles; // tile kind per cell, row by row from the top ("" = empty)
    std::vector<MapSpawnpointData> spawnpoints;
    std::vector<MapWaypointData> waypoints;
    std::vector<MapTowerData> towers;

    // The kind at Tiled column and row (row 0 at the top); empty outside the map.
    const std::string& TileKind(int column, int row) const;
    // A Tiled pixel position in world units.
    Vec2 ToWorld(double px, double py) const;
    // The waypoint with this Tiled id, or null.
    const MapWaypointData* Waypoint(int id) const;
};

// The tile kind a tile name stands for (exact, case-sensitive); None for any other name.
TileType TileTypeFromName(const std::string& name);

// Reads a level map from a parsed Tiled file. Tower templates are handed to `refs` (when given) so the
// loader reports a missing one. Returns false when anything was an error; warnings for what the game
// ignores or a designer most likely did not mean (a hole in the tiles, a waypoint on no route). A map
// the Tiled reader refuses is not built at all (no cells, no objects). A map needs a Spawnpoint and a
// Tower, and its spawnpoints, waypoints and towers lie inside it.
bool ReadLevelMap(const Json& json, const std::string& file, LevelMapAsset& out, Diagnostics& diag,
                  std::vector<PendingRef>* refs = nullptr);
// The asset database's reader for ".tmj" files.
bool ReadLevelMapFile(const AssetFile& file, LevelMapAsset& out, Diagnostics& diag,
                      std::vector<PendingRef>& refs);

} // namespace hs::game
