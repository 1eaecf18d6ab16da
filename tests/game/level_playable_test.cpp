// Content that cannot work is refused by the content check, and a level that cannot be played is refused
// before it starts: maps without routes, towers or a sun tower, positions outside the map, enemy kinds
// that cost nothing, maps the Tiled reader refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/assets/asset_database.h"
#include "game/enemies/enemy_data_so.h"
#include "game/level/level_data_group_so.h"
#include "game/map/level_map_asset.h"
#include "tests/game/game_fixture.h"
#include "tests/game/map_fixtures.h"
#include "tools/commands.h"
#include "tools/game_setup.h"

using namespace hs;
using namespace hs::game;
using namespace hs::game::test;
namespace fs = std::filesystem;

namespace {

// Follows bad content through three stages. First, maps and records built in memory go to the
// readers and validators, and HasError looks for the problem they report. Then a ContentCopy is
// damaged on disk and loaded whole, and LevelCanBePlayed must refuse the levels concerned with a
// reason that leads back to the damaged file. Last, the play command must fail on such a level and
// print that reason. This path is just a label for messages; no file is read from it.
const std::string kFile = "levels/test/m.tmj";

// File and pointer must match exactly, while the message needs only to contain the given words.
// Warnings do not count, so a problem reported with a lower severity fails the check.
bool HasError(const Diagnostics& diag, const std::string& file, const std::string& pointer,
              const std::string& message) {
    for (auto& d : diag.all())
        if (d.severity == Severity::Error && d.file == file && d.pointer == pointer &&
            d.message.find(message) != std::string::npos)
            return true;
    return false;
}

// 4 x 3 cells of 32 px: a spawnpoint on the right, two waypoints, the sun tower on the left.
Json SmallMap() {
    // The map is 128 x 96 pixels. Each object sits at the centre of a cell in row 1: x = 112 is
    // 3.5 cells, so column 3. The route runs from object 1 through 2 to 3 by the ids in their
    // properties.
    Json objects = Json::array({
        ObjectJson(1, "Spawnpoint", "point", 112, 48, 0, 0, {Prop("route", "object", 2)}),
        ObjectJson(2, "Waypoint", "point", 80, 48, 0, 0, {Prop("next", "object", 3)}),
        ObjectJson(3, "Waypoint", "point", 48, 48),
        ObjectJson(4, "Tower", "point", 16, 48, 0, 0, {Prop("template", "string", "towers/SunTower")}),
    });
    return TiledFromRows({"GGGP", "GGGG", "GGGG"}, objects);
}

// Returns a reference into the map, so a case can change the object in place. An unknown id throws
// rather than let a case pass with nothing edited.
Json& ObjectOf(Json& map, int id) {
    for (auto& o : map["layers"][1]["objects"])
        if (o["id"] == id) return o;
    throw std::runtime_error("no object " + std::to_string(id));
}

// The size is read afresh on each pass because erasing shortens the array. Ids in SmallMap are
// unique, so one call takes out one object.
void Drop(Json& map, int id) {
    Json& objects = map["layers"][1]["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]["id"] == id) objects.erase(i);
}

} // namespace

TEST(LevelMapChecks, MapsThatCannotWorkAreErrorsNamingTheObject) {
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        const char* where;
        const char* message;
    };
    // The positions lie just past the edges: x = 129 against a width of 128, y = 97 against a
    // height of 96, y = -1 above the top. The huge numbers check that values are tested before
    // they are narrowed: 10000000000000000000 does not fit a signed 64-bit integer, and 1e300 is
    // far beyond the largest float. An empty pointer means the error concerns the map as a whole.
    const Case cases[] = {
        {"no routes",
         [](Json& j) {
             for (int id : {1, 2, 3})
                 Drop(j, id);
         },
         "", "the map has no Spawnpoint"},
        {"no towers", [](Json& j) { Drop(j, 4); }, "", "the map has no Tower"},
        {"an empty map", [](Json& j) { j["layers"][1]["objects"] = Json::array(); }, "",
         "the map has no Spawnpoint"},
        {"a waypoint at y = -2147483648", [](Json& j) { ObjectOf(j, 3)["y"] = -2147483648LL; }, "object 3",
         "beyond 1e+07 pixels"},
        {"a waypoint just above the map", [](Json& j) { ObjectOf(j, 3)["y"] = -100; }, "object 3",
         "the waypoint lies outside the map (4 x 3 cells)"},
        {"a waypoint right of the map", [](Json& j) { ObjectOf(j, 2)["x"] = 129; }, "object 2",
         "lies outside the map"},
        {"a spawnpoint above the map", [](Json& j) { ObjectOf(j, 1)["y"] = -1; }, "object 1",
         "the spawnpoint lies outside"},
        {"a tower below the map", [](Json& j) { ObjectOf(j, 4)["y"] = 97; }, "object 4",
         "the tower stands outside"},
        {"a spawnpoint with no route", [](Json& j) { ObjectOf(j, 1)["properties"] = Json::array(); },
         "object 1", "has no 'route' property"},
        {"a time of day beyond an int",
         [](Json& j) {
             ObjectOf(j, 1)["properties"].push_back(Prop("pushTime", "int", 10000000000000000000ULL));
         },
         "object 1", "'pushTime' should be Morning, Afternoon or Evening"},
        {"a day beyond a float",
         [](Json& j) { ObjectOf(j, 1)["properties"].push_back(Prop("pushDay", "float", 1e300)); }, "object 1",
         "'pushDay' should be a day from 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh map, so the error found can come only from its own edit.
        Json j = SmallMap();
        c.edit(j);
        LevelMapAsset map;
        Diagnostics diag;
        EXPECT_FALSE(ReadLevelMap(j, kFile, map, diag));
        EXPECT_TRUE(HasError(diag, kFile, c.where, c.message)) << diag.toString();
    }
    // The unedited map reads without a single message, which shows that the cases above fail
    // because of their edits and not because of the base map.
    LevelMapAsset map;
    Diagnostics diag;
    EXPECT_TRUE(ReadLevelMap(SmallMap(), kFile, map, diag)) << diag.toString();
    EXPECT_TRUE(diag.empty()) << diag.toString();
}

TEST(LevelMapChecks, AMapTheReaderRefusesIsNotBuiltOn) {
    // 3000 x 3000 once cost 12 s and 1.4 GB: the cells were made after the reader had refused the size.
    Json j = SmallMap();
    // Only the declared size changes; the rows still hold 4 x 3 cells. 3000 is over the limit of
    // 512.
    j["width"] = 3000;
    j["height"] = 3000;
    LevelMapAsset map;
    Diagnostics diag;
    EXPECT_FALSE(ReadLevelMap(j, kFile, map, diag));
    EXPECT_TRUE(HasError(diag, kFile, "/width", "from 1 to 512")) << diag.toString();
    // After a refusal the result must stay empty, with no tiles, no objects and a size of 0, so
    // that nothing later works on half a map.
    EXPECT_TRUE(map.tiles.empty());
    EXPECT_TRUE(map.spawnpoints.empty() && map.waypoints.empty() && map.towers.empty());
    EXPECT_EQ(map.width * map.height, 0);
}

TEST(LevelChecks, KindsAndRatesThatMakeEndlessWavesAreRefused) {
    struct Case {
        const char* json;
        const char* pointer;
    };
    // Zero is not the only bad value: 1e-320 is above zero but next to nothing, and even 0.01 is
    // too cheap. The health is a usable value, which leaves the strength as the field at fault.
    for (const Case& c : std::initializer_list<Case>{
             {R"({"enemyType": "A", "baseMaxHealth": 10, "enemyStrength": 0})", "/enemyStrength"},
             {R"({"enemyType": "A", "baseMaxHealth": 10, "enemyStrength": 1e-320})", "/enemyStrength"},
             {R"({"enemyType": "A", "baseMaxHealth": 10, "enemyStrength": 0.01})", "/enemyStrength"}}) {
        EnemyData_SO record;
        Diagnostics diag;
        // Reading fills the record and validate then judges it; both write to the same
        // diagnostics.
        readRecord(Json::parse(c.json), record, diag, "enemies/data/A.json");
        EXPECT_FALSE(record.validate(diag, "enemies/data/A.json")) << c.json;
        EXPECT_TRUE(HasError(diag, "enemies/data/A.json", c.pointer, "must cost something"))
            << diag.toString();
    }
    LevelData_SO level = MakeLevel(2);
    // One entry, even a blank one, keeps the list from being empty, so the rate is what the first
    // check is about.
    level.enemySpawnDataList.push_back({});
    // The second rate is the bad one, hence index 1 at the end of the expected pointer.
    level.strengthMulRate = {1, 0};
    Diagnostics diag;
    EXPECT_FALSE(level.validate(diag, "levels/x.json", "/levelDatas/0"));
    EXPECT_TRUE(HasError(diag, "levels/x.json", "/levelDatas/0/strengthMulRate/1", "at least 0.01"))
        << diag.toString();
    level.strengthMulRate = {1};
    level.enemySpawnDataList.clear();
    // Without this the errors of the first validation would still be in the list when the second
    // is checked.
    diag.clear();
    EXPECT_FALSE(level.validate(diag, "levels/x.json", "/levelDatas/0"));
    EXPECT_TRUE(
        HasError(diag, "levels/x.json", "/levelDatas/0/enemySpawnDataList", "at least one enemy kind"))
        << diag.toString();
}

namespace {

// The shipped content in a folder of its own, for a test to break.
class ContentCopy {
  public:
    // The process id and the counter give each copy its own folder, so test processes running side
    // by side and several copies in one process do not collide. A folder left under the same name
    // is removed first, since old files would otherwise mix with the new copy.
    ContentCopy() {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("heliostat-playable-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::copy(fs::path(HELIOSTAT_SOURCE_DIR) / "content", root_, fs::copy_options::recursive);
    }
    ~ContentCopy() { fs::remove_all(root_); }
    std::string dir() const { return root_.string(); }
    Json read(const std::string& rel) const {
        std::ifstream in(root_ / rel);
        return Json::parse(in);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything loads it.
    void write(const std::string& rel, const Json& j) const { std::ofstream(root_ / rel) << j.dump(1); }
    // Drops the map's layer of that name.
    void dropLayer(const std::string& rel, const std::string& layer) const {
        // Layers are copied over one by one except those with the given name. If no layer has that
        // name, the map is written back with the same layers.
        Json m = read(rel);
        Json kept = Json::array();
        for (auto& l : m["layers"])
            if (l["name"] != layer) kept.push_back(l);
        m["layers"] = kept;
        write(rel, m);
    }

  private:
    fs::path root_;
};

} // namespace

TEST(LevelCanBePlayed, TheShippedLevelsCanAllBePlayed) {
    AssetDatabase db;
    Diagnostics diag;
    ASSERT_TRUE(tools::loadGameContent(db, std::string(HELIOSTAT_SOURCE_DIR) + "/content", diag))
        << diag.toString();
    int levels = 0;
    for (auto& [path, group] : db.all<LevelDataGroup_SO>())
        for (auto& level : group->levelDatas) {
            std::string why;
            EXPECT_TRUE(LevelCanBePlayed(level, why)) << path << ": " << why;
            ++levels;
        }
    // Guards against a loop that ran over nothing: with no groups loaded, the checks above would
    // pass without testing a level.
    EXPECT_GE(levels, 5);
    std::string why;
    // A level left at its defaults must be refused, so the function is seen to say no as well as
    // yes.
    EXPECT_FALSE(LevelCanBePlayed(LevelData_SO{}, why));
    EXPECT_EQ(why, "the level has no days");
}

TEST(LevelCanBePlayed, LevelsWhoseMapOrFieldsWereRefusedAreNotPlayedAndSayWhy) {
    ContentCopy content;
    // Three different faults: map 1-1 loses its towers, 1-2 keeps them but each becomes a wall,
    // and 1-3 loses its routes. The second map can still be read, so its fault shows up only when
    // the level that uses it is checked.
    content.dropLayer("levels/chapter1/maps/1-1.tmj", "towers");
    Json m2 = content.read("levels/chapter1/maps/1-2.tmj");
    // The loops go by reference, so the new template names end up in m2 itself, which is then
    // written back.
    for (auto& l : m2["layers"])
        if (l["name"] == "towers")
            for (auto& o : l["objects"])
                for (auto& p : o["properties"])
                    if (p["name"] == "template") p["value"] = "towers/Wall";
    content.write("levels/chapter1/maps/1-2.tmj", m2);
    content.dropLayer("levels/chapter1/maps/1-3.tmj", "routes");

    AssetDatabase db;
    Diagnostics diag;
    // Loading reports failure, yet the groups can still be found in the database below. That is
    // why a level needs its own check before it is played.
    EXPECT_FALSE(tools::loadGameContent(db, content.dir(), diag));
    EXPECT_TRUE(HasError(diag, "levels/chapter1/level_1_2.json", "/levelDatas/0/levelTemplate",
                         "its map levels/chapter1/maps/1-2.tmj has no sun tower"))
        << diag.toString();
    struct Case {
        const char* group;
        const char* because;
    };
    for (const Case& c :
         {Case{"levels/chapter1/level_1_1.json", "1-1.tmj: error: the map has no Tower"},
          Case{"levels/chapter1/level_1_2.json", "has no sun tower"},
          Case{"levels/chapter1/level_1_3.json", "1-3.tmj: error: the map has no Spawnpoint"}}) {
        const LevelDataGroup_SO* group = db.find<LevelDataGroup_SO>(c.group);
        ASSERT_NE(group, nullptr) << c.group;
        // Every level of the group is refused, challenges included, not just the main one.
        for (auto& level : group->levelDatas) {
            std::string why;
            EXPECT_FALSE(LevelCanBePlayed(level, why)) << c.group;
            EXPECT_NE(why.find(c.because), std::string::npos) << why;
        }
    }
}

TEST(LevelCanBePlayed, PlayRefusesToStartALevelThatCannotBePlayed) {
    ContentCopy content;
    content.dropLayer("levels/chapter1/maps/1-1.tmj", "routes");
    Json group = content.read("levels/chapter1/level_1_2.json");
    // Here the fault is in a field of the level itself, while the map of level 1-2 stays whole.
    group["levelDatas"][0]["playerStartMoney"] = -5;
    content.write("levels/chapter1/level_1_2.json", group);
    // An enemy kind of level 1-3 that costs nothing: its waves would never end.
    Json level13 = content.read("levels/chapter1/level_1_3.json");
    std::string kind = level13["levelDatas"][0]["enemySpawnDataList"][0]["enemyTemplate"];
    // Takes what follows the last slash of the template as the file name: enemies/NormalSquare
    // would give enemies/data/NormalSquare.json.
    std::string data = "enemies/data/" + kind.substr(kind.rfind('/') + 1) + ".json";
    Json enemy = content.read(data);
    enemy["enemyStrength"] = 0;
    content.write(data, enemy);
    struct Case {
        const char* level;
        std::string because;
    };
    // The reasons come from three places, a map, a level field and an enemy record, and each must
    // reach the message about the level that depends on it.
    for (const Case& c : {Case{"Level 1-1", "1-1.tmj: error: the map has no Spawnpoint"},
                          Case{"Level 1-2", "/levelDatas/0/playerStartMoney"},
                          Case{"Level 1-3", data + ": /enemyStrength"}}) {
        const char* level = c.level;
        SCOPED_TRACE(level);
        // Both streams are captured because the test reads them apart: the summary would go to
        // standard output, the refusal goes to standard error. Capture ends before the checks, so
        // their own messages are not swallowed.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int code = tools::play({"--content", content.dir(), "--level", level, "--bot", "greedy"});
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(code, 0);
        EXPECT_EQ(out.find("\"result\""), std::string::npos) << "no summary of a level never played: " << out;
        EXPECT_NE(err.find(std::string("'") + level + "' challenge 0 cannot be played"), std::string::npos)
            << err;
        EXPECT_NE(err.find(c.because), std::string::npos) << err;
    }
}
