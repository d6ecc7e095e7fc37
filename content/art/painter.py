"""Paints flat pictures and writes them as PNG. A shape gives its distance in pixels, negative inside; y is down."""
import math
import struct
import zlib


def rgba(text):
    digits = text.lstrip("#").ljust(8, "f")
    return tuple(int(digits[i:i + 2], 16) / 255 for i in range(0, 8, 2))


def mix(a, b, t):
    t = min(1, max(0, t))
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def ramp(top, bottom, y0, y1):
    """A paint that changes from one colour to another between two heights."""
    a, b = rgba(top), rgba(bottom)
    return lambda x, y: mix(a, b, (y - y0) / (y1 - y0))


def disc(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def box(x0, y0, x1, y1, radius=0):
    def distance(x, y):
        dx = abs(x - (x0 + x1) / 2) - (x1 - x0) / 2 + radius
        dy = abs(y - (y0 + y1) / 2) - (y1 - y0) / 2 + radius
        return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - radius
    return distance


def _to_segment(x, y, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = min(1, max(0, ((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - a[0] - t * dx, y - a[1] - t * dy)


def stroke(width, *points):
    return lambda x, y: min(_to_segment(x, y, a, b) for a, b in zip(points, points[1:])) - width / 2


def polygon(*points):
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(x, y):
        crossings = sum((a[1] > y) != (b[1] > y) and x < a[0] + (y - a[1]) / (b[1] - a[1]) * (b[0] - a[0])
                        for a, b in edges)
        return min(_to_segment(x, y, a, b) for a, b in edges) * (-1 if crossings % 2 else 1)
    return distance


def union(*shapes):
    return lambda x, y: min(shape(x, y) for shape in shapes)


def without(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def rim(shape, width):
    """The outermost pixels of a shape."""
    return lambda x, y: abs(shape(x, y) + width / 2) - width / 2


def turned(shape, degrees, cx, cy):
    cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return lambda x, y: shape(cx + (x - cx) * cos + (y - cy) * sin, cy - (x - cx) * sin + (y - cy) * cos)


class Picture:
    def __init__(self, width, height=None):
        self.width, self.height = width, height or width
        self.pixels = [(1, 1, 1, 0)] * (self.width * self.height)

    def fill(self, shape, paint="#ffffff", blur=1):
        """Lays a colour, or a function of the place that gives one, over what is there."""
        plain = rgba(paint) if isinstance(paint, str) else None
        for i, below in enumerate(self.pixels):
            x, y = i % self.width + 0.5, i // self.width + 0.5
            cover = min(1, 0.5 - shape(x, y) / blur) if shape else 1
            if cover <= 0:
                continue
            color = plain or paint(x, y)
            own = color[3] * (cover if blur == 1 else cover * cover * (3 - 2 * cover))
            alpha = own + below[3] * (1 - own)
            if alpha > 0:
                self.pixels[i] = mix(below[:3], color[:3], own / alpha) + (alpha,)
        return self

    def save(self, path):
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        data = bytes(round(channel * 255) for pixel in self.pixels for channel in pixel)
        rows = b"".join(b"\0" + data[y * self.width * 4:(y + 1) * self.width * 4] for y in range(self.height))
        path.parent.mkdir(parents=True, exist_ok=True)
        header = chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0))
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + header + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
