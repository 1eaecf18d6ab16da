// Turning a Tiled map into the level's tile kinds, spawnpoints, routes and towers, with the game's checks.
#include "game/map/level_map_asset.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/asset_database.h"

namespace hs::game {

namespace {

// TileKind returns a reference, so cells outside the map need a string that outlives the call.
const std::string kNoKind;

// Beyond these a spawnpoint cannot work (no level lasts that many days; a weight that large drowns the rest
// and overflows their sum).
constexpr double kMaxDay = 10000;
constexpr double kMaxSpawnValue = 1e6;

// Shown to designers in error messages; it has to list the same names TileTypeFromName accepts.
constexpr const char* kKindList = "Ground, Sea, Hill, BrokenGround, Gold, Crystal or Spawner";

std::string cellName(int column, int row) {
    return "cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

// The short %g form keeps messages readable: 2.5 prints as 2.5 and 10000 as 10000, but a million
// prints as 1e+06.
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Strips spaces and tabs only. A text of nothing else gives an empty string, because `a` is then
// npos and must not reach substr.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Reads one Tiled object into the game's records; `file` and `diag` for every message.
class Builder {
  public:
    // Keeps references, so the arguments must outlive the builder. `out` must already hold the
    // Tiled map and its width and height, since the conversions and bounds checks read them;
    // `refs` may be null.
    Builder(const std::string& file, Diagnostics& diag, std::vector<PendingRef>* refs, LevelMapAsset& out)
        : file_(file), diag_(diag), refs_(refs), out_(out) {}

    // Starts with every cell empty and lets each layer write over the ones before it, which is how
    // the upper layer wins. The hole check comes last because it needs the merged result of all
    // layers.
    void tiles() {
        const TiledMap& map = out_.tiled;
        out_.tiles.assign(static_cast<size_t>(map.width) * static_cast<size_t>(map.height), std::string());
        for (auto& layer : map.tileLayers) {
            // The grid draws every tile as it is in the tileset: a flip would show one thing and play
            // another.
            if (layer.firstFlipped >= 0)
                error(tiledCellName(layer.name, layer.firstFlipped % layer.width,
                                    layer.firstFlipped / layer.width),
                      "the tile is flipped or rotated, which the game does not draw; place it unflipped "
                      "(in Tiled, pick the tile again from the tileset and paint over it)");
            for (int row = 0; row < layer.height; ++row)
                for (int col = 0; col < layer.width; ++col) {
                    uint32_t gid = layer.gid(col, row);
                    // An empty cell in an upper layer leaves the lower layer's tile showing.
                    if (gid == 0) continue;
                    std::string kind(map.tileKind(gid));
                    if (TileTypeFromName(kind) == TileType::None) {
                        error(tiledCellName(layer.name, col, row),
                              kind.empty()
                                  ? "tile id " + std::to_string(gid) + " has no class; give it one of " +
                                        kKindList
                                  : "tile class '" + kind + "' is not a tile kind; use " + kKindList);
                        // The cell keeps whatever a lower layer put there, and reading goes on so
                        // that one pass reports every wrong tile.
                        continue;
                    }
                    out_.tiles[static_cast<size_t>(row * map.width + col)] = kind;
                }
        }
        holes();
    }

    // Runs in passes that depend on each other: collect the waypoints, link them, read the
    // spawnpoints and towers, then check which waypoints some route used.
    void objects() {
        const TiledMap& map = out_.tiled;
        // Waypoints first, so spawnpoints and `next` can point at their indices.
        std::unordered_map<int, int> waypointIndex;
        for (auto& layer : map.objectLayers)
            for (auto& o : layer.objects)
                if (o.kind == "Waypoint") {
                    MapWaypointData w;
                    w.id = o.id;
                    w.name = o.name;
                    w.area = area(o);
                    knownProperties(o, {"next"});
                    waypointIndex[o.id] = static_cast<int>(out_.waypoints.size());
                    out_.waypoints.push_back(std::move(w));
                }
        // Linking waits until all waypoints are collected, because `next` may point at one that
        // comes later in the file. A waypoint without a usable `next` keeps -1 and ends its route.
        for (auto& w : out_.waypoints) {
            const TiledObject& o = *map.object(w.id);
            int next = objectProperty(o, "next", false);
            // The target check must come before the lookup: at() throws for an unknown id, and
            // only objects of class Waypoint were entered in the index.
            if (next != 0 && waypointTarget(o, "next", next)) w.next = waypointIndex.at(next);
        }

        // Tiled ids of the waypoints reached from any spawnpoint, filled by spawnpoint() and read
        // once all objects are done.
        std::unordered_set<int> routed;
        for (auto& layer : map.objectLayers)
            for (auto& o : layer.objects) {
                if (o.kind == "Waypoint") continue;
                if (o.kind == "Spawnpoint")
                    spawnpoint(o, waypointIndex, routed);
                else if (o.kind == "Tower")
                    tower(o);
                else if (o.kind.empty())
                    warning(tiledObjectName(o.id),
                            "has no class; the game uses Spawnpoint, Waypoint and Tower");
                else
                    warning(tiledObjectName(o.id),
                            "class '" + o.kind + "' is not used by the game (Spawnpoint, Waypoint, Tower)");
            }
        for (auto& w : out_.waypoints) {
            if (!inside(w.area.position))
                error(tiledObjectName(w.id),
                      "the waypoint lies outside the map " + sizeText() + "; enemies could not reach it");
            if (!routed.count(w.id))
                warning(tiledObjectName(w.id), "this waypoint is on no spawnpoint's route");
        }
        // What a level cannot be fought without (a layer left out, an empty map).
        if (out_.spawnpoints.empty())
            error("", "the map has no Spawnpoint object (the routes layer); enemies would have nowhere to "
                      "come from");
        if (out_.towers.empty())
            error("", "the map has no Tower object (the towers layer); a level needs its sun tower");
    }

  private:
    void error(const std::string& where, const std::string& message) { diag_.error(file_, where, message); }
    void warning(const std::string& where, const std::string& message) {
        diag_.warning(file_, where, message);
    }

    // The grid reads the cells row by row and stops at the first empty one inside the tiles' bounding box.
    void holes() {
        int w = out_.width, h = out_.height;
        // The box starts inside out, so the first tile found sets all four sides. On a map with no
        // tiles it stays that way, the loops below do not run and no hole is reported.
        int c0 = w, r0 = h, c1 = -1, r1 = -1;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                if (!out_.TileKind(c, r).empty()) {
                    c0 = std::min(c0, c), r0 = std::min(r0, r), c1 = std::max(c1, c), r1 = std::max(r1, r);
                }
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (out_.TileKind(c, r).empty()) {
                    warning(cellName(c, r),
                            "this cell inside the map has no tile; it and every cell after it "
                            "(row by row) will read as no tile");
                    // One warning is enough, as its text already covers the cells that follow.
                    return;
                }
    }

    // Turns a Tiled shape into a centre and a size in cells. A point becomes a disc of radius 0,
    // since `circal` starts as true.
    MapArea area(const TiledObject& o) {
        const TiledMap& map = out_.tiled;
        MapArea a;
        double cw = map.tileWidth, ch = map.tileHeight;
        if (o.shape == TiledShape::Point) {
            a.position = out_.ToWorld(o.x, o.y);
            return a;
        }
        // An object's x and y mark its top left corner, so half the size is added to reach the
        // centre before the y axis is turned over.
        a.position = out_.ToWorld(o.x + o.width * 0.5, o.y + o.height * 0.5);
        if (o.shape == TiledShape::Ellipse) {
            double w = o.width / cw, h = o.height / ch;
            // Allows a difference of 2% of the longer side for shapes drawn by hand: 2 x 2.03
            // cells passes, as 0.03 is below 0.0406, while 2 x 2.1 is an error.
            if (std::fabs(w - h) > 0.02 * std::max(w, h))
                error(tiledObjectName(o.id), "the ellipse is " + num(w) + " x " + num(h) +
                                                 " cells; areas are circles or rectangles");
            // Half the mean diameter: an ellipse of 128 x 128 pixels on 64 pixel tiles is 2 x 2
            // cells, and (2 + 2) * 0.25 gives radius 1.
            a.radio = static_cast<float>((w + h) * 0.25);
        } else {
            // Every shape other than a point or an ellipse ends up here as a rectangle.
            a.circal = false;
            a.size = {static_cast<float>(o.width / cw), static_cast<float>(o.height / ch)};
        }
        return a;
    }

    // Warns about properties the class does not read (most likely a typing slip).
    void knownProperties(const TiledObject& o, std::initializer_list<const char*> known) {
        for (auto& p : o.properties.items) {
            bool ok = false;
            std::string list;
            for (const char* k : known) {
                ok |= p.name == k;
                list += (list.empty() ? "" : ", ") + std::string(k);
            }
            if (!ok)
                warning(tiledObjectName(o.id),
                        "unknown property '" + p.name + "' on a " + o.kind + " (known: " + list + ")");
        }
    }

    // Null means either missing or of the wrong type, and only the wrong type is reported here. A
    // caller for whom a missing property matters must look it up itself.
    const TiledProperty* typed(const TiledObject& o, const char* name,
                               std::initializer_list<TiledPropertyType> types, const char* expected) {
        const TiledProperty* p = o.properties.find(name);
        if (!p) return nullptr;
        for (auto t : types)
            if (p->type == t) return p;
        error(tiledObjectName(o.id), std::string("property '") + name + "' should be " + expected);
        return nullptr;
    }

    // The object id a property points at; 0 when it is missing, points nowhere or is of another type.
    int objectProperty(const TiledObject& o, const char* name, bool required) {
        // Checked apart from typed(), which says nothing about a missing property.
        if (!o.properties.find(name)) {
            if (required) error(tiledObjectName(o.id), std::string("has no '") + name + "' property");
            return 0;
        }
        const TiledProperty* p = typed(o, name, {TiledPropertyType::Object}, "an object");
        if (!p) return 0;
        // An object property left unset holds id 0. That is fine for an optional link such as
        // `next`, but a required `route` has to lead somewhere.
        if (p->objectId == 0 && required)
            error(tiledObjectName(o.id), std::string("property '") + name + "' points at no object");
        return p->objectId;
    }

    // True when `target` (the value of property `name` of `o`) is a Waypoint.
    bool waypointTarget(const TiledObject& o, const char* name, int target) {
        const TiledObject* t = out_.tiled.object(target);
        if (!t) return false; // the reader reported it
        if (t->kind == "Waypoint") return true;
        error(tiledObjectName(o.id),
              std::string("property '") + name + "' refers to object " + std::to_string(target) +
                  (t->kind.empty() ? ", which has no class" : ", a " + t->kind) + ", not a Waypoint");
        return false;
    }

    // A property that is missing or refused keeps the default from MapSpawnpointData. The record
    // is stored even after errors, so the remaining checks still run and the map is not also
    // reported as having no spawnpoint.
    void spawnpoint(const TiledObject& o, const std::unordered_map<int, int>& waypointIndex,
                    std::unordered_set<int>& routed) {
        std::string where = tiledObjectName(o.id);
        MapSpawnpointData s;
        s.id = o.id;
        s.name = o.name;
        s.area = area(o);
        knownProperties(o, {"route", "spawnValue", "pushDay", "pushTime", "approveEnemyTypes", "anime"});
        if (auto* p =
                typed(o, "spawnValue", {TiledPropertyType::Float, TiledPropertyType::Int}, "a number")) {
            // Both ends are allowed, so a weight of 0 is accepted.
            if (p->number < 0 || p->number > kMaxSpawnValue)
                error(where, "property 'spawnValue' should be from 0 to " + num(kMaxSpawnValue) + ", not " +
                                 num(p->number));
            else
                s.spawnValue = static_cast<float>(p->number);
        }
        if (auto* p =
                typed(o, "pushDay", {TiledPropertyType::Int, TiledPropertyType::Float}, "a day number")) {
            if (p->number < 0 || p->number > kMaxDay)
                error(where, "property 'pushDay' should be a day from 0 to " + num(kMaxDay) + ", not " +
                                 num(p->number));
            else
                s.pushDay = static_cast<float>(p->number);
        }
        if (auto* p = typed(o, "pushTime", {TiledPropertyType::String, TiledPropertyType::Int},
                            "Morning, Afternoon or Evening")) {
            // The position of a name here becomes the TimeState value through the cast below, so
            // the order must match the enum. "Evening" gives 2; a text that is none of the three
            // leaves -1 and is refused.
            static const char* names[] = {"Morning", "Afternoon", "Evening"};
            int value = -1;
            // Range first: a number beyond an int does not convert.
            if (p->type == TiledPropertyType::Int && p->number >= 0 && p->number <= 2)
                value = static_cast<int>(p->number);
            for (int i = 0; i < 3; ++i)
                if (p->text == names[i]) value = i;
            if (value < 0 || value > 2)
                error(where, "property 'pushTime' should be Morning, Afternoon or Evening");
            else
                s.pushTime = static_cast<TimeState>(value);
        }
        if (auto* p = typed(o, "approveEnemyTypes", {TiledPropertyType::String},
                            "a text of kinds separated by commas")) {
            size_t start = 0;
            // The condition includes the end of the text so that a last empty piece is handled
            // too: "A, B," gives "A", then "B" without its space, then an empty piece that is
            // skipped before the loop breaks.
            while (start <= p->text.size()) {
                size_t comma = p->text.find(',', start);
                std::string kind = trim(
                    p->text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
                if (!kind.empty()) s.approveEnemyTypes.push_back(kind);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
        if (auto* p = typed(o, "anime", {TiledPropertyType::Bool}, "true or false")) s.anime = p->flag;

        int first = objectProperty(o, "route", true);
        if (first != 0 && waypointTarget(o, "route", first)) {
            // Made anew for each spawnpoint, so several routes may share waypoints and only a
            // repeat within one route counts as a loop.
            std::unordered_set<int> seen;
            // Follows indices, not Tiled ids, until `next` is -1. The links must all be set by
            // now, or routes would end early.
            for (int i = waypointIndex.at(first); i >= 0; i = out_.waypoints[static_cast<size_t>(i)].next) {
                const MapWaypointData& w = out_.waypoints[static_cast<size_t>(i)];
                if (!seen.insert(w.id).second) {
                    error(where,
                          "its route loops back to object " + std::to_string(w.id) + "; a route must end");
                    // With A leading to B and B back to A, the third step finds A again and the
                    // whole route is dropped. Both stay marked as routed, so they do not also get
                    // the warning about being on no route.
                    s.route.clear();
                    break;
                }
                routed.insert(w.id);
                s.route.push_back(i);
            }
        }
        // Tests the centre only; an area may reach over the map's edge.
        if (!inside(s.area.position)) error(where, "the spawnpoint lies outside the map " + sizeText());
        out_.spawnpoints.push_back(std::move(s));
    }

    void tower(const TiledObject& o) {
        std::string where = tiledObjectName(o.id);
        knownProperties(o, {"template"});
        // The error does not stop the reading: x and y are still used as if they were a point, so
        // the other checks can report as well.
        if (o.shape != TiledShape::Point) error(where, "a Tower is placed with a point, not an area");
        MapTowerData t;
        t.id = o.id;
        t.name = o.name;
        Vec2 p = out_.ToWorld(o.x, o.y);
        // The centre of the cell the point lies in, with the grid's rule for points on cell edges.
        t.position = {std::floor(p.x) + 0.5f, std::ceil(p.y) - 0.5f};
        const TiledProperty* tmpl = typed(o, "template", {TiledPropertyType::String}, "a template name");
        if (!tmpl || tmpl->text.empty()) {
            // Three cases meet here: missing and empty are reported below, while a wrong type was
            // already reported by typed() and must not be reported twice.
            if (!o.properties.find("template"))
                error(where, "has no 'template' property (the tower template to build)");
            else if (tmpl)
                error(where, "property 'template' is empty");
        } else {
            t.towerTemplate.name = tmpl->text;
            // The name is kept on the tower either way; without a `refs` list nobody is asked to
            // look the template up.
            if (refs_)
                refs_->push_back({file_, where, tmpl->text, std::type_index(typeid(void)), nullptr, true});
        }
        // Tested after moving to the cell centre, so a point exactly on the right or bottom edge
        // of the map lands half a cell outside and is an error.
        if (!inside(t.position)) error(where, "the tower stands outside the map " + sizeText());
        out_.towers.push_back(std::move(t));
    }

    // World units are cells, so positions compare directly with the map's size. The borders count
    // as inside.
    bool inside(Vec2 p) const { return p.x >= 0 && p.x <= out_.width && p.y >= 0 && p.y <= out_.height; }
    std::string sizeText() const {
        return "(" + std::to_string(out_.width) + " x " + std::to_string(out_.height) + " cells)";
    }

    const std::string& file_;
    Diagnostics& diag_;
    // Null when the caller does not want template references collected.
    std::vector<PendingRef>* refs_;
    // Both source and result: the Tiled map and size are read from it while the cells and records
    // are written to it.
    LevelMapAsset& out_;
};

} // namespace

const std::string& LevelMapAsset::TileKind(int column, int row) const {
    // Lets callers ask about any cell without checking bounds first. Inside, the index runs row by
    // row: on a map 20 wide, column 5 of row 2 is entry 45.
    if (column < 0 || row < 0 || column >= width || row >= height) return kNoKind;
    return tiles[static_cast<size_t>(row * width + column)];
}

// Depends on `height` being set, because y is measured up from the bottom: with 10 rows and 64
// pixel tiles, pixel (96, 64) becomes (1.5, 9). A tile size that is not positive counts as 1,
// which avoids dividing by zero.
Vec2 LevelMapAsset::ToWorld(double px, double py) const {
    double cw = tiled.tileWidth > 0 ? tiled.tileWidth : 1, ch = tiled.tileHeight > 0 ? tiled.tileHeight : 1;
    return {static_cast<float>(px / cw), static_cast<float>(height - py / ch)};
}

// Takes a Tiled id, unlike `route` and `next`, which hold indices into `waypoints`. The pointer
// lasts only as long as that vector is left unchanged.
const MapWaypointData* LevelMapAsset::Waypoint(int id) const {
    for (auto& w : waypoints)
        if (w.id == id) return &w;
    return nullptr;
}

// None doubles as the sign of an unknown name, which tiles() turns into an error.
TileType TileTypeFromName(const std::string& name) {
    // In the order the grid tests them.
    if (name == "BrokenGround") return TileType::BrokenGround;
    if (name == "Hill") return TileType::Hill;
    if (name == "Sea") return TileType::Sea;
    if (name == "Ground") return TileType::Ground;
    if (name == "Gold") return TileType::Gold;
    if (name == "Crystal") return TileType::Crystal;
    if (name == "Spawner") return TileType::Spawner;
    return TileType::None;
}

bool ReadLevelMap(const Json& json, const std::string& file, LevelMapAsset& out, Diagnostics& diag,
                  std::vector<PendingRef>* refs) {
    // `diag` may already hold errors from other files, so success is judged by whether the count
    // grew during this call.
    int before = diag.errorCount();
    out = LevelMapAsset{};
    out.file = file;
    // What the reader refused is not built on: its size or objects may be anything.
    if (!readTiledMap(json, file, out.tiled, diag)) {
        // Throws away what was half read but keeps the file name, so the refused map is empty and
        // can still be identified.
        out.tiled = TiledMap{};
        out.tiled.file = file;
        return false;
    }
    // The size must be copied before the builder runs: ToWorld, TileKind and the bounds checks use
    // these fields, not the ones in `tiled`.
    out.width = out.tiled.width;
    out.height = out.tiled.height;
    Builder b(file, diag, refs, out);
    b.tiles();
    b.objects();
    // Warnings do not count. After an error found by the builder, `out` still holds everything
    // that could be read, so callers must go by the result and not by whether it is filled.
    return diag.errorCount() == before;
}

bool ReadLevelMapFile(const AssetFile& file, LevelMapAsset& out, Diagnostics& diag,
                      std::vector<PendingRef>& refs) {
    return ReadLevelMap(file.json, file.path, out, diag, &refs);
}

} // namespace hs::game
