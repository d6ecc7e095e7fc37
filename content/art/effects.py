#!/usr/bin/env python3
"""Makes the sample's effects: resources/Effects/*.json, with their pictures and materials in Effects/Art/."""

import json
import math
import re
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "resources" / "Effects"
GOLD, CORAL, TEAL, PALE = "#ffc247", "#ff6b5e", "#2fd6c3", "#fff6dd"


def write_json(name, value):
    text = json.dumps(value, indent=2)
    # Innermost arrays and objects go on one line.
    text = re.sub(r"\[[^\[\]{}]*\]|\{[^\[\]{}]*\}", lambda m: " ".join(m[0].split()), text)
    (OUT / f"{name}.json").write_text(text.replace("[ ", "[").replace(" ]", "]") + "\n")


def clamp(value):
    return max(0.0, min(1.0, value))


def picture(name, size, coverage, additive=True):
    """A white picture whose alpha is coverage(x, y), both from -1 to 1, and the material that shows it."""
    rows = b""
    for row in range(size):
        y = 1 - (2 * row + 1) / size
        alphas = (round(255 * clamp(coverage((2 * column + 1) / size - 1, y))) for column in range(size))
        rows += b"\0" + b"".join(bytes((255, alpha)) for alpha in alphas)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 4, 0, 0, 0))
    png = b"\x89PNG\r\n\x1a\n" + header + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    (OUT / "Art" / f"{name}Picture.png").write_bytes(png)
    write_json(f"Art/{name}", {
        "class": "Material", "shader": "Unlit",
        "floats": {"_DstBlend": 1 if additive else 10},
        "textures": {"_MainTex": f"Effects/Art/{name}Picture"},
    })


def glow(x, y):
    return clamp(1 - math.hypot(x, y)) ** 2 * 1.6


def ring(x, y):
    radius = math.hypot(x, y)
    return clamp((0.97 - radius) * 30) * clamp((radius - 0.6) / 0.34) ** 3


def star(x, y):
    return (1 - math.sqrt(abs(x)) - math.sqrt(abs(y))) * 5 + glow(2 * x, 2 * y) * 0.5


def crescent(x, y):
    inside = clamp((0.97 - math.hypot(x, y)) * 30)
    return inside * clamp((math.hypot(x + 0.36, y) - 0.95) * 3.2) ** 1.5


def puff(x, y):
    return (0.8 + 0.08 * math.sin(5 * math.atan2(y, x)) - math.hypot(x, y)) * 4


def danger(x, y):
    edge = max(abs(x), abs(y))
    stripes = clamp((abs((x + y) * 2.5 % 1 - 0.5) - 0.25) * 12 + 0.5)
    return clamp((0.99 - edge) * 40) * max(clamp((edge - 0.88) * 40), 0.25 + 0.3 * stripes)


def fade(*colors):
    """Through the colours, and out."""
    keys = [{"time": round(i / len(colors), 2), "color": color} for i, color in enumerate(colors)]
    return {"keys": keys + [{"time": 1, "color": colors[-1][:7] + "00"}]}


def sizes(*values):
    return {"keys": [{"time": round(i / (len(values) - 1), 2), "value": value} for i, value in enumerate(values)]}


def emitter(name, art, life, size, colors, count=1, turn=None, **more):
    system = {
        "class": "ParticleSystem", "materials": [f"Effects/Art/{art}"], "duration": 0.05, "shapeScale": [0, 0, 0],
        "startLifetime": life if isinstance(life, list) else [life, life],
        "startSize": size if isinstance(size, list) else [size, size],
        "colorOverLife": fade(*colors),
    }
    if count:
        system["bursts"] = [{"time": 0, "count": count}]
    part = {"name": name, "layer": 9, "components": [system | more]}
    if turn:
        part["transform"] = {"localRotation": turn}
    return part


def sparks(count, speed, colors, **more):
    usual = {"startSpeed": speed, "drag": 5, "stretch": 0.05, "acceleration": [0, -9, 0], "worldSpace": True}
    return emitter("Sparks", "Glow", [0.25, 0.5], [0.1, 0.18], colors, count, **usual | more)


def effect(name, *parts):
    write_json(name, {"class": "SceneObject", "layer": 9, "components": [{"class": "XEffect"}], "children": parts})


def tap():
    """In canvas units, above the UI."""
    on_top = {"scalesWithObject": True, "sortingOrder": 100}
    parts = [
        emitter("Ring", "Ring", 0.4, 110, [PALE, GOLD], sizeOverLife=sizes(0.2, 0.8, 1), **on_top),
        emitter("Stars", "Star", [0.3, 0.55], [18, 32], [PALE, GOLD], 7, shape="Circle", startSpeed=[160, 320], drag=5,
                **on_top),
    ]
    children = [part | {"layer": 5} for part in parts]
    write_json("Tap", {"class": "SceneObject", "layer": 5, "transform": {"class": "UiRect"}, "children": children})


def warning():
    """A square of one unit that stands on its place. Fighters fade it in through "_TintColor"."""
    write_json("Art/Square", {
        "class": "Mesh", "positions": [[-0.5, 0, 0], [-0.5, 1, 0], [0.5, 1, 0], [0.5, 0, 0]],
        "uv": [[0, 0], [0, 1], [1, 1], [1, 0]], "colors": [CORAL] * 4, "indices": [0, 1, 2, 0, 2, 3],
    })
    renderer = {"class": "MeshRenderer", "mesh": "Effects/Art/Square", "materials": ["Effects/Art/Danger"]}
    effect("Warning", {"name": "Area", "components": [renderer]})


def main():
    (OUT / "Art").mkdir(parents=True, exist_ok=True)
    picture("Glow", 32, glow)
    picture("Ring", 128, ring)
    picture("Star", 64, star)
    picture("Crescent", 128, crescent)
    picture("Puff", 32, puff, additive=False)
    picture("Danger", 128, danger, additive=False)

    effect("HitSpark",
           emitter("Flash", "Star", 0.16, 1.7, [PALE, GOLD], startRotation=[-30, 30], sizeOverLife=sizes(0.6, 1, 0.4)),
           emitter("Ring", "Ring", 0.22, 1.3, [GOLD], sizeOverLife=sizes(0.2, 0.8, 1)),
           sparks(14, [5, 12], [PALE, GOLD, CORAL]))
    effect("Slash",
           emitter("Arc", "Crescent", 0.2, 2.2, [PALE, TEAL], faceCamera=False, proportions=[1.15, 0.85],
                   startRotation=[-25, 25], sizeOverLife=sizes(0.75, 1, 1.08)))
    effect("Muzzle",
           emitter("Flash", "Star", 0.12, 1.1, [PALE, TEAL]),
           sparks(6, [4, 9], [PALE, TEAL], shape="Cone", coneAngle=20, turn=[0, 0, -90]))
    effect("Bolt",
           emitter("Core", "Glow", 0.12, 0.75, [PALE, TEAL], 0, loop=True, rate=30),
           emitter("Trail", "Glow", [0.2, 0.4], [0.25, 0.45], [TEAL], 0, loop=True, rate=60, worldSpace=True,
                   shapeScale=[0.1, 0.1, 0.1], startSpeed=[0, 0.5], sizeOverLife=sizes(1, 0.2)))
    effect("Burst",
           emitter("Flash", "Glow", 0.25, 3.2, [PALE, CORAL]),
           emitter("Ring", "Ring", 0.4, 3.4, [GOLD, CORAL], sizeOverLife=sizes(0.15, 0.8, 1)),
           sparks(28, [6, 15], [PALE, GOLD, CORAL]))
    effect("Dust",
           emitter("Puffs", "Puff", [0.3, 0.55], [0.25, 0.45], ["#9a8fb070"], 6, shape="Cone", coneAngle=80,
                   startSpeed=[0.8, 2], drag=4, startRotation=[0, 360], worldSpace=True, sizeOverLife=sizes(0.6, 1.4)))
    warning()
    tap()


if __name__ == "__main__":
    main()
