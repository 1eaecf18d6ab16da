// The map grid: reading the level tile layer, cell conversions and the moving borders.
#include "game/map/map_data_manager.h"

#include "engine/core/log.h"
#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/game_content.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_time_manager.h"
#include "game/map/level_map_asset.h"
#include "game/map/map_style.h"
#include "game/map/tilemap.h"
#include "game/map/tilemap_renderer.h"
#include "game/services/audio_manager.h"
#include "game/services/screen_vfx_manager.h"

namespace hs::game {

namespace {

// The level's clock and state as the border effects see them; a missing manager counts as the start.
struct LevelMoment {
    // These defaults are the very values MoveBounder tests for, so with neither manager present a
    // border starts its move without flash or sound.
    LevelState state = LevelState::None;
    int day = 0;
    TimeState time = TimeState::Morning;
};

LevelMoment CurrentMoment() {
    LevelMoment m;
    if (auto* s = LevelStateManager::Instance()) m.state = s->CurrentLevelState();
    if (auto* t = LevelTimeManager::Instance()) {
        m.day = t->CurrentDay();
        m.time = t->GetTimeState();
    }
    return m;
}

} // namespace

void MapDataManager::reflect(Reflector& r) {
    r.field("groundTilemapTemplate", groundTilemapTemplate);
    r.field("hillTilemapTemplate", hillTilemapTemplate);
    r.field("seaTilemapTemplate", seaTilemapTemplate);
    r.field("brokenTilemapTemplate", brokenTilemapTemplate);
    r.field("shadowTemplate", shadowTemplate);
    r.field("shadowWidth", shadowWidth, {.min = 0});
}

// The reset comes first because Init returns early when the world holds no Tilemap; the layers,
// bounds and grid of the previous level would otherwise stay in use.
void MapDataManager::OnLevelLoadedEvent(const LevelData_SO*) {
    ResetData();
    Init(world().findObjectsOfType<Tilemap>());
}

void MapDataManager::ResetData() {
    levelTilemap = groundTilemap = hillTilemap = seaTilemap = brokenTilemap = nullptr;
    upBounder = downBounder = leftBounder = rightBounder = nullptr;
    // With both sizes at 0, GetTile answers None for every point until Init runs again, so the
    // emptied grid is not indexed.
    width = height = 0;
    leftBound = upBound = rightBound = downBound = 0;
    leftBoundMinus = upBoundMinus = rightBoundMinus = downBoundMinus = 0;
    startPos = {0, 0, 0, 0};
    tilemap_TileType = {};
}

// A template that is unset or fails to build falls through to the built-in object, so the result
// is never null and Init can use it unchecked. Name and order apply only to that built-in object.
Tilemap* MapDataManager::MakeDisplayLayer(const TemplateRef& ref, const char* name, int order,
                                          Transform* parent) {
    GameObject* go = nullptr;
    if (!ref.empty()) {
        auto* content = world().getSystem<GameContent>();
        if (content && content->templates()) go = content->templates()->instantiate(ref, world(), parent);
        if (!go)
            Log::warning("Display layer template '" + ref.name +
                         "' could not be built; the built-in look is used");
    }
    if (!go) {
        go = &world().createObject(name, parent);
        auto& look = go->addComponent<TilemapRenderer>();
        look.setSortingLayer(map_style::kLayerMap);
        look.setOrderInLayer(order);
    }
    // A template may hold its Tilemap on a child object; one is added to the root only when the
    // search finds none.
    if (auto* t = go->getComponentInChildren<Tilemap>(true)) return t;
    return &go->addComponent<Tilemap>();
}

GameObject* MapDataManager::MakeShadow(const char* name, Vec2 position, Vec2 scale, Transform* parent) {
    GameObject* go = nullptr;
    if (!shadowTemplate.empty()) {
        auto* content = world().getSystem<GameContent>();
        if (content && content->templates())
            go = content->templates()->instantiate(shadowTemplate, world(), parent);
        if (!go)
            Log::warning("Shadow template '" + shadowTemplate.name +
                         "' could not be built; the built-in look is used");
    }
    if (!go) {
        go = &world().createObject(name, parent);
        auto& sprite = go->addComponent<SpriteRenderer>();
        sprite.setShape(ShapeKind::Square);
        sprite.setColor(map_style::kShadow);
        sprite.setSortingLayer(map_style::kLayerShadow);
        sprite.setOrderInLayer(map_style::kOrderShadow);
    }
    // This runs for templates too: their own rotation, position and scale are overwritten, because
    // the strip must meet the map's edge and startPos is read from these positions.
    go->setName(name);
    go->transform().setRotation(0);
    go->transform().setPosition({position.x, position.y, 0});
    go->transform().setLocalScale({scale.x, scale.y, 1});
    return go;
}

void MapDataManager::Init(const std::vector<Tilemap*>& tilemaps) {
    if (tilemaps.empty()) {
        Log::warning("The level has no tile layer; the map is empty");
        return;
    }
    levelTilemap = tilemaps.back();
    Transform* parent = levelTilemap->transform().parent();
    groundTilemap = MakeDisplayLayer(groundTilemapTemplate, "GroundTilemap", map_style::kOrderGround, parent);
    seaTilemap = MakeDisplayLayer(seaTilemapTemplate, "SeaTilemap", map_style::kOrderSea, parent);
    hillTilemap = MakeDisplayLayer(hillTilemapTemplate, "HillTilemap", map_style::kOrderHill, parent);
    brokenTilemap = MakeDisplayLayer(brokenTilemapTemplate, "BrokenTilemap", map_style::kOrderBroken, parent);

    // Must come before the strips and the grid, which are placed and sized from the bounds, width
    // and height set here.
    CalculateTilemapBounds();

    float cx = (rightBound + leftBound) * 0.5f, cy = (upBound + downBound) * 0.5f;
    float w = static_cast<float>(width), h = static_cast<float>(height), s = shadowWidth;
    // Each strip is 2 * s thick and centred s outside its edge, so its inner side lies on the
    // map's edge. With cy 0, height 10 and shadowWidth 6, the upper strip is centred at y 11 and
    // covers 5 to 17. The doubled length carries it half a map past both corners.
    upBounder = MakeShadow("UpBounder", {cx, cy + h * 0.5f + s}, {w * 2, s * 2}, parent);
    downBounder = MakeShadow("DownBounder", {cx, cy - h * 0.5f - s}, {w * 2, s * 2}, parent);
    leftBounder = MakeShadow("LeftBounder", {cx - w * 0.5f - s, cy}, {s * 2, h * 2}, parent);
    rightBounder = MakeShadow("RightBounder", {cx + w * 0.5f + s, cy}, {s * 2, h * 2}, parent);
    // Recorded before a border moves. MoveBounder works out later positions from these values and
    // the counters, not from where a strip happens to be in mid-slide.
    startPos = {leftBounder->transform().position().x, upBounder->transform().position().y,
                rightBounder->transform().position().x, downBounder->transform().position().y};

    // The grid is indexed row first, hence height before width. It needs its size before
    // CalculateIntMap writes to it, and its kinds before MakeColliders looks for hills.
    tilemap_TileType = Grid2D<TileType>(height, width, TileType::None);
    CalculateIntMap();
    MakeColliders();
    // Hidden last, once its tiles have been copied; from here on the display layers show the map.
    levelTilemap->gameObject().setActive(false);
}

void MapDataManager::MakeColliders() {
    const int hillLayer = LayerMask::nameToLayer("Hill"), borderLayer = LayerMask::nameToLayer("Border");
    // Hill boxes are left out when the layer name is unknown or when the hill layer already brings
    // a collider; the border strips are decided separately below.
    if (hillLayer >= 0 && hillTilemap &&
        !hillTilemap->gameObject().getComponentInChildren<Collider2D>(true)) {
        Transform* parent = &hillTilemap->transform();
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width;) {
                if (tilemap_TileType(row, col) != TileType::Hill) {
                    ++col;
                    continue;
                }
                int end = col;
                while (end < width && tilemap_TileType(row, end) == TileType::Hill)
                    ++end;
                Vec2 first = ArrayToWorldPos(row, col);
                float length = static_cast<float>(end - col);
                GameObject& solid = world().createObject("HillCollider", parent);
                solid.setLayer(hillLayer);
                // The first cell's centre minus half a cell is the left side of the run, and half
                // the length further is its middle. With leftBound 0, hills in columns 3 to 5 give
                // first.x 3.5 and length 3, so the box is centred at 4.5.
                solid.transform().setPosition({first.x - 0.5f + length * 0.5f, first.y, 0});
                solid.addComponent<BoxCollider2D>().setSize({length, 1});
                // Continuing at the end of the run puts each hill cell into exactly one box.
                col = end;
            }
    }
    if (borderLayer < 0) return;
    for (GameObject* strip : {upBounder, downBounder, leftBounder, rightBounder}) {
        if (!strip || strip->getComponentInChildren<Collider2D>(true)) continue;
        strip->setLayer(borderLayer);
        // The box scales with the strip, so it covers exactly what the strip shows.
        strip->addComponent<BoxCollider2D>().setSize({1, 1});
    }
}

void MapDataManager::CalculateTilemapBounds() {
    levelTilemap->CompressBounds();
    const Tilemap::Bounds& b = levelTilemap->cellBounds();
    leftBound = b.xMin;
    downBound = b.yMin;
    // The upper limits are exclusive: cells -5 to 4 give xMin -5, xMax 5 and width 10, and the
    // last column is cell rightBound - 1.
    rightBound = b.xMax();
    upBound = b.yMax();
    width = rightBound - leftBound;
    height = upBound - downBound;
}

void MapDataManager::CalculateIntMap() {
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            tilemap_TileType(row, col) = TileType::None;
            // Rows count downwards while tile y grows upwards: with upBound 4, row 0 reads y 3 and
            // row 1 reads y 2.
            int x = leftBound + col, y = upBound - 1 - row;
            const std::string& name = levelTilemap->GetTileName(x, y);
            // The layer should fill its box; from a hole on, every cell stays None.
            if (name.empty()) return;
            TileType kind = TileTypeFromName(name);
            Tilemap* display = nullptr;
            switch (kind) {
            case TileType::BrokenGround:
            case TileType::Spawner:
                display = brokenTilemap;
                break;
            case TileType::Hill:
                display = hillTilemap;
                break;
            case TileType::Sea:
                display = seaTilemap;
                break;
            // Gold and Crystal share the ground layer for display, yet the grid below keeps their
            // exact kind.
            case TileType::Ground:
            case TileType::Gold:
            case TileType::Crystal:
                display = groundTilemap;
                break;
            case TileType::None:
                break;
            }
            // A name that maps to None is neither drawn nor recorded, but unlike a hole it does
            // not end the scan.
            if (!display) continue;
            display->SetTile(x, y, name);
            tilemap_TileType(row, col) = kind;
        }
}

Vec2 MapDataManager::StartMapMidPos() const {
    return {(leftBound + rightBound) * 0.5f, (upBound + downBound) * 0.5f};
}

// With leftBound -5 and upBound 4, cell (0, 0) has its centre at (-4.5, 3.5) and cell (2, 3) at
// (-1.5, 1.5).
Vec2 MapDataManager::ArrayToWorldPos(int line, int colume) const {
    return {leftBound + 0.5f + static_cast<float>(colume), upBound - 0.5f - static_cast<float>(line)};
}

// Flooring keeps points just outside the map out of cell 0: a point 0.3 left of leftBound gives
// column -1, where truncation would give 0.
Vector2Int MapDataManager::WorldToArrayPos(Vec2 worldPos) const {
    return {FloorToInt(worldPos.x - static_cast<float>(leftBound)),
            FloorToInt(static_cast<float>(upBound) - worldPos.y)};
}

Vec2 MapDataManager::WorldPosToGirdMedium(Vec2 worldPos) const {
    Vector2Int cell = WorldToArrayPos(worldPos);
    return {leftBound + 0.5f + static_cast<float>(cell.x), upBound - 0.5f - static_cast<float>(cell.y)};
}

// Indices stay those of the whole map after border moves: with height 10, upBoundMinus 2 and
// downBoundMinus 1, rows 2 to 8 pass. A border moved outwards has a negative counter, so row -1
// can pass with useDeltaBound although tilemap_TileType has no such row.
bool MapDataManager::CheckIsInMap(int i, int j, bool useDeltaBound) const {
    if (!useDeltaBound) return i >= 0 && i < height && j >= 0 && j < width;
    return i >= upBoundMinus && i < height - downBoundMinus && j >= leftBoundMinus &&
           j < width - rightBoundMinus;
}

TileType MapDataManager::GetTile(Vec2 worldPos) const {
    Vector2Int cell = WorldToArrayPos(worldPos);
    // Tested against the whole map, so a cell behind a border that moved inwards still reports its
    // kind.
    if (cell.y < 0 || cell.x < 0 || cell.y >= height || cell.x >= width) return TileType::None;
    return tilemap_TileType(cell.y, cell.x);
}

void MapDataManager::FlashAndSound(const std::string& clip) {
    if (auto* screen = ScreenVFXManager::Instance()) screen->Flash(screen->defaultFlashColor, 0.3f);
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundEffect(AudioType::SE, clip);
}

void MapDataManager::MoveBounder(BounderDir dir, int value) {
    LevelMoment now = CurrentMoment();
    if (!(now.state == LevelState::None && now.day == 0 && now.time == TimeState::Morning)) {
        auto* audio = AudioManager::Instance();
        FlashAndSound(audio ? audio->Sounds().newAreaMoving : std::string());
    }

    GameObject* strip = nullptr;
    int* counter = nullptr;
    bool alongX = true;
    float snap = 0, to = 0;
    // snap is where the counter puts the strip before this move, and to lies value cells further
    // inwards: plus for left and down, minus for right and up. With startPos[0] -11,
    // leftBoundMinus 2 and value 3, the left strip slides from -9 to -6 and the counter ends at 5.
    switch (dir) {
    case BounderDir::Left:
        strip = leftBounder, counter = &leftBoundMinus;
        snap = startPos[0] + static_cast<float>(leftBoundMinus), to = snap + static_cast<float>(value);
        break;
    case BounderDir::Up:
        strip = upBounder, counter = &upBoundMinus, alongX = false;
        snap = startPos[1] - static_cast<float>(upBoundMinus), to = snap - static_cast<float>(value);
        break;
    case BounderDir::Right:
        strip = rightBounder, counter = &rightBoundMinus;
        snap = startPos[2] - static_cast<float>(rightBoundMinus), to = snap - static_cast<float>(value);
        break;
    case BounderDir::Down:
        strip = downBounder, counter = &downBoundMinus, alongX = false;
        snap = startPos[3] + static_cast<float>(downBoundMinus), to = snap + static_cast<float>(value);
        break;
    default:
        return;
    }

    // Without a strip there is no slide and no closing effect, but the counter still changes, so
    // the playable area follows the call either way.
    if (strip) {
        Transform* t = &strip->transform();
        auto get = [t, alongX] { return alongX ? t->position().x : t->position().y; };
        auto set = [t, alongX](float v) {
            Vec3 p = t->position();
            (alongX ? p.x : p.y) = v;
            t->setPosition(p);
        };
        set(snap);
        // A move that starts while an earlier one slides is not cut short: the later tween writes last
        // each frame, so the strip follows it and ends where both moves together put it.
        tweenFloat(t, get, set, to, 2.0f).setEase(Ease::InCubic).setRealtime().onComplete([this] {
            MoveBounderAnime();
        });
    }
    *counter += value;
}

void MapDataManager::MoveBounderAnime() {
    // Read when the slide ends, not when it began: a move started in state None is judged by the
    // state the level has reached by then.
    LevelMoment now = CurrentMoment();
    if (now.state == LevelState::Preparation && now.day == 0 && now.time == TimeState::Morning) return;
    auto* audio = AudioManager::Instance();
    FlashAndSound(audio ? audio->Sounds().newAreaDisplay : std::string());
}

} // namespace hs::game
