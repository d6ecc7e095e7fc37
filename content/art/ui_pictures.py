#!/usr/bin/env python3
"""Paints the UI's two atlases and its backdrop. Most sprites are white, for the templates to tint."""
import json
from pathlib import Path

from painter import Picture, box, disc, polygon, ramp, rim, stroke, turned, union, without

CONTENT = Path(__file__).resolve().parent.parent
SHADE, DARK = "#b4b4c0", "#70708a"


def emblem():
    """A boxing glove on a knight's shield."""
    shield = polygon((128, 14), (176, 32), (222, 34), (222, 124), (204, 174), (170, 214), (128, 242), (86, 214),
                     (52, 174), (34, 124), (34, 34), (80, 32))
    picture = Picture(256).fill(lambda x, y: shield(x, y) - 6, ramp("#ffe29a", "#e09a22", 10, 246))
    picture.fill(lambda x, y: shield(x, y) + 6, ramp("#2d3a66", "#141a2e", 20, 230))
    for shape, paint in [
        (box(74, 96, 116, 156, 21), "#d9493f"),
        (box(92, 54, 180, 160, 40), ramp("#ff8a78", "#ee5247", 54, 160)),
        (stroke(4, (100, 108), (108, 122), (110, 140)), "#b5362f"),
        (stroke(7, (138, 70), (154, 74), (164, 86)), "#ffffff70"),
        (box(98, 154, 164, 194, 8), "#f2f0e8"),
        (box(98, 168, 164, 179), "#2fd6c3"),
    ]:
        picture.fill(turned(shape, 12, 128, 128), paint)
    return picture


def widgets():
    rounded = box(0, 0, 40, 40, 16)
    return {
        "panel": (Picture(40).fill(rounded), 18),
        "frame": (Picture(40).fill(rim(rounded, 2)), 18),
        "pill": (Picture(64).fill(disc(32, 32, 32)), 31),
        "button": (Picture(48, 64).fill(box(0, 0, 48, 64, 16), "#a89890")
                   .fill(box(0, 0, 48, 59, 16), ramp("#ffffff", "#ebe2dc", 0, 59)), 22),
        "shadow": (Picture(96).fill(box(20, 20, 76, 76, 20), blur=38), 46),
        "disc": (Picture(128).fill(disc(64, 64, 63)), 0),
        "ring": (Picture(128).fill(rim(disc(64, 64, 63), 4)), 0),
        "check": (Picture(48).fill(stroke(7, (11, 25), (20, 34), (37, 15))), 0),
        "emblem": (emblem(), 0),
    }


def icons():
    def icon(*layers, turn=0):
        picture = Picture(96)
        for layer in layers:
            shape, paint = layer if isinstance(layer, tuple) else (layer, "#ffffff")
            picture.fill(turned(shape, turn, 48, 48), paint)
        return picture, 0

    torso = polygon((34, 14), (42, 22), (54, 22), (62, 14), (86, 26), (80, 44), (70, 41), (68, 82), (28, 82), (26, 41),
                    (16, 44), (10, 26))
    belt = (box(27, 66, 69, 73), DARK)
    teeth = [turned(box(40, 10, 56, 86, 4), angle, 48, 48) for angle in range(0, 180, 45)]
    return {
        "Sword": icon(polygon((48, -4), (57, 10), (56, 66), (40, 66), (39, 10)),
                      (polygon((48, -4), (57, 10), (56, 66), (48, 66)), SHADE), (stroke(8, (48, 70), (48, 90)), DARK),
                      stroke(8, (31, 68), (65, 68)), disc(48, 93, 6), turn=45),
        "Hammer": icon((stroke(8, (48, 30), (48, 92)), SHADE), box(22, 10, 74, 42, 6), (box(30, 10, 35, 42), DARK),
                       (box(61, 10, 66, 42), DARK), turn=45),
        "Glaive": icon((stroke(6, (48, 40), (48, 100)), SHADE),
                       polygon((56, -8), (60, 12), (54, 44), (42, 44), (35, 28), (40, 8)),
                       (stroke(6, (38, 46), (58, 46)), DARK), turn=45),
        "Mail": icon(torso, (union(*[disc(36 + 8 * i, 34 + 8 * j, 2.2) for i in range(4) for j in range(4)]), DARK),
                     belt),
        "Plate": icon((torso, SHADE), polygon((30, 30), (66, 30), (64, 54), (48, 64), (32, 54)), disc(21, 29, 13),
                      disc(75, 29, 13), (stroke(3, (48, 33), (48, 58)), DARK), belt),
        "Harness": icon(torso, (stroke(7, (33, 22), (63, 66)), DARK), (stroke(7, (63, 22), (33, 66)), DARK), belt,
                        disc(48, 44, 6)),
        "Bolt": icon(polygon((58, 8), (24, 54), (44, 54), (36, 88), (72, 40), (52, 40))),
        "Lance": icon(polygon((48, -2), (62, 30), (52, 27), (52, 92), (44, 92), (44, 27), (34, 30)),
                      (stroke(4, (30, 52), (30, 74)), SHADE), (stroke(4, (66, 52), (66, 74)), SHADE), turn=45),
        "Rush": icon((stroke(11, (22, 24), (44, 48), (22, 72)), SHADE), stroke(11, (52, 24), (74, 48), (52, 72))),
        "bag": icon((rim(box(33, 12, 63, 48, 13), 6), SHADE), box(16, 30, 80, 84, 12),
                    (stroke(3, (18, 52), (78, 52)), DARK),
                    (box(41, 46, 55, 63, 4), DARK)),
        "gear": icon(without(union(disc(48, 48, 29), *teeth), disc(48, 48, 13))),
        "play": icon(without(box(10, 20, 86, 76, 14), polygon((39, 33), (65, 48), (39, 63)))),
        "close": icon(stroke(11, (26, 26), (70, 70)), stroke(11, (70, 26), (26, 70))),
        "coin": icon((disc(48, 48, 42), "#d8901c"), (disc(48, 48, 33), "#ffc247"),
                     (polygon((48, 27), (63, 48), (48, 69), (33, 48)), "#fff0c0")),
        "heart": icon(union(disc(31, 36, 21), disc(65, 36, 21), polygon((15, 50), (48, 30), (81, 50), (48, 85)))),
    }


def backdrop():
    """A dusk sky. It has no edges, so it can be small."""
    picture = Picture(320, 180).fill(None, ramp("#0e1326", "#3a2f5c", 0, 120))
    picture.fill(lambda x, y: disc(0, 0, 46)((x - 160) / 3.2, y - 140), "#ff6b5e90", blur=110)
    return picture.fill(lambda x, y: disc(0, 0, 10)((x - 160) / 4, y - 136), "#ffc24780", blur=56)


def write_atlas(name, sprites):
    folder = CONTENT / "atlases" / name
    for sprite, (picture, _) in sprites.items():
        picture.save(folder / f"{sprite}.png")
    lines = [f'  "{sprite}": {json.dumps({"border": [border] * 4})}'
             for sprite, (_, border) in sprites.items() if border]
    if lines:
        (folder / "sprites.json").write_text("{\n" + ",\n".join(lines) + "\n}\n")


if __name__ == "__main__":
    write_atlas("Widgets", widgets())
    write_atlas("Symbols", icons())
    backdrop().save(CONTENT / "resources" / "UI" / "Backdrop.png")
