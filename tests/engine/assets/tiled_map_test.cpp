// The Tiled map reader: a small map read whole, and the refusals, each naming the file and the place.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/tiled_map.h"

using namespace hs;

namespace {

// Reads one small map written in the test and checks its tiles, objects and properties, then
// breaks copies of it and expects an error at a named place. smallMap() parses a new document on
// each call, so an edit stays within its case. The edits reach layers, objects and cells by index,
// so reordering smallMap() means changing them too. The last test covers a syntax error and a
// layer kind that is skipped.
const std::string kFile = "levels/test/small.tmj";

// A 3 x 2 map: two tilesets (the second from Tiled 1.9, with "class"), a flipped tile, a group layer,
// and one object of each shape with properties of every supported type.
Json smallMap() {
    // Cell (x, y) is data[y * 3 + x], counted from the top row. The number 2147483650 is
    // 2147483648, the horizontal flip bit, plus tile id 2. The tileset "terrain" covers ids 1 to 4
    // and "marks" 5 and 6, so id 6 is tile 6 - 5 = 1 of marks, class Gold, and id 3 is tile 2 of
    // terrain, type Sea.
    return Json::parse(R"({
      "type": "map", "orientation": "orthogonal", "infinite": false, "renderorder": "right-down",
      "width": 3, "height": 2, "tilewidth": 32, "tileheight": 32,
      "properties": [{"name": "music", "type": "string", "value": "battle"}],
      "tilesets": [
        {"firstgid": 5, "name": "marks", "tilecount": 2, "columns": 2,
         "tiles": [{"id": 1, "class": "Gold"}]},
        {"firstgid": 1, "name": "terrain", "tilecount": 4, "columns": 4,
         "tiles": [{"id": 0, "type": "Ground"}, {"id": 2, "type": "Sea", "properties": [{"name": "deep", "type": "bool", "value": true}]}]}
      ],
      "layers": [
        {"type": "tilelayer", "id": 1, "name": "ground", "width": 3, "height": 2, "x": 0, "y": 0,
         "data": [1, 2147483650, 3, 0, 6, 1]},
        {"type": "group", "id": 2, "name": "marks", "layers": [
          {"type": "tilelayer", "id": 3, "name": "top", "width": 3, "height": 2, "data": [0, 0, 0, 0, 0, 6]}
        ]},
        {"type": "objectgroup", "id": 4, "name": "objects", "objects": [
          {"id": 1, "name": "north", "type": "Spawnpoint", "ellipse": true, "x": 16, "y": 8, "width": 32, "height": 32,
           "properties": [{"name": "route", "type": "object", "value": 2},
                          {"name": "spawnValue", "type": "float", "value": 1.5},
                          {"name": "pushDay", "type": "int", "value": 2},
                          {"name": "anime", "type": "bool", "value": false},
                          {"name": "approveEnemyTypes", "value": "Circle,Square"}]},
          {"id": 2, "class": "Waypoint", "x": 64, "y": 0, "width": 32, "height": 64},
          {"id": 3, "type": "Tower", "point": true, "x": 80, "y": 48, "rotation": 90, "width": 0, "height": 0}
        ]}
      ]
    })");
}

std::string messages(const Diagnostics& d) {
    return d.toString();
}

} // namespace

TEST(TiledMapReader, ReadsTilesObjectsAndProperties) {
    TiledMap map;
    Diagnostics diag;
    ASSERT_TRUE(readTiledMap(smallMap(), kFile, map, diag)) << messages(diag);
    EXPECT_TRUE(diag.empty()) << messages(diag);
    EXPECT_EQ(map.width, 3);
    EXPECT_EQ(map.height, 2);
    EXPECT_EQ(map.tileWidth, 32);
    EXPECT_EQ(map.properties.find("music")->text, "battle");

    // Tilesets are put in order of their first id, whatever the file's order.
    ASSERT_EQ(map.tilesets.size(), 2u);
    EXPECT_EQ(map.tilesets[0].name, "terrain");

    ASSERT_EQ(map.tileLayers.size(), 2u);
    const TiledTileLayer& ground = map.tileLayers[0];
    EXPECT_EQ(ground.gid(1, 0), 2u) << "the horizontal flip bit is cleared";
    // The value is an index into the layer's data, here 1 for cell (1, 0); -1 means no tile is
    // flipped.
    EXPECT_EQ(ground.firstFlipped, 1) << "and where a flip was is kept";
    EXPECT_EQ(map.tileLayers[1].firstFlipped, -1);
    EXPECT_EQ(map.tileKind(ground.gid(0, 0)), "Ground");
    EXPECT_EQ(map.tileKind(ground.gid(2, 0)), "Sea");
    EXPECT_EQ(map.tileKind(ground.gid(1, 0)), "") << "a tile the tileset does not list has no class";
    EXPECT_EQ(map.tileKind(ground.gid(1, 1)), "Gold")
        << "the second tileset's tile 1, class as written by 1.9";
    EXPECT_EQ(map.tileKind(ground.gid(0, 1)), "") << "0 is an empty cell";
    // tile() takes the id as used in the layers, not the id within the tileset: 3 is tile 2 of
    // terrain.
    EXPECT_TRUE(map.tile(3)->properties.find("deep")->flag);
    // The group is not a tile layer of its own in the result; its name becomes a prefix of the
    // layer inside it.
    EXPECT_EQ(map.tileLayers[1].name, "marks/top");

    ASSERT_EQ(map.objectLayers.size(), 1u);
    const TiledObject* spawn = map.object(1);
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->kind, "Spawnpoint");
    EXPECT_EQ(spawn->shape, TiledShape::Ellipse);
    EXPECT_DOUBLE_EQ(spawn->x, 16);
    // Object 1 refers to object 2, which follows it in the file, so a reference cannot be judged
    // until the objects after it are read.
    EXPECT_EQ(spawn->properties.find("route")->objectId, 2);
    EXPECT_EQ(spawn->properties.find("spawnValue")->number, 1.5);
    EXPECT_EQ(spawn->properties.find("pushDay")->type, TiledPropertyType::Int);
    EXPECT_FALSE(spawn->properties.find("anime")->flag);
    EXPECT_EQ(spawn->properties.find("approveEnemyTypes")->text, "Circle,Square") << "untyped means string";
    // This object writes its kind as "class" where the other two write "type"; both end up in
    // kind.
    EXPECT_EQ(map.object(2)->kind, "Waypoint");
    EXPECT_EQ(map.object(2)->shape, TiledShape::Rectangle);
    EXPECT_EQ(map.object(3)->shape, TiledShape::Point) << "a point may carry a rotation";
    // An id that no object has gives null.
    EXPECT_EQ(map.object(4), nullptr);
}

TEST(TiledMapReader, RefusesWhatItCannotReadAndSaysWhere) {
    struct Case {
        const char* what;
        // Changes a fresh smallMap() in one respect, so that the error can be put down to it.
        std::function<void(Json&)> edit;
        const char* where;   // the place named in the message
        const char* message; // a fragment of it
    };
    // Places follow from the edited index: data[4] in a map 3 wide is cell (1, 1), as 4 = 1 * 3 +
    // 1. Id 7 is the first past marks, which ends at 6. Erasing one element of the ground layer
    // leaves 5 cells where 6 are expected.
    const Case cases[] = {
        {"infinite map", [](Json& j) { j["infinite"] = true; }, "/infinite", "infinite"},
        {"isometric map", [](Json& j) { j["orientation"] = "isometric"; }, "/orientation", "only orthogonal"},
        {"external tileset",
         [](Json& j) {
             // Replaces the whole tileset, so the embedded tile list is gone and just the
             // reference to a file remains.
             j["tilesets"][0] = {{"firstgid", 5}, {"source", "marks.tsx"}};
         },
         "/tilesets/0", "'marks.tsx' is an external file"},
        {"base64 layer",
         [](Json& j) {
             j["layers"][0]["encoding"] = "base64";
             j["layers"][0]["data"] = "AQAAAA==";
         },
         "layer 'ground'", "base64"},
        {"compressed layer",
         [](Json& j) {
             // The compression is what the message has to name, though the encoding alone would
             // already be refused.
             j["layers"][0]["encoding"] = "base64";
             j["layers"][0]["compression"] = "zlib";
         },
         "layer 'ground'", "zlib-compressed"},
        {"unknown tile id", [](Json& j) { j["layers"][0]["data"][4] = 9; }, "layer 'ground', cell (1, 1)",
         "tile id 9 is in no tileset"},
        {"tile id in a gap of a tileset", [](Json& j) { j["layers"][1]["layers"][0]["data"][0] = 7; },
         "layer 'marks/top', cell (0, 0)", "tile id 7"},
        {"layer of another size", [](Json& j) { j["layers"][0]["data"].erase(0); }, "layer 'ground'",
         "holds 5 cells, expected 3 x 2 = 6"},
        {"dangling object reference",
         [](Json& j) { j["layers"][2]["objects"][0]["properties"][0]["value"] = 40; }, "object 1",
         "property 'route' refers to object 40, which does not exist"},
        {"rotated area", [](Json& j) { j["layers"][2]["objects"][1]["rotation"] = 30; }, "object 2",
         "rotated areas are not supported (rotation 30)"},
        {"property of an unknown type",
         [](Json& j) {
             j["layers"][2]["objects"][2]["properties"] = {
                 {{"name", "tint"}, {"type", "color"}, {"value", "#ff0000"}}};
         },
         "object 3", "property 'tint' has type 'color'"},
        {"polygon", [](Json& j) { j["layers"][2]["objects"][1]["polygon"] = Json::array(); }, "object 2",
         "polygons are not supported"},
        {"two objects with one id", [](Json& j) { j["layers"][2]["objects"][2]["id"] = 1; }, "object 1",
         "two objects have this id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json j = smallMap();
        c.edit(j);
        TiledMap map;
        Diagnostics diag;
        EXPECT_FALSE(readTiledMap(j, kFile, map, diag));
        ASSERT_GE(diag.errorCount(), 1);
        // An edit may cause more than one message, so it is enough that one of them has the file,
        // the place and the fragment.
        bool found = false;
        for (auto& d : diag.all())
            found |=
                d.file == kFile && d.pointer == c.where && d.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << messages(diag);
    }
}

TEST(TiledMapReader, ReportsSyntaxErrorsAndSkipsImageLayersWithAWarning) {
    TiledMap map;
    Diagnostics diag;
    EXPECT_FALSE(readTiledMapText("{\"width\": 3,,}", kFile, map, diag));
    EXPECT_NE(messages(diag).find(kFile + ": line 1"), std::string::npos) << messages(diag);

    Json j = smallMap();
    j["layers"].push_back({{"type", "imagelayer"}, {"name", "sketch"}, {"image", "sketch.png"}});
    // Drops the syntax error from the first half; otherwise it would be all()[0] and the warning
    // would not be found there.
    diag.clear();
    // A skipped image layer is a warning, so the read still succeeds.
    EXPECT_TRUE(readTiledMap(j, kFile, map, diag));
    ASSERT_EQ(diag.warningCount(), 1) << messages(diag);
    EXPECT_EQ(diag.all()[0].pointer, "layer 'sketch'");
}
