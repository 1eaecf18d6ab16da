// The Tiled map reader: structure checks, tile layers, embedded tilesets, objects and their properties.
#include "engine/assets/tiled_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_set>

#include "engine/assets/json_text.h"

namespace hs {

// Scans in file order, so of two properties with the same name the first wins. The pointer goes
// into items and is lost when that vector grows or is destroyed.
const TiledProperty* TiledProperties::find(std::string_view name) const {
    for (auto& p : items)
        if (p.name == name) return &p;
    return nullptr;
}

const TiledTile* TiledTileset::tile(uint32_t localId) const {
    for (auto& t : tiles)
        if (t.id == localId) return &t;
    return nullptr;
}

// A collection can have gaps in its ids, so only a listed tile counts. A plain tileset lists just
// some of its tiles, so there a missing entry proves nothing and the range 0 to tileCount - 1
// decides.
bool TiledTileset::holds(uint32_t localId) const {
    return collection ? tile(localId) != nullptr : localId < tileCount;
}

namespace {

// The tileset a gid falls in: the one with the largest first id not above it.
const TiledTileset* tilesetOf(const std::vector<TiledTileset>& sets, uint32_t gid) {
    // Only the lower end is tested: with first ids 1 and 101, gid 150 gives the second set even if
    // that set has 10 tiles. Callers must still check the local id. The full scan needs no sorted
    // list.
    const TiledTileset* best = nullptr;
    for (auto& s : sets)
        if (s.firstGid <= gid && (!best || s.firstGid > best->firstGid)) best = &s;
    return best;
}

} // namespace

const TiledTile* TiledMap::tile(uint32_t gid) const {
    // Clearing the flip bits first lets a raw value from a file work too: 0x80000005 looks up gid
    // 5. The test for 0 has to follow the mask, since a value with only flip bits is an empty
    // cell.
    gid &= ~kTiledFlipBits;
    if (gid == 0) return nullptr;
    const TiledTileset* set = tilesetOf(tilesets, gid);
    return set ? set->tile(gid - set->firstGid) : nullptr;
}

std::string_view TiledMap::tileKind(uint32_t gid) const {
    const TiledTile* t = tile(gid);
    // The view points into the tile's own string, so it is valid only while the map's tilesets
    // stay unchanged.
    return t ? std::string_view(t->kind) : std::string_view();
}

const TiledObject* TiledMap::object(int id) const {
    auto it = objectIndex_.find(id);
    if (it == objectIndex_.end()) return nullptr;
    // The stored positions are used without a bounds check, so the index must match the layers:
    // after objects are added, removed or moved, call indexObjects before looking one up.
    return &objectLayers[it->second.first].objects[it->second.second];
}

// Stores positions, not pointers, so the lookup stays right when a map is copied or moved. emplace
// keeps the first entry when two objects share an id.
void TiledMap::indexObjects() {
    objectIndex_.clear();
    for (size_t l = 0; l < objectLayers.size(); ++l)
        for (size_t i = 0; i < objectLayers[l].objects.size(); ++i)
            objectIndex_.emplace(objectLayers[l].objects[i].id, std::make_pair(l, i));
}

std::string tiledCellName(const std::string& layer, int column, int row) {
    return "layer '" + layer + "', cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

std::string tiledObjectName(int id) {
    return "object " + std::to_string(id);
}

namespace {

// Member readers that never throw on a member of the wrong type: they give the default instead.
bool boolOr(const Json& j, const char* name, bool def) {
    auto it = j.find(name);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}
int intOr(const Json& j, const char* name, int def) {
    auto it = j.find(name);
    return it != j.end() && it->is_number_integer() ? static_cast<int>(it->get<int64_t>()) : def;
}
double numberOr(const Json& j, const char* name, double def) {
    auto it = j.find(name);
    return it != j.end() && it->is_number() ? it->get<double>() : def;
}
// A whole number >= 0 (parsed files hold them unsigned, JSON built in code signed).
bool unsignedValue(const Json& v, uint64_t& out) {
    // Real numbers are refused even when whole, such as 3.0. On false, out is left as it was.
    if (v.is_number_unsigned())
        out = v.get<uint64_t>();
    else if (v.is_number_integer() && v.get<int64_t>() >= 0)
        out = static_cast<uint64_t>(v.get<int64_t>());
    else
        return false;
    return true;
}

const char* jsonTypeName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "true/false";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::number_float:
        return "a real number";
    default:
        return "a whole number";
    }
}

// Reads one map, keeping the file name and the sink for every message.
class Reader {
  public:
    Reader(const std::string& file, Diagnostics& diag)
        : file_(file), diag_(diag), before_(diag.errorCount()) {}

    bool read(const Json& j, TiledMap& map) {
        // Starts from an empty map so nothing from an earlier use of the caller's record survives,
        // even on the early returns.
        map = TiledMap{};
        map.file = file_;
        if (!j.is_object()) {
            error("", std::string("expected a Tiled map (a JSON object), found ") + jsonTypeName(j));
            return false;
        }
        if (auto t = j.find("type"); t != j.end() && t->is_string() && *t != "map") {
            error("/type", "this is a Tiled " + t->get<std::string>() + " file, not a map");
            return false;
        }
        // Reported without returning, so the remaining problems of the map show up in the same
        // run. The added error still makes the final result false.
        if (auto o = j.find("orientation"); o != j.end() && (!o->is_string() || *o != "orthogonal")) {
            error("/orientation", "the map is " + (o->is_string() ? o->get<std::string>() : o->dump()) +
                                      "; only orthogonal maps are supported");
        }
        if (auto inf = j.find("infinite"); inf != j.end() && inf->is_boolean() && inf->get<bool>()) {
            error("/infinite", "the map is infinite; give it a fixed size (Map Properties: untick Infinite)");
            return false;
        }
        // The single & is deliberate: it evaluates all four calls, so each bad member is reported
        // in one run. With && the first failure would hide the others.
        bool sized = intMember(j, "width", "", map.width, 1, TiledLimits::kMaxSide) &
                     intMember(j, "height", "", map.height, 1, TiledLimits::kMaxSide) &
                     intMember(j, "tilewidth", "", map.tileWidth, 1, TiledLimits::kMaxTileSize) &
                     intMember(j, "tileheight", "", map.tileHeight, 1, TiledLimits::kMaxTileSize);
        // Two sides that are each allowed can still be too many together: 512 x 512 = 262144 cells
        // against a limit of 65536, while 256 x 256 just passes.
        if (sized && static_cast<int64_t>(map.width) * map.height > TiledLimits::kMaxCells) {
            error("", "the map is " + std::to_string(map.width) + " x " + std::to_string(map.height) + " = " +
                          std::to_string(static_cast<int64_t>(map.width) * map.height) +
                          " cells; a map holds at most " + std::to_string(TiledLimits::kMaxCells));
            sized = false;
        }
        if (!sized) {
            // Nothing more can be placed on a map without a usable size.
            map.width = map.height = 0;
            return false;
        }
        readProperties(j, "", map.properties);
        // Tilesets must be read before the layers, because each non-empty cell is checked against
        // map.tilesets as it is read.
        readTilesets(j, map);
        if (auto layers = j.find("layers"); layers != j.end()) {
            if (!layers->is_array())
                error("/layers", std::string("expected a list, found ") + jsonTypeName(*layers));
            else if (sized)
                readLayers(*layers, "/layers", "", map);
        } else {
            error("", "the map has no \"layers\"");
        }
        // Runs after all layers are read, since a property may point at an object that comes later
        // in the file or in another layer.
        checkObjects(map);
        return diag_.errorCount() == before_;
    }

  private:
    void error(const std::string& where, const std::string& message) { diag_.error(file_, where, message); }
    void warning(const std::string& where, const std::string& message) {
        diag_.warning(file_, where, message);
    }

    // A whole number member in [min, max]; reports a missing or bad one.
    bool intMember(const Json& j, const char* name, const std::string& ptr, int& out, int min,
                   int max = 1'000'000) {
        auto it = j.find(name);
        if (it == j.end()) {
            error(ptr, std::string("missing \"") + name + "\"");
            return false;
        }
        // Values held unsigned are compared as unsigned first; converting one above the int64
        // range would wrap, so 18446744073709551615 would turn into -1. A failed check leaves out
        // untouched, so the caller's starting value remains.
        if (!it->is_number_integer() ||
            (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(max)) ||
            it->get<int64_t>() < min || it->get<int64_t>() > max) {
            error(ptr + "/" + name, "expected a whole number from " + std::to_string(min) + " to " +
                                        std::to_string(max) + ", found " + it->dump());
            return false;
        }
        out = static_cast<int>(it->get<int64_t>());
        return true;
    }

    static std::string textMember(const Json& j, const char* name) {
        auto it = j.find(name);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    // The Tiled class of a tile or object: "type" in most versions, "class" in 1.9.
    static std::string kindOf(const Json& j) {
        // "class" wins when both are present; an empty or non-text "class" falls back to "type".
        std::string c = textMember(j, "class");
        return c.empty() ? textMember(j, "type") : c;
    }

    void readProperties(const Json& owner, const std::string& where, TiledProperties& out) {
        auto it = owner.find("properties");
        if (it == owner.end()) return;
        if (!it->is_array()) {
            error(where, "\"properties\" should be a list");
            return;
        }
        // A list over the limit is dropped whole, before any record is made. Below it, a bad entry
        // is skipped alone and the others are kept.
        if (it->size() > TiledLimits::kMaxProperties) {
            error(where, std::to_string(it->size()) + " properties; an owner has at most " +
                             std::to_string(TiledLimits::kMaxProperties));
            return;
        }
        for (auto& p : *it) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
                error(where, "a property without a name");
                continue;
            }
            TiledProperty prop;
            prop.name = p["name"].get<std::string>();
            // A property without a type is taken as a string.
            std::string type =
                p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "string";
            // A missing value reads as null, which fails each type test below and so is reported
            // instead of quietly becoming a default. It is static so that the reference v stays
            // valid without a copy.
            static const Json kNone;
            const Json& v = p.contains("value") ? p["value"] : kNone;
            std::string bad = "property '" + prop.name + "' ";
            if (type == "string") {
                prop.type = TiledPropertyType::String;
                if (!v.is_string()) {
                    error(where, bad + "should hold a text");
                    continue;
                }
                prop.text = v.get<std::string>();
            } else if (type == "int") {
                prop.type = TiledPropertyType::Int;
                if (!v.is_number_integer()) {
                    error(where, bad + "should hold a whole number");
                    continue;
                }
                // Int shares the double field with Float; a double holds whole numbers exactly up
                // to 2^53.
                prop.number = v.get<double>();
            } else if (type == "float") {
                prop.type = TiledPropertyType::Float;
                if (!v.is_number()) {
                    error(where, bad + "should hold a number");
                    continue;
                }
                prop.number = v.get<double>();
            } else if (type == "bool") {
                prop.type = TiledPropertyType::Bool;
                if (!v.is_boolean()) {
                    error(where, bad + "should hold true or false");
                    continue;
                }
                prop.flag = v.get<bool>();
            } else if (type == "object") {
                prop.type = TiledPropertyType::Object;
                // Only the range is checked here, because the objects may not have been read yet;
                // checkObjects later tests that the id exists. 0 passes and means no object.
                if (!v.is_number_integer() || v.get<int64_t>() < 0 ||
                    v.get<int64_t>() > std::numeric_limits<int>::max()) {
                    error(where, bad + "should hold an object id");
                    continue;
                }
                prop.objectId = static_cast<int>(v.get<int64_t>());
            } else {
                error(where, bad + "has type '" + type +
                                 "'; the supported types are string, int, float, bool and object");
                continue;
            }
            // Reached only when type and value agree, so the list holds no half-filled property.
            out.items.push_back(std::move(prop));
        }
    }

    void readTilesets(const Json& j, TiledMap& map) {
        auto it = j.find("tilesets");
        if (it == j.end()) return;
        if (!it->is_array()) {
            error("/tilesets", "expected a list");
            return;
        }
        if (it->size() > TiledLimits::kMaxTilesets) {
            error("/tilesets", std::to_string(it->size()) + " tilesets; a map has at most " +
                                   std::to_string(TiledLimits::kMaxTilesets));
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& ts = (*it)[i];
            std::string ptr = "/tilesets/" + std::to_string(i);
            if (!ts.is_object()) {
                error(ptr, "expected a tileset object");
                continue;
            }
            // The skipped set does not enter map.tilesets, so cells using its ids can be reported
            // as well. Embedding the tileset clears both kinds of message.
            if (ts.contains("source")) {
                error(ptr, "tileset '" + textMember(ts, "source") +
                               "' is an external file; embed it in the map (Tilesets view: Embed Tileset)");
                continue;
            }
            TiledTileset set;
            set.name = textMember(ts, "name");
            int first = 0, count = 0;
            // The minimum is 1 because 0 stands for an empty cell.
            if (!intMember(ts, "firstgid", ptr, first, 1)) continue;
            set.firstGid = static_cast<uint32_t>(first);
            // Tested first because intMember reports a missing member as an error. Without a
            // tilecount the count stays 0, and a plain tileset then holds no tile at all; a
            // collection does not depend on it.
            if (ts.contains("tilecount"))
                intMember(ts, "tilecount", ptr, count, 0, TiledLimits::kMaxTileCount);
            set.tileCount = static_cast<uint32_t>(count);
            // Zero columns marks a collection of images. A missing or non-integer member gives -1
            // and so a plain tileset.
            set.collection = intOr(ts, "columns", -1) == 0;
            std::string where = "tileset '" + set.name + "'";
            if (auto tiles = ts.find("tiles"); tiles != ts.end() && tiles->is_array()) {
                if (tiles->size() > static_cast<size_t>(TiledLimits::kMaxTileCount)) {
                    error(ptr + "/tiles", std::to_string(tiles->size()) + " tiles; a tileset holds at most " +
                                              std::to_string(TiledLimits::kMaxTileCount));
                    continue;
                }
                for (auto& t : *tiles) {
                    uint64_t id = 0;
                    // The upper bound is the largest id that fits in the 28 bits left beside the
                    // flip bits.
                    if (!t.is_object() || !t.contains("id") || !unsignedValue(t["id"], id) ||
                        id > 0xFFFFFFFu) {
                        error(where, "a tile without a valid id");
                        continue;
                    }
                    TiledTile tile;
                    tile.id = static_cast<uint32_t>(id);
                    tile.kind = kindOf(t);
                    // With 64 tiles the valid ids are 0 to 63. A collection is exempt, since its
                    // ids may exceed its number of tiles.
                    if (!set.collection && tile.id >= set.tileCount) {
                        error(where, "tile " + std::to_string(tile.id) + " is beyond its " +
                                         std::to_string(set.tileCount) + " tiles");
                        continue;
                    }
                    readProperties(t, where + ", tile " + std::to_string(tile.id), tile.properties);
                    set.tiles.push_back(std::move(tile));
                }
            }
            // For a collection this is a count, not an id range: tiles 0, 5 and 9 give 3, yet id 9
            // is valid. That is why holds() searches the list there.
            if (set.collection) set.tileCount = static_cast<uint32_t>(set.tiles.size());
            // Two sets with one first id would make tilesetOf's choice depend on list order. The
            // set is still added, so reading goes on, but the error makes the result false.
            for (auto& other : map.tilesets)
                if (other.firstGid == set.firstGid)
                    error(ptr, "two tilesets start at tile id " + std::to_string(first));
            map.tilesets.push_back(std::move(set));
        }
        // Gives the ascending order that TiledMap promises to its users, whatever the order in the
        // file.
        std::sort(map.tilesets.begin(), map.tilesets.end(),
                  [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    }

    // Walks the layer tree depth first and flattens it. ptr is the place in the JSON and prefix
    // the names of the enclosing groups: child "trees" of group "deco" at /layers/2 is named
    // "deco/trees" and found at /layers/2/layers/0.
    void readLayers(const Json& layers, const std::string& ptr, const std::string& prefix, TiledMap& map) {
        for (size_t i = 0; i < layers.size(); ++i) {
            const Json& l = layers[i];
            std::string lp = ptr + "/" + std::to_string(i);
            // The counter is shared by the whole recursion and counts groups too, so it also
            // bounds how deep groups can nest. Returning ends just this list; an enclosing list
            // stops at its own next layer with the same error.
            if (++layerCount_ > TiledLimits::kMaxLayers) {
                error(lp, "more than " + std::to_string(TiledLimits::kMaxLayers) +
                              " layers; the rest are not read");
                return;
            }
            if (!l.is_object()) {
                error(lp, "expected a layer object");
                continue;
            }
            std::string name = prefix + textMember(l, "name");
            std::string where = "layer '" + name + "'";
            std::string type = textMember(l, "type");
            double ox = numberOr(l, "offsetx", 0), oy = numberOr(l, "offsety", 0);
            // Groups are refused here too, since their offset would shift every child. Image
            // layers are exempt because they are skipped anyway. After the error the layer is
            // still read, to find its other problems.
            if ((ox != 0 || oy != 0) && type != "imagelayer")
                error(where, "layer offsets are not supported; set the layer's offset to 0, 0");
            if (type == "tilelayer")
                readTileLayer(l, name, where, map);
            else if (type == "objectgroup")
                readObjectLayer(l, name, where, map);
            else if (type == "group") {
                if (l.contains("layers") && l["layers"].is_array())
                    readLayers(l["layers"], lp + "/layers", name + "/", map);
            } else if (type == "imagelayer")
                warning(where, "image layers are not used by the game; it is skipped");
            else
                error(where, "unknown layer type '" + type + "'");
        }
    }

    void readTileLayer(const Json& l, const std::string& name, const std::string& where, TiledMap& map) {
        // Filled locally and added to the map at the very end: a fault in the layer's structure
        // drops the whole layer, while a bad cell only leaves that cell empty.
        TiledTileLayer layer;
        layer.id = intOr(l, "id", 0);
        layer.name = name;
        layer.visible = boolOr(l, "visible", true);
        readProperties(l, where, layer.properties);
        if (l.contains("chunks")) {
            error(where, "the layer is stored in chunks (an infinite map); give the map a fixed size");
            return;
        }
        std::string encoding = textMember(l, "encoding");
        std::string compression = textMember(l, "compression");
        // A named compression is refused whatever the encoding says, and it takes precedence in
        // the message: "zlib" gives "zlib-compressed".
        if (encoding == "base64" || !compression.empty()) {
            error(where,
                  "tile data is " +
                      (compression.empty() ? std::string("base64-encoded") : compression + "-compressed") +
                      "; save the map with the tile layer format CSV (Map Properties)");
            return;
        }
        if (!encoding.empty() && encoding != "csv") {
            error(where, "unknown tile data encoding '" + encoding + "'");
            return;
        }
        if (!intMember(l, "width", where, layer.width, 1) || !intMember(l, "height", where, layer.height, 1))
            return;
        // Besides keeping the layers aligned, this equality brings the layer under the map's cell
        // limit, as intMember's default bound alone allows a million per side. The allocation
        // below relies on it.
        if (layer.width != map.width || layer.height != map.height) {
            error(where, "the layer is " + std::to_string(layer.width) + " x " +
                             std::to_string(layer.height) + " cells but the map is " +
                             std::to_string(map.width) + " x " + std::to_string(map.height));
            return;
        }
        auto data = l.find("data");
        size_t expected = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        if (data == l.end() || !data->is_array()) {
            error(where, "the layer has no tile data list");
            return;
        }
        // The loop below indexes the list by cell without a bounds check, so the length must match
        // exactly.
        if (data->size() != expected) {
            error(where, "the layer holds " + std::to_string(data->size()) + " cells, expected " +
                             std::to_string(layer.width) + " x " + std::to_string(layer.height) + " = " +
                             std::to_string(expected));
            return;
        }
        // Filled with 0 so that a cell skipped by an error below stays empty.
        layer.gids.resize(expected, 0);
        for (size_t k = 0; k < expected; ++k) {
            const Json& v = (*data)[k];
            // Cells run row by row from the top left: with width 10, k = 23 is column 3, row 2.
            int col = static_cast<int>(k % static_cast<size_t>(layer.width));
            int row = static_cast<int>(k / static_cast<size_t>(layer.width));
            uint64_t raw = 0;
            // The value is held in 64 bits until this test, so one too large for 32 bits is
            // refused and not cut down to some other tile id.
            if (!unsignedValue(v, raw) || raw > std::numeric_limits<uint32_t>::max()) {
                error(tiledCellName(name, col, row), "tile value " + v.dump() + " is not a tile id");
                continue;
            }
            // 0x80000003 becomes gid 3 and, since it differs from the raw value, counts as
            // flipped.
            uint32_t gid = static_cast<uint32_t>(raw) & ~kTiledFlipBits;
            // Flipping is no error here; the first such cell is only recorded, for users of the
            // map to judge. It is noted before the tileset check, so it may be a cell that is then
            // refused.
            if (gid != raw && layer.firstFlipped < 0) layer.firstFlipped = static_cast<int>(k);
            if (gid != 0) {
                const TiledTileset* set = tilesetOf(map.tilesets, gid);
                // tilesetOf finds the set by its first id alone, so holds() must check the rest:
                // in a single set starting at 1 with 64 tiles, gid 65 has local id 64 and is
                // refused.
                if (!set || !set->holds(gid - set->firstGid)) {
                    error(tiledCellName(name, col, row),
                          "tile id " + std::to_string(gid) + " is in no tileset of the map");
                    continue;
                }
            }
            layer.gids[k] = gid;
        }
        map.tileLayers.push_back(std::move(layer));
    }

    void readObjectLayer(const Json& l, const std::string& name, const std::string& where, TiledMap& map) {
        TiledObjectLayer layer;
        layer.id = intOr(l, "id", 0);
        layer.name = name;
        layer.visible = boolOr(l, "visible", true);
        readProperties(l, where, layer.properties);
        auto objects = l.find("objects");
        // A layer without an object list is kept as an empty layer.
        if (objects != l.end() && objects->is_array()) {
            for (size_t i = 0; i < objects->size(); ++i) {
                // Counts objects across all layers of the map. The break still keeps this layer
                // with what was read so far; a later layer that has objects reports the limit
                // again.
                if (++objectCount_ > TiledLimits::kMaxObjects) {
                    error(where, "more than " + std::to_string(TiledLimits::kMaxObjects) +
                                     " objects in the map; the rest are not read");
                    break;
                }
                // The position goes along because an object without a valid id can only be named
                // by its place in the layer.
                readObject((*objects)[i], where, i, layer);
            }
        }
        map.objectLayers.push_back(std::move(layer));
    }

    static bool number(const Json& j, const char* name, double& out) {
        auto it = j.find(name);
        // A missing member is fine and leaves the default in place; false means a wrong type or a
        // value that is not finite.
        if (it == j.end()) return true;
        if (!it->is_number()) return false;
        out = it->get<double>();
        return std::isfinite(out);
    }
    static bool withinMap(double v) { return std::fabs(v) <= TiledLimits::kMaxPixels; }

    void readObject(const Json& o, const std::string& layerWhere, size_t index, TiledObjectLayer& layer) {
        // Ids start at 1 because 0 in an object property means it points at nothing. The upper
        // bound makes the cast to int exact.
        if (!o.is_object() || !o.contains("id") || !o["id"].is_number_integer() ||
            o["id"].get<int64_t>() <= 0 || o["id"].get<int64_t>() > std::numeric_limits<int>::max()) {
            error(layerWhere, "object #" + std::to_string(index + 1) + " in the layer has no valid id");
            return;
        }
        TiledObject obj;
        obj.id = static_cast<int>(o["id"].get<int64_t>());
        std::string where = tiledObjectName(obj.id);
        // Covers all object layers, as ids must be unique in the whole map. The id is taken before
        // the later checks, so a second object with it is refused even if the first one is dropped
        // below.
        if (!ids_.insert(obj.id).second) {
            error(where, "two objects have this id");
            return;
        }
        obj.name = textMember(o, "name");
        obj.kind = kindOf(o);
        obj.visible = boolOr(o, "visible", true);
        if (o.contains("template")) {
            error(where, "object templates (" + textMember(o, "template") +
                             ") are not supported; detach the object");
            return;
        }
        // An object with several of these members is reported once, for the first match in this
        // order.
        const char* unsupported = o.contains("polygon")    ? "polygons"
                                  : o.contains("polyline") ? "polylines"
                                  : o.contains("text")     ? "text objects"
                                  : o.contains("gid")      ? "tile objects"
                                                           : nullptr;
        if (unsupported) {
            error(where,
                  std::string(unsupported) + " are not supported; use a rectangle, an ellipse or a point");
            return;
        }
        if (!number(o, "x", obj.x) || !number(o, "y", obj.y) || !number(o, "width", obj.width) ||
            !number(o, "height", obj.height) || !number(o, "rotation", obj.rotation)) {
            error(where, "its position, size or rotation is not a number");
            return;
        }
        // Rotation shares the pixel bound, which keeps its value moderate too; the limit itself is
        // still accepted, in both directions.
        if (!withinMap(obj.x) || !withinMap(obj.y) || !withinMap(obj.width) || !withinMap(obj.height) ||
            !withinMap(obj.rotation)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", TiledLimits::kMaxPixels);
            error(where, std::string("its position, size or rotation is beyond ") + buf + " pixels");
            return;
        }
        // Point is tested first, so an object marked as both becomes a point.
        if (boolOr(o, "point", false))
            obj.shape = TiledShape::Point;
        else if (boolOr(o, "ellipse", false))
            obj.shape = TiledShape::Ellipse;
        else
            obj.shape = TiledShape::Rectangle;
        // Points skip these checks, since a point may be rotated. Neither error returns: the
        // object is still stored, so its properties are checked and references to it resolve.
        if (obj.shape != TiledShape::Point) {
            if (obj.width < 0 || obj.height < 0) error(where, "its size is negative");
            // Full turns leave no remainder and pass, such as 360 or -720; 45 and -90 do not. The
            // rotation is stored as written, so an accepted area may hold 360.
            if (std::fmod(obj.rotation, 360.0) != 0) {
                char deg[32];
                std::snprintf(deg, sizeof deg, "%g", obj.rotation);
                error(where, std::string("rotated areas are not supported (rotation ") + deg +
                                 "); set its rotation to 0");
            }
        }
        readProperties(o, where, obj.properties);
        layer.objects.push_back(std::move(obj));
    }

    // Object properties must point at objects of the map.
    void checkObjects(TiledMap& map) {
        // The lookups below go through the id index, so it has to be built first.
        map.indexObjects();
        auto check = [&](const TiledProperties& props, const std::string& where) {
            // An object refused while reading is not in the map, so a property pointing at it is
            // reported here too, next to the object's own error.
            for (auto& p : props.items)
                if (p.type == TiledPropertyType::Object && p.objectId != 0 && !map.object(p.objectId))
                    error(where, "property '" + p.name + "' refers to object " + std::to_string(p.objectId) +
                                     ", which does not exist");
        };
        check(map.properties, "");
        for (auto& l : map.tileLayers)
            check(l.properties, "layer '" + l.name + "'");
        for (auto& l : map.objectLayers) {
            check(l.properties, "layer '" + l.name + "'");
            for (auto& o : l.objects)
                check(o.properties, tiledObjectName(o.id));
        }
    }

    // Held by reference, like the sink below, so both must outlive the reader.
    const std::string& file_;
    Diagnostics& diag_;
    int before_;
    // Neither this set nor the counters below are reset by read(), so a reader serves one map
    // only; a second run would report the ids of the first as duplicates.
    std::unordered_set<int> ids_;
    size_t layerCount_ = 0;
    size_t objectCount_ = 0;
};

} // namespace

bool readTiledMap(const Json& json, const std::string& file, TiledMap& out, Diagnostics& diag) {
    // A fresh reader for each call starts with empty id and count state and takes the sink's
    // current error count as its baseline.
    Reader reader(file, diag);
    return reader.read(json, out);
}

bool readTiledMapText(const std::string& text, const std::string& file, TiledMap& out, Diagnostics& diag) {
    Json j;
    if (!parseJsonText(text, j, diag, file)) {
        // A text that fails to parse leaves the same result as a refused map: an empty record that
        // carries just the file name, with no data from an earlier read.
        out = TiledMap{};
        out.file = file;
        return false;
    }
    return readTiledMap(j, file, out, diag);
}

} // namespace hs
