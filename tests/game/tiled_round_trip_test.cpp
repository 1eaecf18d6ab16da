// Every map of the campaign goes through Tiled itself (exported to JSON by `tiled --export-map`, on Qt's
// offscreen platform) and must read back to the same grid, spawnpoints, routes and towers: what a level
// designer opens and saves in Tiled stays the level it was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/json.h"
#include "game/map/level_map_asset.h"

namespace hs::game {
namespace {
namespace fs = std::filesystem;

// Exports maps with the real Tiled program and checks what the game's own reader makes of the
// result. CampaignMaps supplies one test parameter per map file; each such test runs Tiled through
// FindProgram and RunProgram, loads the source and the export with ReadMap, and compares the two
// assets piece by piece. A second test writes a small map by hand and checks it against known
// values instead. Each test works in its own temporary folder, and a missing Tiled is a failure,
// not a skip.
const fs::path kLevels = fs::path(HELIOSTAT_SOURCE_DIR) / "content" / "levels";

// Every .tmj under content/levels, found when the tests are listed, so a new map is checked untold.
std::vector<std::string> CampaignMaps() {
    std::vector<std::string> maps;
    // This runs while tests are being registered, where an exception would bring down the whole
    // program. With the error code, a missing folder just gives an empty list.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(kLevels, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".tmj")
            maps.push_back(it->path().lexically_relative(kLevels).generic_string());
    // Directory order is unspecified; sorting keeps the order of the tests the same from one
    // machine to another.
    std::sort(maps.begin(), maps.end());
    return maps;
}

// The program's path when it is on PATH, else "".
std::string FindProgram(const std::string& name) {
    // An unset PATH gives a null pointer, treated here as an empty list, so nothing is found. An
    // empty entry between two colons means the current directory.
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        fs::path p = fs::path(dir.empty() ? "." : dir) / name;
        if (::access(p.c_str(), X_OK) == 0) return p.string();
    }
    return "";
}

// Runs the program with these arguments (no shell), its output into `log`; its exit status, -1 if it
// could not run or was killed.
int RunProgram(const std::vector<std::string>& argv, const std::string& log) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Set after the fork, so the variable reaches Tiled but leaves the test process's own
        // environment alone.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        FILE* out = std::freopen(log.c_str(), "w", stdout);
        // Standard error follows standard output into the log, so Tiled's complaints can be shown
        // when the export fails.
        if (out) (void)dup2(fileno(stdout), 2);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null. The pointers refer to strings in
        // argv, which stay alive until the process image is replaced.
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached when execv fails. _exit skips the exit handlers and buffered output copied from
        // the parent, which would otherwise run or print twice; the caller sees status 127.
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Returns whether the map loaded, and fills problems either way. Parsing is told not to throw, so
// bad text gives a discarded value that must not reach ReadLevelMap; an unreadable file yields
// empty text and ends up as "not JSON" too.
bool ReadMap(const fs::path& file, LevelMapAsset& map, std::string& problems) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Diagnostics diag;
    Json json = Json::parse(text, nullptr, false);
    bool ok = !json.is_discarded() && ReadLevelMap(json, file.string(), map, diag);
    problems = json.is_discarded() ? "not JSON" : diag.toString();
    return ok;
}

// Areas are compared as text, which makes a failure readable and also sets the tolerance: the
// stream prints six significant digits, so 1.0000001 and 1 count as equal.
std::string Describe(const MapArea& a) {
    std::ostringstream s;
    s << (a.circal ? "disc" : "rect") << " at " << a.position.x << "," << a.position.y << " r " << a.radio
      << " size " << a.size.x << "x" << a.size.y;
    return s.str();
}

class TiledRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(TiledRoundTrip, ExportedByTiledReadsBackTheSame) {
    // Static, so PATH is searched once for all the maps.
    static const std::string tiled = FindProgram("tiled");
    if (tiled.empty())
        FAIL() << "the round trip through Tiled cannot be checked: the program 'tiled' is not installed "
                  "(make test installs it; Debian: apt-get install tiled)";
    const fs::path source = kLevels / GetParam();
    std::string pattern = (fs::temp_directory_path() / "heliostat-tiled-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so the pattern must be a modifiable
    // string and dir can be taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path exported = dir / source.filename();
    const std::string log = (dir / "tiled.log").string();
    int status = RunProgram({tiled, "--export-map", "json", source.string(), exported.string()}, log);
    std::ifstream logIn(log);
    // The log is read before the status is checked, so that it can be part of the failure message.
    std::string logText((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << "tiled could not export " << source << ":\n" << logText;

    LevelMapAsset before, after;
    std::string problems;
    ASSERT_TRUE(ReadMap(source, before, problems)) << problems;
    ASSERT_TRUE(ReadMap(exported, after, problems)) << "as Tiled saved it:\n" << problems;

    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(after.tiles, before.tiles) << "the grid's tile kinds";
    // A fatal check, because the loop below indexes both lists by the same number; waypoints and
    // towers are guarded likewise.
    ASSERT_EQ(after.spawnpoints.size(), before.spawnpoints.size());
    for (size_t i = 0; i < before.spawnpoints.size(); ++i) {
        const MapSpawnpointData &a = before.spawnpoints[i], &b = after.spawnpoints[i];
        SCOPED_TRACE("spawnpoint " + std::to_string(a.id));
        EXPECT_EQ(b.id, a.id);
        EXPECT_EQ(Describe(b.area), Describe(a.area));
        EXPECT_EQ(b.spawnValue, a.spawnValue);
        EXPECT_EQ(b.pushDay, a.pushDay);
        EXPECT_EQ(b.pushTime, a.pushTime);
        EXPECT_EQ(b.approveEnemyTypes, a.approveEnemyTypes);
        EXPECT_EQ(b.anime, a.anime);
        EXPECT_EQ(b.route, a.route) << "the route's waypoints";
    }
    ASSERT_EQ(after.waypoints.size(), before.waypoints.size());
    for (size_t i = 0; i < before.waypoints.size(); ++i) {
        SCOPED_TRACE("waypoint " + std::to_string(before.waypoints[i].id));
        EXPECT_EQ(after.waypoints[i].id, before.waypoints[i].id);
        EXPECT_EQ(Describe(after.waypoints[i].area), Describe(before.waypoints[i].area));
        EXPECT_EQ(after.waypoints[i].next, before.waypoints[i].next);
    }
    ASSERT_EQ(after.towers.size(), before.towers.size());
    for (size_t i = 0; i < before.towers.size(); ++i) {
        EXPECT_EQ(after.towers[i].position.x, before.towers[i].position.x);
        EXPECT_EQ(after.towers[i].position.y, before.towers[i].position.y);
        EXPECT_EQ(after.towers[i].towerTemplate.name, before.towers[i].towerTemplate.name);
    }
    std::error_code ec;
    // A fatal failure returns before this line, which leaves the exported map and Tiled's log on
    // disk to look at. The error code keeps a failed clean-up from throwing.
    fs::remove_all(dir, ec);
}

// A designer paints with the shared tileset (content/levels/tiled/heliostat.tsx) and the object types, then
// exports with the tileset embedded, as the level guide says: the game reads the kinds and the defaults.
TEST(TiledDesigner, AMapPaintedWithTheSharedTilesetLoadsOnceExportedWithItEmbedded) {
    static const std::string tiled = FindProgram("tiled");
    if (tiled.empty())
        FAIL()
            << "the program 'tiled' is not installed (make test installs it; Debian: apt-get install tiled)";
    std::string pattern = (fs::temp_directory_path() / "heliostat-tiled-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path tsx = kLevels / "tiled" / "heliostat.tsx";
    {
        // The inner scope closes the stream, so the whole map is on disk before Tiled opens it.
        // The tileset is named by its path in the source tree because the map itself lies in a
        // temporary folder.
        std::ofstream tmx(dir / "designed.tmx");
        tmx << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="4" height="3" tilewidth="32"
     tileheight="32" infinite="0" nextlayerid="3" nextobjectid="5">
 <tileset firstgid="1" source=")"
            << tsx.string() << R"("/>
 <layer id="1" name="ground" width="4" height="3"><data encoding="csv">1,1,1,7,1,3,1,1,1,5,6,2</data></layer>
 <objectgroup id="2" name="routes">
  <object id="1" type="Spawnpoint" x="96" y="0" width="32" height="32">
   <properties><property name="route" type="object" value="2"/></properties><ellipse/></object>
  <object id="2" type="Waypoint" x="64" y="32" width="32" height="32">
   <properties><property name="next" type="object" value="3"/></properties><ellipse/></object>
  <object id="3" type="Waypoint" x="0" y="32" width="32" height="32"><ellipse/></object>
  <object id="4" type="Tower" x="16" y="48">
   <properties><property name="template" value="towers/SunTower"/></properties><point/></object>
 </objectgroup>
</map>
)";
    }
    const fs::path exported = dir / "designed.tmj";
    // Embedding copies the tile kinds into the exported file; without it the export would hold
    // just a reference to the tileset.
    ASSERT_EQ(RunProgram({tiled, "--export-map", "json", "--embed-tilesets", (dir / "designed.tmx").string(),
                          exported.string()},
                         (dir / "tiled.log").string()),
              0);
    LevelMapAsset map;
    std::string problems;
    ASSERT_TRUE(ReadMap(exported, map, problems)) << problems;
    // The layer's numbers run row by row, four to a row: 1,1,1,7 then 1,3,1,1 then 1,5,6,2. Column
    // 3 of row 0 is therefore 7, the Spawner, and column 1 of row 1 is 3, the Hill.
    EXPECT_EQ(map.TileKind(3, 0), "Spawner");
    EXPECT_EQ(map.TileKind(1, 1), "Hill");
    EXPECT_EQ(map.TileKind(1, 2), "Gold");
    EXPECT_EQ(map.TileKind(2, 2), "Crystal");
    EXPECT_EQ(map.TileKind(3, 2), "Sea");
    ASSERT_EQ(map.spawnpoints.size(), 1u);
    // The spawnpoint leads to waypoint 2, which leads to 3, which has no next: two stops.
    EXPECT_EQ(map.spawnpoints[0].route.size(), 2u);
    // The spawnpoint in the map text sets neither its value nor its time, so both results here
    // come from defaults.
    EXPECT_EQ(map.spawnpoints[0].spawnValue, 1) << "the object type's defaults are the game's";
    EXPECT_EQ(map.spawnpoints[0].pushTime, TimeState::Morning);
    ASSERT_EQ(map.towers.size(), 1u);
    EXPECT_EQ(map.towers[0].towerTemplate.name, "towers/SunTower");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Test names may hold only letters, digits and underscores, so the ".tmj" is cut off and other
// characters are replaced: "a/1-1.tmj" becomes "a_1_1". Paths that differ only in such characters
// would get the same name, which the test library refuses.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param.substr(0, info.param.size() - 4))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(CampaignMaps, TiledRoundTrip, ::testing::ValuesIn(CampaignMaps()), TestName);
// Without this, an empty list of maps would itself be reported as a failed test.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TiledRoundTrip);

} // namespace
} // namespace hs::game
