#!/usr/bin/env python3
"""Writes the first chapter's level maps as Tiled JSON files (.tmj) and their tileset picture.

Each map is drawn below as rows of letters, with its objects in cell coordinates (column, row from
the top). The script checks what the game cannot check at load time: that every leg of a route runs
over walkable cells (never across a hill or the sea), that towers stand on ground and that every
spawnpoint sits on a spawner tile. Run it from anywhere; it writes into content/levels/chapter1/maps/.
The committed .tmj files are the source of truth once a designer edits them in Tiled.

Letters: G Ground, $ Gold, C Crystal (the ground layer), S Sea, H Hill, B BrokenGround, P Spawner.
"""

import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "content", "levels", "chapter1", "maps")
CELL = 32

# Tile ids of the embedded tileset, in the order of the picture, with their class.
KINDS = [("G", "Ground"), ("S", "Sea"), ("H", "Hill"), ("B", "BrokenGround"), ("$", "Gold"), ("C", "Crystal"), ("P", "Spawner")]
GID = {letter: i + 1 for i, (letter, _) in enumerate(KINDS)}
LAYER_OF = {"G": "ground", "$": "ground", "C": "ground", "S": "sea", "H": "hill", "B": "broken", "P": "broken"}
LAYERS = ["ground", "sea", "hill", "broken"]
WALKABLE = set("G$CBP")

MAPS = {
    # A single road that winds in an S from the spawner at the top right to the sun on the left.
    "1-1": {
        "rows": [
            "SSSSSGGGGGHHHSSSSS",
            "SSGGGGGGGGHHHHBBBS",
            "SGG$GGGGGGGGHHBPBS",
            "SGGGGGGGGGGGHHBGBS",
            "GG$GGGHHGGGGHHGGGS",
            "GGGGGGHHGGGSHHGGGS",
            "SGCGGGHHGGGGGGGGGS",
            "SGGCGGHHGGGSSGGGGS",
            "SSGGGGGGGGSSSSGGSS",
            "SSSSSSSSSSSSSSSSSS",
        ],
        "sun": (2, 5),
        "spawns": [
            {"name": "East", "at": (15.5, 2.5), "r": 0.5, "route": "main"},
        ],
        "routes": {
            "main": [("c", 15.5, 6.5, 0.7), ("c", 9.5, 6.5, 0.8), ("c", 9.5, 3.0, 0.8), ("c", 5.0, 3.0, 0.8),
                     ("c", 5.0, 5.5, 0.7), ("c", 2.5, 5.5, 0.4)],
        },
    },
    # Two spawners on the right; a sea channel splits the map and one bridge of broken ground crosses it.
    "1-2": {
        "rows": [
            "SSSGGGGGGGSSGGGGGGSS",
            "SGGGG$GGGGSSGGGBBBGS",
            "SGGCGGHHHGSSGGGBPBGS",
            "GGGGGGHHHGSSGHHGGGGS",
            "GG$GGGHHGGSSGHGGGGGS",
            "GGGGGGGGGBBBBGGGGGGS",
            "GGCGGGGHGGSSGHGGGGGS",
            "SGGGGGGHGGSSGHHGGGGS",
            "SGG$GGHHGGSSGGGBPBGS",
            "SSGGGGGGGGSSGGGBBBGS",
            "SSSSGGGGGSSSSGGGGSSS",
        ],
        "sun": (2, 5),
        "spawns": [
            {"name": "North", "at": (16.5, 2.5), "r": 0.5, "route": "east", "pushDay": 0},
            {"name": "South", "at": (16.5, 8.5), "r": 0.5, "route": "east", "pushDay": 1, "pushTime": "Afternoon"},
        ],
        "routes": {
            # Hills funnel both spawners into the row of the bridge; past it the road climbs north around
            # the hill ridge and comes back down to the sun.
            "east": [("c", 15.5, 5.5, 0.8), ("r", 11.0, 5.5, 3.0, 1.0), ("c", 9.5, 5.5, 0.6), ("c", 9.5, 1.5, 0.6),
                     ("c", 4.5, 1.5, 0.6), ("c", 4.5, 5.5, 0.6), ("c", 2.5, 5.5, 0.4)],
        },
    },
    # Three gates: north, east and south, all closing in on a sun ringed by hills with two openings.
    "1-3": {
        "rows": [
            "SSSSSSSGGGGBPBGGSSSSSS",
            "SSGGGGGGGGGBBBGGGGGSSS",
            "SGGG$GGGHHGGGGGHHGGGGS",
            "SGHHHHGGHGGGGGGGHGGBBS",
            "SGHGGHGGGGGSSSGGGGGBPB",
            "GGGGGGGGGGSSSSSGGGGBBS",
            "GGHGGHGGGGSSSSSGGGGGGS",
            "SGHHGHGGGGGSSSGGGHGGGS",
            "SGG$GGGCHGGGGGGGGHGGGS",
            "SSGGGCGGGGGGGBBBGGGGSS",
            "SSSGGGGGHHGGGBPBGGGSSS",
            "SSSSSSSSSSSSSSSSSSSSSS",
        ],
        "sun": (3, 5),
        "spawns": [
            {"name": "North", "at": (12.5, 0.5), "r": 0.5, "route": "north"},
            {"name": "East", "at": (20.5, 4.5), "r": 0.5, "route": "east", "pushDay": 1},
            {"name": "South", "at": (14.5, 10.5), "r": 0.5, "route": "south", "pushDay": 2,
             "approveEnemyTypes": "Circle,Square"},
        ],
        "routes": {
            "north": [("c", 12.5, 2.5, 0.8), ("c", 9.5, 4.5, 0.8), ("j", "gate")],
            "east": [("c", 17.5, 5.5, 0.8), ("c", 15.5, 8.5, 0.8), ("j", "south gate")],
            "south": [("c", 14.5, 8.5, 0.8), ("j", "south gate")],
            "south gate": [("c", 10.5, 8.5, 0.8), ("c", 7.0, 6.0, 0.8), ("j", "gate")],
            "gate": [("r", 7.0, 5.5, 1.0, 2.0), ("c", 4.6, 5.5, 0.4), ("c", 3.5, 5.5, 0.4)],
        },
    },
}


def build(name, layout):
    rows = layout["rows"]
    h, w = len(rows), len(rows[0])
    for r, row in enumerate(rows):
        if len(row) != w:
            sys.exit(f"{name}: row {r} has {len(row)} cells, expected {w}")
        for c, ch in enumerate(row):
            if ch not in GID:
                sys.exit(f"{name}: cell ({c}, {r}) has the unknown letter {ch!r}")

    def cell(x, y):
        c, r = math.floor(x), math.floor(y)
        return rows[r][c] if 0 <= r < h and 0 <= c < w else None

    next_id = [1]

    def new_id():
        next_id[0] += 1
        return next_id[0] - 1

    # Waypoints: each named route is a chain; ("j", other) joins the chain of another route.
    waypoint_objects = []
    first_of = {}

    def waypoint_chain(route_name):
        if route_name in first_of:
            return first_of[route_name]
        legs = layout["routes"][route_name]
        ids, objs = [], []
        join = None
        for leg in legs:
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
                centre = (x, y)
            else:
                _, x, y, rw, rh = leg
                obj = {"id": oid, "name": "", "type": "Waypoint", "x": (x - rw / 2) * CELL, "y": (y - rh / 2) * CELL,
                       "width": rw * CELL, "height": rh * CELL, "rotation": 0, "visible": True}
                centre = (x, y)
            objs.append((obj, centre))
        first_of[route_name] = (ids[0], objs[0][1]) if ids else None
        following = waypoint_chain(join) if join else None
        for i, (obj, _) in enumerate(objs):
            nxt = ids[i + 1] if i + 1 < len(ids) else (following[0] if following else 0)
            if nxt:
                obj["properties"] = [{"name": "next", "type": "object", "value": nxt}]
            waypoint_objects.append(obj)
        return first_of[route_name]

    spawn_objects = []
    for s in layout["spawns"]:
        sx, sy = s["at"]
        if cell(sx, sy) != "P":
            sys.exit(f"{name}: spawnpoint {s['name']} is not on a spawner tile")
        oid = new_id()
        first = waypoint_chain(s["route"])
        props = [{"name": "route", "type": "object", "value": first[0]}]
        if "pushDay" in s:
            props.append({"name": "pushDay", "type": "int", "value": s["pushDay"]})
        if "pushTime" in s:
            props.append({"name": "pushTime", "type": "string", "value": s["pushTime"]})
        if "approveEnemyTypes" in s:
            props.append({"name": "approveEnemyTypes", "type": "string", "value": s["approveEnemyTypes"]})
        r = s["r"]
        spawn_objects.append({"id": oid, "name": s["name"], "type": "Spawnpoint", "ellipse": True,
                              "x": (sx - r) * CELL, "y": (sy - r) * CELL, "width": 2 * r * CELL,
                              "height": 2 * r * CELL, "rotation": 0, "visible": True,
                              "properties": sorted(props, key=lambda p: p["name"])})

    # Every leg, spawnpoint to the end of its route, must run over walkable cells.
    centres = {}
    for o in waypoint_objects:
        centres[o["id"]] = ((o["x"] + o["width"] / 2) / CELL, (o["y"] + o["height"] / 2) / CELL,
                            next((p["value"] for p in o.get("properties", []) if p["name"] == "next"), 0))
    for s in spawn_objects:
        at = ((s["x"] + s["width"] / 2) / CELL, (s["y"] + s["height"] / 2) / CELL)
        nxt = s["properties"][[p["name"] for p in s["properties"]].index("route")]["value"]
        while nxt:
            x, y, after = centres[nxt]
            steps = int(math.hypot(x - at[0], y - at[1]) / 0.05) + 1
            for k in range(steps + 1):
                px = at[0] + (x - at[0]) * k / steps
                py = at[1] + (y - at[1]) * k / steps
                if cell(px, py) not in WALKABLE:
                    sys.exit(f"{name}: the route of {s['name']} crosses {cell(px, py)!r} at ({px:.2f}, {py:.2f})")
            at, nxt = (x, y), after

    sc, sr = layout["sun"]
    if rows[sr][sc] != "G":
        sys.exit(f"{name}: the sun tower does not stand on ground")
    tower_objects = [{"id": new_id(), "name": "SunTower", "type": "Tower", "point": True,
                      "x": (sc + 0.5) * CELL, "y": (sr + 0.5) * CELL, "width": 0, "height": 0, "rotation": 0,
                      "visible": True, "properties": [{"name": "template", "type": "string", "value": "towers/SunTower"}]}]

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


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, layout in MAPS.items():
        path = os.path.join(OUT, name + ".tmj")
        write_json(path, build(name, layout))
        print("wrote", os.path.relpath(path, ROOT))
    tileset_png(os.path.join(OUT, "tiles.png"))
    print("wrote", os.path.relpath(os.path.join(OUT, "tiles.png"), ROOT))


if __name__ == "__main__":
    main()
