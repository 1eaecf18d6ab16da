// The level's tile grid and the one owner of the grid coordinates: bounds, tile kinds, conversions between
// world positions and cells, and the four movable borders of the playable area with their shadow strips.
//
// One cell is 1 x 1 world unit. Row 0 is the top row and rows grow downwards; column 0 is the leftmost.
// A point (x, y) is in column floor(x - leftBound) and row floor(upBound - y): a point on a vertical grid
// line belongs to the cell on its right, one on a horizontal line to the cell below it.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/map/map_types.h"

namespace hs {
class GameObject;
class Transform;
} // namespace hs

namespace hs::game {

struct LevelData_SO;
class Tilemap;

class MapDataManager final : public Singleton<MapDataManager> {
  public:
    const char* typeName() const override { return "MapDataManager"; }
    void reflect(Reflector& r) override;

    // Templates of the four display layers and of one shadow strip. Left empty, the built-in neon looks
    // are used.
    TemplateRef groundTilemapTemplate;
    TemplateRef hillTilemapTemplate;
    TemplateRef seaTilemapTemplate;
    TemplateRef brokenTilemapTemplate;
    TemplateRef shadowTemplate;
    // Half the thickness of a shadow strip, in world units.
    float shadowWidth = 6;

    Tilemap* levelTilemap = nullptr;
    Tilemap* groundTilemap = nullptr;
    Tilemap* hillTilemap = nullptr;
    Tilemap* seaTilemap = nullptr;
    Tilemap* brokenTilemap = nullptr;
    GameObject* upBounder = nullptr;
    GameObject* downBounder = nullptr;
    GameObject* leftBounder = nullptr;
    GameObject* rightBounder = nullptr;

    // The map in tile-layer cells; never changed by border moves.
    int leftBound = 0, upBound = 0, rightBound = 0, downBound = 0;
    // Cells each border has moved inwards (negative: outwards); 0 at every load.
    int leftBoundMinus = 0, upBoundMinus = 0, rightBoundMinus = 0, downBoundMinus = 0;
    // The strips' positions at load: left strip x, up strip y, right strip x, down strip y.
    std::array<float, 4> startPos{};
    int width = 0, height = 0;
    Grid2D<TileType> tilemap_TileType;

    // The playable area in tile-layer cells.
    int LeftBound() const { return leftBound + leftBoundMinus; }
    int UpBound() const { return upBound - upBoundMinus; }
    int RightBound() const { return rightBound - rightBoundMinus; }
    int DownBound() const { return downBound + downBoundMinus; }
    int Width() const { return width; }
    int Height() const { return height; }
    Grid2D<TileType>& Tilemap_TileType() { return tilemap_TileType; }
    const Grid2D<TileType>& Tilemap_TileType() const { return tilemap_TileType; }

    void OnLevelLoadedEvent(const LevelData_SO* levelData);
    void OnLevelUnloadEvent() { ResetData(); }
    // Forgets the layers, strips, bounds and grid (the scene owns the objects).
    void ResetData();
    // Reads the level tile layer (the last of `tilemaps`), splits it onto the display layers and places
    // the shadow strips.
    void Init(const std::vector<Tilemap*>& tilemaps);
    void CalculateTilemapBounds();
    void CalculateIntMap();

    // The centre of the whole map.
    Vec2 StartMapMidPos() const;
    // The centre of cell (line, colume).
    Vec2 ArrayToWorldPos(int line, int colume) const;
    // (x = column, y = row) of the cell under the point; not checked against the map.
    Vector2Int WorldToArrayPos(Vec2 worldPos) const;
    Vector2Int WorldToArrayPos(Vec3 worldPos) const { return WorldToArrayPos(worldPos.xy()); }
    // The centre of the cell under the point (snaps the cursor, builds and previews).
    Vec2 WorldPosToGirdMedium(Vec2 worldPos) const;
    Vec2 WorldPosToGirdMedium(Vec3 worldPos) const { return WorldPosToGirdMedium(worldPos.xy()); }
    // Row i, column j in the whole map, or with useDeltaBound in the playable area.
    bool CheckIsInMap(int i, int j, bool useDeltaBound) const;
    // The kind under the point; None outside the whole map.
    TileType GetTile(Vec2 worldPos) const;
    TileType GetTile(Vec3 worldPos) const { return GetTile(worldPos.xy()); }

    // Moves a border by value cells inwards (negative: outwards). The playable area changes at once;
    // the strip slides there over 2 real seconds.
    void MoveBounder(BounderDir dir, int value);
    // The end of a strip's slide: sound and flash, except in the first preparation.
    void MoveBounderAnime();

  private:
    Tilemap* MakeDisplayLayer(const TemplateRef& ref, const char* name, int order, Transform* parent);
    GameObject* MakeShadow(const char* name, Vec2 position, Vec2 scale, Transform* parent);
    // Solid hills and borders: a static box on the layer "Hill" for every run of hill cells in a row,
    // and one on the layer "Border" filling each shadow strip (unless its template brings a collider),
    // so enemies and bullets meet them.
    void MakeColliders();
    void FlashAndSound(const std::string& clip);
};

} // namespace hs::game
