#!/usr/bin/env python3
"""Turns a map drawn in letters into a Tiled JSON map (.tmj) the game and Tiled both open.

    tools/maps/ascii_map.py tools/maps/chapter1/*.json      # writes each layout's "out" file
    tools/maps/ascii_map.py --check tools/maps/chapter1/1-4.json   # checks only, writes nothing

A layout is a JSON file:
    "out":     the .tmj to write, relative to the repository root (its folder gets tiles.png if it has none)
    "rows":    the map, one string per row, one letter per cell (letters below)
    "sun":     [column, row] of the sun tower's cell
    "towers":  optional [{"template": "towers/Wall", "at": [column, row]}] standing from the start
    "spawns":  [{"name", "at": [x, y] in cells, "r": radius, "route": route name,
                 optional "pushDay", "pushTime" ("Afternoon"...), "approveEnemyTypes", "spawnValue"}]
    "routes":  {"name": [leg, ...]}; a leg is ["c", x, y, radius] (a disc), ["r", x, y, w, h] (a box,
               centred) or, last, ["j", "other route"] to go on along another route.
Coordinates are in cells from the top left corner, so [2.5, 5.5] is the centre of column 2, row 5.

It checks what the game cannot check at load time: every leg of a route runs over walkable cells (never
across a hill or the sea), the sun and other towers stand on ground, every spawnpoint sits on a spawner
tile and every route ends next to the sun. The committed .tmj is the source once someone edits it in Tiled.

Letters: G Ground, $ Gold, C Crystal (the ground layer), S Sea, H Hill, B BrokenGround, P Spawner.
"""

import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CELL = 32

# Tile ids of the embedded tileset, in the order of the picture, with their class.
KINDS = [("G", "Ground"), ("S", "Sea"), ("H", "Hill"), ("B", "BrokenGround"), ("$", "Gold"), ("C", "Crystal"),
         ("P", "Spawner")]
GID = {letter: i + 1 for i, (letter, _) in enumerate(KINDS)}
LAYER_OF = {"G": "ground", "$": "ground", "C": "ground", "S": "sea", "H": "hill", "B": "broken", "P": "broken"}
LAYERS = ["ground", "sea", "hill", "broken"]
WALKABLE = set("G$CBP")
BUILDABLE = set("G")


class LayoutError(Exception):
    pass


def build(name, layout):
    rows = layout["rows"]
    h, w = len(rows), len(rows[0])
    for r, row in enumerate(rows):
        if len(row) != w:
            raise LayoutError(f"{name}: row {r} has {len(row)} cells, expected {w}")
        for c, ch in enumerate(row):
            if ch not in GID:
                raise LayoutError(f"{name}: cell ({c}, {r}) has the unknown letter {ch!r}")

    def cell(x, y):
        c, r = math.floor(x), math.floor(y)
        return rows[r][c] if 0 <= r < h and 0 <= c < w else None

    next_id = [1]

    def new_id():
        next_id[0] += 1
        return next_id[0] - 1

    routes = layout["routes"]
    waypoint_objects = []
    first_of = {}

    def waypoint_chain(route_name, seen=()):
        if route_name in first_of:
            return first_of[route_name]
        if route_name not in routes:
            raise LayoutError(f"{name}: no route is named {route_name!r}")
        if route_name in seen:
            raise LayoutError(f"{name}: the routes {' -> '.join(seen + (route_name,))} go round in a circle")
        ids, objs, join = [], [], None
        for leg in routes[route_name]:
            if leg[0] == "j":
                join = leg[1]
                break
            oid = new_id()
            ids.append(oid)
            if leg[0] == "c":
                _, x, y, radius = leg
                obj = {"id": oid, "name": "", "type": "Waypoint", "ellipse": True,
                       "x": (x - radius) * CELL, "y": (y - radius) * CELL,
                       "width": 2 * radius * CELL, "height": 2 * radius * CELL, "rotation": 0, "visible": True}
            elif leg[0] == "r":
                _, x, y, rw, rh = leg
                obj = {"id": oid, "name": "", "type": "Waypoint", "x": (x - rw / 2) * CELL,
                       "y": (y - rh / 2) * CELL, "width": rw * CELL, "height": rh * CELL, "rotation": 0,
                       "visible": True}
            else:
                raise LayoutError(f"{name}: route {route_name!r} has the unknown leg {leg!r}")
            objs.append(obj)
        if not ids:
            raise LayoutError(f"{name}: route {route_name!r} has no waypoint of its own")
        first_of[route_name] = ids[0]
        following = waypoint_chain(join, seen + (route_name,)) if join else 0
        for i, obj in enumerate(objs):
            nxt = ids[i + 1] if i + 1 < len(ids) else following
            if nxt:
                obj["properties"] = [{"name": "next", "type": "object", "value": nxt}]
            waypoint_objects.append(obj)
        return ids[0]

    spawn_objects = []
    for s in layout["spawns"]:
        sx, sy = s["at"]
        if cell(sx, sy) != "P":
            raise LayoutError(f"{name}: spawnpoint {s['name']} at ({sx}, {sy}) is not on a spawner tile")
        oid = new_id()
        props = [{"name": "route", "type": "object", "value": waypoint_chain(s["route"])}]
        if "pushDay" in s:
            props.append({"name": "pushDay", "type": "int", "value": s["pushDay"]})
        if "pushTime" in s:
            props.append({"name": "pushTime", "type": "string", "value": s["pushTime"]})
        if "approveEnemyTypes" in s:
            props.append({"name": "approveEnemyTypes", "type": "string", "value": s["approveEnemyTypes"]})
        if "spawnValue" in s:
            props.append({"name": "spawnValue", "type": "float", "value": s["spawnValue"]})
        r = s["r"]
        spawn_objects.append({"id": oid, "name": s["name"], "type": "Spawnpoint", "ellipse": True,
                              "x": (sx - r) * CELL, "y": (sy - r) * CELL, "width": 2 * r * CELL,
                              "height": 2 * r * CELL, "rotation": 0, "visible": True,
                              "properties": sorted(props, key=lambda p: p["name"])})

    sc, sr = layout["sun"]
    if rows[sr][sc] not in BUILDABLE:
        raise LayoutError(f"{name}: the sun tower at ({sc}, {sr}) does not stand on ground")

    # Every leg, spawnpoint to the end of its route, must run over walkable cells, and end at the sun.
    centres = {}
    for o in waypoint_objects:
        centres[o["id"]] = ((o["x"] + o["width"] / 2) / CELL, (o["y"] + o["height"] / 2) / CELL,
                            next((p["value"] for p in o.get("properties", []) if p["name"] == "next"), 0))
    for s in spawn_objects:
        at = ((s["x"] + s["width"] / 2) / CELL, (s["y"] + s["height"] / 2) / CELL)
        nxt = next(p["value"] for p in s["properties"] if p["name"] == "route")
        hops = 0
        while nxt:
            hops += 1
            if hops > 200:
                raise LayoutError(f"{name}: the route of {s['name']} never ends")
            x, y, after = centres[nxt]
            steps = int(math.hypot(x - at[0], y - at[1]) / 0.05) + 1
            for k in range(steps + 1):
                px = at[0] + (x - at[0]) * k / steps
                py = at[1] + (y - at[1]) * k / steps
                if cell(px, py) not in WALKABLE:
                    raise LayoutError(f"{name}: the route of {s['name']} crosses {cell(px, py)!r} "
                                      f"at ({px:.2f}, {py:.2f})")
            at, nxt = (x, y), after
        if math.hypot(at[0] - (sc + 0.5), at[1] - (sr + 0.5)) > 2.0:
            raise LayoutError(f"{name}: the route of {s['name']} ends at ({at[0]:.1f}, {at[1]:.1f}), "
                              f"not next to the sun at ({sc}, {sr})")

    tower_objects = [{"id": new_id(), "name": "SunTower", "type": "Tower", "point": True,
                      "x": (sc + 0.5) * CELL, "y": (sr + 0.5) * CELL, "width": 0, "height": 0, "rotation": 0,
                      "visible": True,
                      "properties": [{"name": "template", "type": "string", "value": "towers/SunTower"}]}]
    for t in layout.get("towers", []):
        tc, tr = t["at"]
        if rows[tr][tc] not in BUILDABLE:
            raise LayoutError(f"{name}: the tower {t['template']} at ({tc}, {tr}) does not stand on ground")
        tower_objects.append({"id": new_id(), "name": t["template"].split("/")[-1], "type": "Tower",
                              "point": True, "x": (tc + 0.5) * CELL, "y": (tr + 0.5) * CELL, "width": 0,
                              "height": 0, "rotation": 0, "visible": True,
                              "properties": [{"name": "template", "type": "string", "value": t["template"]}]})

    layers = []
    for i, layer in enumerate(LAYERS):
        data = [GID[ch] if LAYER_OF[ch] == layer else 0 for row in rows for ch in row]
        layers.append({"data": data, "height": h, "id": i + 1, "name": layer, "opacity": 1, "type": "tilelayer",
                       "visible": True, "width": w, "x": 0, "y": 0})
    waypoint_objects.sort(key=lambda o: o["id"])
    layers.append({"draworder": "topdown", "id": 5, "name": "routes", "objects": spawn_objects + waypoint_objects,
                   "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0})
    layers.append({"draworder": "topdown", "id": 6, "name": "towers", "objects": tower_objects, "opacity": 1,
                   "type": "objectgroup", "visible": True, "x": 0, "y": 0})

    return {
        "compressionlevel": -1,
        "height": h,
        "infinite": False,
        "layers": layers,
        "nextlayerid": 7,
        "nextobjectid": next_id[0],
        "orientation": "orthogonal",
        "renderorder": "right-down",
        "tiledversion": "1.10.2",
        "tileheight": CELL,
        "tilesets": [{
            "columns": len(KINDS), "firstgid": 1, "image": "tiles.png", "imageheight": CELL,
            "imagewidth": CELL * len(KINDS), "margin": 0, "name": "heliostat", "spacing": 0,
            "tilecount": len(KINDS), "tileheight": CELL, "tilewidth": CELL,
            "tiles": [{"id": i, "type": kind} for i, (_, kind) in enumerate(KINDS)],
        }],
        "tilewidth": CELL,
        "type": "map",
        "version": "1.10",
        "width": w,
    }


def write_json(path, value):
    """Tiled's own layout: indented members, and each layer's tile data one map row per line."""
    doc = json.loads(json.dumps(value))
    rows_of = {}
    for i, layer in enumerate(doc["layers"]):
        if layer["type"] == "tilelayer":
            w = layer["width"]
            rows_of[i] = [", ".join(str(v) for v in layer["data"][k:k + w]) for k in range(0, len(layer["data"]), w)]
            layer["data"] = f"@data{i}@"
    text = json.dumps(doc, indent=1)
    for i, rows in rows_of.items():
        text = text.replace(f'"@data{i}@"', "[" + ",\n   ".join(rows) + "]")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text + "\n")


def tileset_png(path):
    """A 7-tile strip in the game's colours, so the maps look like the game while they are edited."""
    colours = {
        "Ground": ((13, 20, 38), (28, 42, 74)), "Sea": ((6, 33, 92), (61, 139, 255)),
        "Hill": ((36, 50, 86), (140, 182, 255)), "BrokenGround": ((21, 16, 28), (255, 106, 61)),
        "Gold": ((13, 20, 38), (255, 194, 61)), "Crystal": ((13, 20, 38), (98, 243, 255)),
        "Spawner": ((28, 11, 24), (255, 46, 107)),
    }
    width, height = CELL * len(KINDS), CELL
    pixels = [[(0, 0, 0)] * width for _ in range(height)]
    for t, (_, kind) in enumerate(KINDS):
        fill, mark = colours[kind]
        for y in range(CELL):
            for x in range(CELL):
                edge = x in (0, CELL - 1) or y in (0, CELL - 1)
                cx, cy = x - CELL / 2 + 0.5, y - CELL / 2 + 0.5
                colour = mark if edge and kind in ("Hill", "Ground") else fill
                if kind == "Sea" and (y % 10 == 4) and 6 <= (x + y) % 16 <= 12:
                    colour = mark
                if kind == "Hill" and 6 <= x <= 25 and 6 <= y <= 25 and (x in (6, 25) or y in (6, 25)):
                    colour = mark
                if kind == "BrokenGround" and (abs(cx - cy * 0.6) < 1.2 or abs(cx * 0.5 + cy) < 1.0):
                    colour = mark
                if kind == "Gold" and abs(cx) + abs(cy) * 0.8 < 9:
                    colour = mark
                if kind == "Crystal" and abs(cx) * 1.6 + abs(cy) * 0.7 < 10:
                    colour = mark
                if kind == "Spawner" and 8 <= math.hypot(cx, cy) <= 11:
                    colour = mark
                pixels[y][t * CELL + x] = colour
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main(argv):
    check_only = "--check" in argv
    files = [a for a in argv if a != "--check"]
    if not files:
        sys.exit(__doc__)
    failed = False
    for file in files:
        name = os.path.splitext(os.path.basename(file))[0]
        try:
            with open(file, encoding="utf-8") as f:
                layout = json.load(f)
            doc = build(name, layout)
        except (OSError, ValueError, KeyError, IndexError, TypeError, LayoutError) as e:
            print(f"{file}: {e}", file=sys.stderr)
            failed = True
            continue
        if check_only:
            print("ok", file)
            continue
        out = os.path.join(ROOT, layout["out"])
        os.makedirs(os.path.dirname(out), exist_ok=True)
        write_json(out, doc)
        print("wrote", os.path.relpath(out, ROOT))
        tiles = os.path.join(os.path.dirname(out), "tiles.png")
        if not os.path.exists(tiles):
            tileset_png(tiles)
            print("wrote", os.path.relpath(tiles, ROOT))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main(sys.argv[1:])
