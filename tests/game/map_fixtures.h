// Small maps for the map tests: tile layers and Tiled maps drawn as rows of letters.
//   G Ground  S Sea  H Hill  B BrokenGround  $ Gold  C Crystal  P Spawner  . no tile
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/world.h"
#include "game/map/tilemap.h"

namespace hs::game::test {

inline const char* TileNameOf(char c) {
    switch (c) {
    case 'G':
        return "Ground";
    case 'S':
        return "Sea";
    case 'H':
        return "Hill";
    case 'B':
        return "BrokenGround";
    case '$':
        return "Gold";
    case 'C':
        return "Crystal";
    case 'P':
        return "Spawner";
    default:
        return "";
    }
}

// A scene tile layer whose top-left letter is the cell (left, top); rows go down from there.
inline Tilemap& MakeLevelLayer(World& world, const std::vector<std::string>& rows, int left = 0,
                               int top = 0) {
    GameObject& map = world.createObject("Map");
    GameObject& layer = world.createObject("LevelTilemap", &map.transform());
    Tilemap& t = layer.addComponent<Tilemap>();
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            t.SetTile(left + static_cast<int>(c), top - static_cast<int>(r), TileNameOf(rows[r][c]));
    return t;
}

// A Tiled map (32-pixel cells, one embedded tileset of the seven kinds) with the given objects.
inline Json TiledFromRows(const std::vector<std::string>& rows, Json objects = Json::array()) {
    const std::string kinds = "GSHB$CP";
    Json data = Json::array();
    for (auto& row : rows)
        for (char c : row)
            data.push_back(c == '.' ? 0 : static_cast<int>(kinds.find(c)) + 1);
    Json tiles = Json::array();
    for (size_t i = 0; i < kinds.size(); ++i)
        tiles.push_back({{"id", i}, {"type", TileNameOf(kinds[i])}});
    int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    return {{"type", "map"},
            {"orientation", "orthogonal"},
            {"infinite", false},
            {"width", w},
            {"height", h},
            {"tilewidth", 32},
            {"tileheight", 32},
            {"tilesets",
             Json::array(
                 {{{"firstgid", 1}, {"name", "kinds"}, {"tilecount", 7}, {"columns", 7}, {"tiles", tiles}}})},
            {"layers",
             Json::array({{{"type", "tilelayer"},
                           {"id", 1},
                           {"name", "ground"},
                           {"width", w},
                           {"height", h},
                           {"data", data}},
                          {{"type", "objectgroup"}, {"id", 2}, {"name", "objects"}, {"objects", objects}}})}};
}

// A Tiled object of a class; shape "ellipse", "point" or "" (rectangle); box in pixels.
inline Json ObjectJson(int id, const std::string& kind, const std::string& shape, double x, double y,
                       double w = 0, double h = 0, Json properties = Json::array()) {
    Json o = {{"id", id},
              {"type", kind},
              {"x", x},
              {"y", y},
              {"width", w},
              {"height", h},
              {"properties", properties}};
    if (!shape.empty()) o[shape] = true;
    return o;
}

inline Json Prop(const std::string& name, const std::string& type, Json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
}

} // namespace hs::game::test
