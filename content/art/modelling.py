"""What the sample's models are made with: a few solids, a glTF writer and readable JSON.

Everything is given in the engine's space: x right, y up, z away from the camera, Euler angles in degrees.
"""
import json
import math
import struct
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "resources"

NAVY, PANEL, GOLD, CORAL, TEAL, CHALK = "#141a2e", "#222b47", "#ffc247", "#ff6b5e", "#2fd6c3", "#f2f0e8"


def add(a, b):
    return tuple(p + q for p, q in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def quaternion(x, y, z):
    (sx, cx), (sy, cy), (sz, cz) = [(math.sin(math.radians(a) / 2), math.cos(math.radians(a) / 2)) for a in (x, y, z)]
    return (cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz)


def rotate(point, euler):
    *axis, w = quaternion(*euler)
    twice = [2 * c for c in cross(axis, point)]
    return add(add(point, [w * c for c in twice]), cross(axis, twice))


def linear(color):
    """The four linear 16-bit channels of "#rrggbb" or "#rrggbbaa"."""
    *rgb, alpha = [byte / 255 for byte in bytes.fromhex((color + "ff")[1:9])]
    rgb = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in rgb]
    return tuple(round(c * 65535) for c in (*rgb, alpha))


class Shape:
    """Coloured triangles. Each corner follows one joint, and the importer shades them flat."""

    def __init__(self):
        self.corners = []
        self.joint = 0
        self.origin = (0, 0, 0)

    def polygon(self, points, colors):
        """Convex, and clockwise as seen from its front."""
        colors = [colors] * len(points) if isinstance(colors, str) else colors
        for i in range(1, len(points) - 1):
            if len({points[0], points[i], points[i + 1]}) == 3:
                self.corners += [(add(points[k], self.origin), colors[k], self.joint) for k in (0, i, i + 1)]

    def lathe(self, color, profile, at=(0, 0, 0), sides=6, scale=(1, 1), turn=(0, 0, 0)):
        """A solid around y, through (height, radius) pairs from the bottom up. `scale` stretches x and z."""
        def ring(height, radius):
            reach = radius / math.cos(math.pi / sides)
            angles = [2 * math.pi * (i + 0.5) / sides for i in range(sides)]
            points = [(reach * math.cos(a) * scale[0], height, reach * math.sin(a) * scale[1]) for a in angles]
            return [add(rotate(point, turn), at) for point in points]

        rings = [ring(*step) for step in profile]
        self.polygon(rings[0], color)
        self.polygon(rings[-1][::-1], color)
        for low, high in zip(rings, rings[1:]):
            for i in range(sides):
                self.polygon([low[i - 1], high[i - 1], high[i], low[i]], color)

    def box(self, color, at, size, turn=(0, 0, 0), taper=1):
        half = size[1] / 2
        self.lathe(color, [(-half, 0.5), (half, 0.5 * taper)], at, 4, (size[0], size[2]), turn)

    def ball(self, color, at, radius, scale=(1, 1), sides=6):
        profile = [(radius * height, radius * width) for height, width in ((-1, 0.45), (-0.4, 1), (0.4, 1), (1, 0.45))]
        self.lathe(color, profile, at, sides, scale)

    def spike(self, color, at, length, radius, turn=(0, 0, 0), sides=4, scale=(1, 1)):
        self.lathe(color, [(0, radius), (length, 0)], at, sides, scale, turn)

    def disc(self, at, radius, middle, rim=None, sides=24, turn=(0, 0, 0)):
        """Facing the camera, and shading from one colour in the middle to another at the rim."""
        angles = [-2 * math.pi * i / sides for i in range(sides)]
        edge = [add(rotate((radius * math.cos(a), radius * math.sin(a), 0), turn), at) for a in angles]
        for i in range(sides):
            self.polygon([at, edge[i - 1], edge[i]], [middle, rim or middle, rim or middle])


class Model:
    """A binary glTF file."""

    FORMATS = {"B": 5121, "H": 5123, "f": 5126}
    TYPES = {1: "SCALAR", 3: "VEC3", 4: "VEC4", 16: "MAT4"}

    def __init__(self):
        self.document = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": []}]}
        self.buffer = b""

    def append(self, kind, entry):
        self.document.setdefault(kind, []).append(entry)
        return len(self.document[kind]) - 1

    def accessor(self, rows, code="f", **more):
        data = b"".join(struct.pack(f"<{len(row)}{code}", *row) for row in rows)
        view = self.append("bufferViews", {"buffer": 0, "byteOffset": len(self.buffer), "byteLength": len(data)})
        self.buffer += data + b"\0" * (-len(data) % 4)
        if code == "f":
            stored = list(zip(*struct.iter_unpack(f"<{len(rows[0])}f", data)))
            more.update(min=[min(column) for column in stored], max=[max(column) for column in stored])
        return self.append("accessors", {"bufferView": view, "componentType": self.FORMATS[code], "count": len(rows),
                                         "type": self.TYPES[len(rows[0])], **more})

    @staticmethod
    def position(point):
        return (round(point[0], 4), round(point[1], 4), round(-point[2], 4))

    @staticmethod
    def rotation(euler):
        x, y, z, w = quaternion(*euler)
        return tuple(round(c, 6) for c in (-x, -y, z, w))

    def node(self, name, parent=None, at=(0, 0, 0), turn=(0, 0, 0), **more):
        entry = {"name": name, "translation": self.position(at), "rotation": self.rotation(turn), **more}
        index = self.append("nodes", entry)
        if parent is None:
            self.document["scenes"][0]["nodes"].append(index)
        else:
            self.document["nodes"][parent].setdefault("children", []).append(index)
        return index

    def skin(self, joints, origins):
        unbind = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, *(-c for c in self.position(at)), 1) for at in origins]
        return self.append("skins", {"joints": joints, "inverseBindMatrices": self.accessor(unbind)})

    def mesh(self, name, shape, skin=None):
        """Adds a node of that name with the shape as its mesh."""
        places = {}
        corners = [shape.corners[i + k] for i in range(0, len(shape.corners), 3) for k in (0, 2, 1)]
        indices = [(places.setdefault(corner, len(places)),) for corner in corners]
        attributes = {"POSITION": self.accessor([self.position(point) for point, _, _ in places]),
                      "COLOR_0": self.accessor([linear(color) for _, color, _ in places], "H", normalized=True)}
        if skin is not None:
            attributes["JOINTS_0"] = self.accessor([(joint, 0, 0, 0) for _, _, joint in places], "B")
            attributes["WEIGHTS_0"] = self.accessor([(255, 0, 0, 0)] * len(places), "B", normalized=True)
        primitive = {"attributes": attributes, "indices": self.accessor(indices, "H")}
        mesh = self.append("meshes", {"name": name, "primitives": [primitive]})
        self.node(name, mesh=mesh, **({} if skin is None else {"skin": skin}))

    def animation(self, name, times, tracks):
        """`tracks` are (node, "translation" or "rotation", a value for each time)."""
        clock = self.accessor([(time,) for time in times])
        convert = {"translation": self.position, "rotation": self.rotation}
        samplers = [{"input": clock, "output": self.accessor([convert[path](value) for value in values])}
                    for _, path, values in tracks]
        channels = [{"sampler": i, "target": {"node": node, "path": path}} for i, (node, path, _) in enumerate(tracks)]
        self.append("animations", {"name": name, "samplers": samplers, "channels": channels})

    def save(self, path):
        text = json.dumps({**self.document, "buffers": [{"byteLength": len(self.buffer)}]}, separators=",:").encode()
        text += b" " * (-len(text) % 4)
        chunks = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(self.buffer), b"BIN")
        chunks += self.buffer
        write(path + ".glb", struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks)


def write(name, data):
    file = RESOURCES / name
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_bytes(data)


def readable(value, indent=0, taken=0):
    """JSON that is broken into lines only where it would be too wide."""
    line = json.dumps(value)
    if not isinstance(value, (dict, list)) or (indent > 0 and indent + taken + len(line) < 120):
        return line
    pad = " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + readable(item, indent + 2) for item in value) + "\n" + " " * indent + "]"
    members = [f'{pad}"{key}": {readable(item, indent + 2, len(key) + 4)}' for key, item in value.items()]
    return "{\n" + ",\n".join(members) + "\n" + " " * indent + "}"


def of(kind, **fields):
    return {"class": kind, **fields}


def save(path, value):
    write(path + ".json", (readable(value) + "\n").encode())
