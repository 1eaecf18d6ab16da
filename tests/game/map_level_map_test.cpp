// Level maps from Tiled files: records in world units, the game's refusals, the generated map template,
// and the map's part of a level's life (load reads the tiles and draws the grid, unload forgets).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "game/core/game_content.h"
#include "game/core/level_event_hander.h"
#include "game/map/level_map.h"
#include "game/map/level_map_asset.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_gird_manager.h"
#include "game/map/map_manager.h"
#include "game/map/map_registry.h"
#include "tests/game/map_fixtures.h"

using namespace hs;
using namespace hs::game;
using namespace hs::game::test;
namespace fs = std::filesystem;

namespace {

// The reader only copies this path into its diagnostics, but the content tests also write the map
// under it and expect the template name `levels/test/route`, so the literals there have to change
// along with it.
const std::string kFile = "levels/test/route.tmj";

// 5 x 4 cells of 32 px. A disc spawnpoint on the right with a route of three waypoints, an area
// spawnpoint sharing the last two, and the sun tower on the left.
Json RouteMap() {
    // Other tests edit this array by position: `properties[0]` is the route or next link and
    // `properties[3]` of object 1 is pushTime. Append new properties or objects at the end, or
    // those edits hit the wrong entry.
    Json objects = Json::array({
        ObjectJson(1, "Spawnpoint", "ellipse", 128, 0, 32, 32,
                   {Prop("route", "object", 2), Prop("spawnValue", "float", 3), Prop("pushDay", "int", 1),
                    Prop("pushTime", "string", "Afternoon"),
                    Prop("approveEnemyTypes", "string", " Circle, Square ,"), Prop("anime", "bool", false)}),
        ObjectJson(2, "Waypoint", "ellipse", 96, 32, 64, 64, {Prop("next", "object", 3)}),
        ObjectJson(3, "Waypoint", "", 32, 64, 32, 64, {Prop("next", "object", 4)}),
        ObjectJson(4, "Waypoint", "point", 16, 112),
        ObjectJson(5, "Spawnpoint", "", 128, 96, 32, 32, {Prop("route", "object", 3)}),
        ObjectJson(6, "Tower", "point", 40, 72, 0, 0, {Prop("template", "string", "towers/SunTower")}),
    });
    // The cells become a flat row-major array, so cell (column, row) sits at index row * 5 +
    // column. Index 7, which the tests below change, is column 2 of row 1, a hill.
    return TiledFromRows({"GGHS$", "GBHGG", "GGGPC", "SSGGG"}, objects);
}

std::string Messages(const Diagnostics& d) {
    return d.toString();
}

} // namespace

// Follows one map through the reader: pixels are divided by 32, y is turned to point up from the
// bottom row, and the links between object ids become lists of waypoint indices.
TEST(LevelMapAsset, ReadsTilesRoutesAndTowersInWorldUnits) {
    LevelMapAsset map;
    Diagnostics diag;
    std::vector<PendingRef> refs;
    ASSERT_TRUE(ReadLevelMap(RouteMap(), kFile, map, diag, &refs)) << Messages(diag);
    EXPECT_TRUE(diag.empty()) << Messages(diag);
    // TileKind counts rows from the top as Tiled does, unlike the world positions checked below:
    // (4, 0) is the last letter of the first row.
    EXPECT_EQ(map.TileKind(4, 0), "Gold");
    EXPECT_EQ(map.TileKind(3, 2), "Spawner");

    ASSERT_EQ(map.spawnpoints.size(), 2u);
    const MapSpawnpointData& disc = map.spawnpoints[0];
    EXPECT_TRUE(disc.area.circal);
    // The box starts at pixel (128, 0) and is 32 wide and high, so its centre is (144, 16), or
    // (4.5, 0.5) in cells, and 4 - 0.5 gives y 3.5.
    EXPECT_EQ(disc.area.position, Vec2(4.5f, 3.5f)) << "y flips: pixel row 0 is the top of a 4-row map";
    EXPECT_FLOAT_EQ(disc.area.radio, 0.5f);
    EXPECT_FLOAT_EQ(disc.spawnValue, 3);
    EXPECT_FLOAT_EQ(disc.pushDay, 1);
    EXPECT_EQ(disc.pushTime, TimeState::Afternoon);
    // The source text is " Circle, Square ,": blanks around a name are trimmed and the empty piece
    // after the last comma is dropped.
    EXPECT_EQ(disc.approveEnemyTypes, (std::vector<std::string>{"Circle", "Square"}));
    EXPECT_FALSE(disc.anime);
    // The reader follows the `next` links from object 2 through 3 to 4. The route holds positions
    // in `map.waypoints`, not Tiled ids, hence the lookups by index below.
    ASSERT_EQ(disc.route.size(), 3u);
    EXPECT_EQ(map.waypoints[static_cast<size_t>(disc.route[0])].id, 2);
    EXPECT_EQ(map.waypoints[static_cast<size_t>(disc.route[2])].id, 4);
    EXPECT_EQ(map.spawnpoints[1].route.size(), 2u) << "routes may share waypoints";
    EXPECT_FALSE(map.spawnpoints[1].area.circal);
    EXPECT_EQ(map.spawnpoints[1].area.size, Vec2(1, 1));
    // Object 5 sets nothing but its route, so the time of day and the anime flag here are what a
    // spawnpoint gets when the map leaves them out.
    EXPECT_EQ(map.spawnpoints[1].pushTime, TimeState::Morning) << "defaults";
    EXPECT_TRUE(map.spawnpoints[1].anime);

    const MapWaypointData* rect = map.Waypoint(3);
    ASSERT_NE(rect, nullptr);
    EXPECT_FALSE(rect->area.circal);
    // Pixels x 32..64 and y 64..128 have their centre at (48, 96), which is 1.5 cells across and 4
    // - 3 = 1 up.
    EXPECT_EQ(rect->area.position, Vec2(1.5f, 1));
    EXPECT_EQ(rect->area.size, Vec2(1, 2));
    // A `next` of -1 marks the last waypoint of a route.
    EXPECT_EQ(map.Waypoint(4)->next, -1);
    EXPECT_FLOAT_EQ(map.Waypoint(4)->area.radio, 0) << "a point is a disc of no size";

    ASSERT_EQ(map.towers.size(), 1u);
    EXPECT_EQ(map.towers[0].towerTemplate.name, "towers/SunTower");
    // Pixel (40, 72) is (1.25, 1.75) in world units before it snaps.
    EXPECT_EQ(map.towers[0].position, Vec2(1.5f, 1.5f)) << "snapped to the centre of its cell";
    // Reading does not look the tower template up. It hands back a pending reference that keeps
    // the object it came from, so a later failure can still name that object.
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_TRUE(refs[0].isTemplate);
    EXPECT_EQ(refs[0].pointer, "object 6");
}

// Each case breaks one thing in an otherwise valid map and expects an error at the exact place, so
// a refusal for some other reason does not pass.
TEST(LevelMapAsset, RefusesWhatTheGameCannotPlay) {
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        const char* where;
        const char* message;
    };
    // Finds an object by its Tiled id in the object layer, which TiledFromRows puts second. An
    // unknown id throws, so a mistyped case fails loudly instead of testing an unedited map.
    auto object = [](Json& j, int id) -> Json& {
        for (auto& o : j["layers"][1]["objects"])
            if (o["id"] == id) return o;
        throw std::runtime_error("no object");
    };
    // The top bit of a Tiled cell value means a horizontal flip. Tile ids in the messages count
    // from firstgid 1, so `tiles[4]` is reported as tile 5. In the looping case 2, 3 and 4 lead
    // back to 2, and the error is placed at the spawnpoint whose route it is, not at the waypoint
    // that closes the loop.
    const Case cases[] = {
        {"flipped tile",
         [](Json& j) { j["layers"][0]["data"][7] = 0x80000000u | j["layers"][0]["data"][7].get<uint32_t>(); },
         "layer 'ground', cell (2, 1)", "flipped or rotated"},
        {"unknown tile class", [](Json& j) { j["tilesets"][0]["tiles"][3]["type"] = "Lava"; },
         "layer 'ground', cell (1, 1)", "tile class 'Lava' is not a tile kind"},
        {"tile without a class", [](Json& j) { j["tilesets"][0]["tiles"][4].erase("type"); },
         "layer 'ground', cell (4, 0)", "tile id 5 has no class"},
        {"route to a tower", [&](Json& j) { object(j, 5)["properties"][0]["value"] = 6; }, "object 5",
         "refers to object 6, a Tower, not a Waypoint"},
        {"dangling next", [&](Json& j) { object(j, 3)["properties"][0]["value"] = 99; }, "object 3",
         "property 'next' refers to object 99, which does not exist"},
        {"route that loops", [&](Json& j) { object(j, 4)["properties"] = {Prop("next", "object", 2)}; },
         "object 1", "route loops back to object 2"},
        {"spawnpoint without a route", [&](Json& j) { object(j, 5)["properties"] = Json::array(); },
         "object 5", "has no 'route' property"},
        {"oval spawn area", [&](Json& j) { object(j, 1)["height"] = 64; }, "object 1",
         "the ellipse is 1 x 2 cells"},
        {"rotated waypoint", [&](Json& j) { object(j, 3)["rotation"] = 45; }, "object 3",
         "rotated areas are not supported"},
        {"tower without template", [&](Json& j) { object(j, 6)["properties"] = Json::array(); }, "object 6",
         "has no 'template' property"},
        {"tower as an area", [&](Json& j) { object(j, 6).erase("point"); }, "object 6",
         "placed with a point"},
        {"bad time of day", [&](Json& j) { object(j, 1)["properties"][3]["value"] = "Night"; }, "object 1",
         "'pushTime' should be Morning, Afternoon or Evening"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh map for every case keeps one edit from leaking into the next.
        Json j = RouteMap();
        c.edit(j);
        LevelMapAsset map;
        Diagnostics diag;
        EXPECT_FALSE(ReadLevelMap(j, kFile, map, diag));
        bool found = false;
        // Further errors are allowed beside the expected one. File and place must match exactly,
        // while the message only has to contain the given words.
        for (auto& d : diag.all())
            found |= d.severity == Severity::Error && d.file == kFile && d.pointer == c.where &&
                     d.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << Messages(diag);
    }
}

// These three flaws leave the map usable, so the reader still returns true and reports each as a
// warning.
TEST(LevelMapAsset, WarnsAboutHolesStrayWaypointsAndUnknownProperties) {
    Json j = RouteMap();
    j["layers"][0]["data"][7] = 0; // column 2, row 1
    j["layers"][1]["objects"].push_back(ObjectJson(7, "Waypoint", "point", 10, 10));
    j["layers"][1]["objects"][0]["properties"].push_back(Prop("weight", "float", 2));
    LevelMapAsset map;
    Diagnostics diag;
    EXPECT_TRUE(ReadLevelMap(j, kFile, map, diag)) << "warnings only";
    std::string all = Messages(diag);
    EXPECT_NE(all.find(kFile + ": cell (2, 1): warning: this cell inside the map has no tile"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("object 7: warning: this waypoint is on no spawnpoint's route"), std::string::npos)
        << all;
    EXPECT_NE(all.find("object 1: warning: unknown property 'weight'"), std::string::npos) << all;
    // The exact count also catches a warning that nobody asked for, such as a second one for the
    // same flaw.
    EXPECT_EQ(diag.warningCount(), 3) << all;
}

namespace {

// A content folder for one test.
class TempContent {
  public:
    // Writes the given files, keyed by their path inside the folder, and the destructor removes
    // them again. The process id and the counter keep parallel test runs and several instances in
    // one run apart.
    explicit TempContent(const std::map<std::string, std::string>& files) {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("heliostat-maps-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // A crashed run can leave its folder behind and process ids are reused, so old files are
        // cleared first.
        fs::remove_all(root_);
        for (auto& [path, text] : files) {
            // An output stream does not create missing folders, so they have to exist before the
            // file is opened.
            fs::create_directories((root_ / path).parent_path());
            // The unnamed stream closes at the end of this statement, so the text is on disk
            // before the test loads the folder.
            std::ofstream(root_ / path, std::ios::binary) << text;
        }
    }
    ~TempContent() { fs::remove_all(root_); }
    std::string dir() const { return root_.string(); }

  private:
    fs::path root_;
};

} // namespace

// Goes the whole way from files on disk to objects in a world: register the kinds, load, then
// instantiate the map by its path without the extension.
TEST(LevelMapContent, EveryMapFileIsAlsoTheLevelsMapTemplate) {
    Json map = RouteMap();
    // The tower file is a bare template with just a name. It is there so that the map's reference
    // to `towers/SunTower` resolves and the load stays free of messages.
    TempContent content(
        {{"levels/test/route.tmj", map.dump()}, {"towers/SunTower.json", R"({"name": "SunTower"})"}});
    AssetDatabase db;
    // Both registrations come before `load`, which needs to know which files are templates and
    // which are maps.
    db.registerTemplates("towers/*.json");
    registerMapAssetKinds(db);
    Diagnostics diag;
    ASSERT_TRUE(db.load(content.dir(), diag)) << Messages(diag);
    EXPECT_TRUE(diag.empty()) << Messages(diag);
    ASSERT_TRUE(db.templates().has("levels/test/route"));

    World world;
    world.addSystem<GameContent>(&db.templates());
    GameObject* root = db.templates().instantiate("levels/test/route", world);
    ASSERT_NE(root, nullptr);
    auto* level = root->getComponent<LevelMap>();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->LevelTilemap(), nullptr);
    EXPECT_EQ(level->LevelTilemap()->GetTileName(4, 3), "Gold") << "Tiled row 0 is the top row, y 3";
    EXPECT_EQ(level->Spawnpoints().size(), 2u);
    // The placed tower is a child of the map root and is found by the name in its template, not by
    // its path.
    Transform* tower = root->transform().find("SunTower");
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->position(), Vec3(1.5f, 1.5f, 0));
}

// The place recorded while reading the map has to survive until the references are resolved, so
// that the load error points at the map and not at the absent tower file.
TEST(LevelMapContent, AMissingTowerTemplateNamesTheMapAndTheObject) {
    TempContent content({{"levels/test/route.tmj", RouteMap().dump()}});
    AssetDatabase db;
    registerMapAssetKinds(db);
    Diagnostics diag;
    EXPECT_FALSE(db.load(content.dir(), diag));
    EXPECT_NE(
        Messages(diag).find("levels/test/route.tmj: object 6: error: refers to template 'towers/SunTower'"),
        std::string::npos)
        << Messages(diag);
}

// Runs a level's life through the static level events: the managers react to the loaded and unload
// calls, and the test never calls them directly.
TEST(MapManager, LoadReadsTheLevelsTilesAndDrawsTheGridUnloadForgets) {
    World world;
    GameObject& managers = world.createObject("MapManagers");
    auto& data = managers.addComponent<MapDataManager>();
    auto& grid = managers.addComponent<MapGirdManager>();
    managers.addComponent<MapManager>();
    ASSERT_NE(grid.lineRenderer, nullptr) << "a polyline drawer is added when the object has none";

    LevelMapAsset asset;
    Diagnostics diag;
    // A level map needs a spawnpoint with its route and a tower besides its tiles.
    Json objects = Json::array(
        {ObjectJson(1, "Spawnpoint", "point", 16, 48, 0, 0, {Prop("route", "object", 2)}),
         ObjectJson(2, "Waypoint", "point", 48, 80),
         ObjectJson(3, "Tower", "point", 48, 16, 0, 0, {Prop("template", "string", "towers/SunTower")})});
    // The 2 x 3 map puts the spawnpoint's pixel (16, 48) on the spawner at column 0, row 1.
    ASSERT_TRUE(ReadLevelMap(TiledFromRows({"GS", "PH", "$C"}, objects), kFile, asset, diag))
        << Messages(diag);
    GameObject& mapObject = world.createObject("Map");
    // The object stays inactive while LevelMap is added and given its asset, so by the time it is
    // activated the map is already set.
    mapObject.setActive(false);
    mapObject.addComponent<LevelMap>().map.ptr = &asset;
    mapObject.setActive(true);

    // The event carries no level data, so the tiles checked below can only come from the LevelMap
    // in the world.
    LevelEventHander::CallLevelLoadedEvent(nullptr);
    EXPECT_EQ(data.Width(), 2);
    EXPECT_EQ(data.Height(), 3);
    // With three rows, y 1.5 lies in row 1 from the top, where column 0 is the letter P.
    EXPECT_EQ(data.GetTile(Vec2(0.5f, 1.5f)), TileType::Spawner);
    EXPECT_EQ(data.GetTile(Vec2(1.5f, 0.5f)), TileType::Crystal);

    // One polyline along every grid line: verticals alternately down and up, then horizontals going on
    // from the side the last vertical ended on.
    const std::vector<Vec2> expected = {{0, 3}, {0, 0}, {1, 0}, {1, 3}, {2, 3}, {2, 0}, {2, 3},
                                        {0, 3}, {0, 2}, {2, 2}, {2, 1}, {0, 1}, {0, 0}, {2, 0}};
    // Three verticals and four horizontals give 14 points. The last vertical ends at (2, 0), so
    // the line runs back up to (2, 3) before the first horizontal, and no extra line crosses the
    // cells.
    EXPECT_EQ(grid.lineRenderer->points(), expected);
    EXPECT_TRUE(grid.lineRenderer->worldSpace());

    LevelEventHander::CallLevelUnloadEvent();
    EXPECT_EQ(data.Width(), 0);
    EXPECT_TRUE(data.Tilemap_TileType().empty());

    // The events are static and outlive this world, so a handler left subscribed would later be
    // called on destroyed managers.
    managers.setActive(false);
    EXPECT_EQ(LevelEventHander::LevelLoadedEventCount(), 0u) << "unsubscribed when deactivated";
    LevelEventHander::ResetAll();
}

// Checks the shipped maps themselves, so an edit in Tiled that blocks a route or drops a tile kind
// fails here.
TEST(LevelMapContent, TheFirstChapterMapsArePlayable) {
    for (const char* name : {"1-1", "1-2", "1-3"}) {
        SCOPED_TRACE(name);
        std::string path =
            std::string(HELIOSTAT_SOURCE_DIR) + "/content/levels/chapter1/maps/" + name + ".tmj";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LevelMapAsset map;
        Diagnostics diag;
        ASSERT_TRUE(ReadLevelMap(Json::parse(text), path, map, diag)) << Messages(diag);
        // Warnings fail too: shipped maps may have no holes, stray waypoints or unknown
        // properties.
        EXPECT_TRUE(diag.empty()) << Messages(diag);
        EXPECT_FALSE(map.spawnpoints.empty());
        for (auto& s : map.spawnpoints)
            EXPECT_FALSE(s.route.empty()) << "spawnpoint " << s.id;
        ASSERT_EQ(map.towers.size(), 1u);
        EXPECT_EQ(map.towers[0].towerTemplate.name, "towers/SunTower");
        Vec2 sun = map.towers[0].position;
        // World y goes up while tile rows go down, hence the flip: in a map of 4 rows, y 1.5 is
        // row 4 - 1 - 1 = 2.
        EXPECT_EQ(map.TileKind(static_cast<int>(sun.x), map.height - 1 - static_cast<int>(sun.y)), "Ground");
        // Every route ends at the sun tower's cell.
        for (auto& s : map.spawnpoints) {
            Vec2 end = map.waypoints[static_cast<size_t>(s.route.back())].area.position;
            // The tower stands at its cell's centre, so anything closer than half a cell is inside
            // that cell.
            EXPECT_LT(Vec2::distance(end, sun), 0.5f) << "spawnpoint " << s.id;
        }
        // Varied ground: every kind of tile, and a spawner under every spawnpoint.
        std::set<std::string> kinds(map.tiles.begin(), map.tiles.end());
        for (const char* kind : {"Ground", "Sea", "Hill", "BrokenGround", "Gold", "Crystal", "Spawner"})
            EXPECT_TRUE(kinds.count(kind)) << "no " << kind;
        // Floor matters for probes just left of or below the map: -0.2 belongs to cell -1, while a
        // plain cast would give cell 0.
        auto kindAt = [&](Vec2 p) {
            return map.TileKind(static_cast<int>(std::floor(p.x)),
                                map.height - 1 - static_cast<int>(std::floor(p.y)));
        };
        for (auto& s : map.spawnpoints)
            EXPECT_EQ(kindAt(s.area.position), "Spawner") << "spawnpoint " << s.id;
        // Hills are solid: an enemy (up to 0.35 across the middle) steering straight from point to point
        // of its route must never meet one.
        for (auto& s : map.spawnpoints) {
            // The walk starts at the spawn area's centre and goes through the centre of each
            // waypoint area in route order.
            std::vector<Vec2> legs{s.area.position};
            for (int w : s.route)
                legs.push_back(map.waypoints[static_cast<size_t>(w)].area.position);
            // Each leg is sampled at 101 points with both ends included, so on a leg of 10 cells
            // the samples are 0.1 apart.
            for (size_t i = 0; i + 1 < legs.size(); ++i)
                for (int k = 0; k <= 100; ++k) {
                    Vec2 p = legs[i] + (legs[i + 1] - legs[i]) * (static_cast<float>(k) / 100);
                    // Tests the middle and the four points 0.35 away from it, so a route that
                    // merely grazes a hill fails as well.
                    for (Vec2 d : {Vec2{0.35f, 0}, Vec2{-0.35f, 0}, Vec2{0, 0.35f}, Vec2{0, -0.35f}, Vec2{}})
                        ASSERT_NE(kindAt(p + d), "Hill")
                            << "spawnpoint " << s.id << " leg " << i << " at " << p.x << ", " << p.y;
                }
        }
    }
}
