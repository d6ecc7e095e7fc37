#!/usr/bin/env python3
"""Renders the title's looping video, searchlights over a dusk crowd, and encodes it with theora_encoder_example."""
import math
import random
import subprocess
import tempfile
from pathlib import Path

from ui_pictures import backdrop

FRAMES, RATE = 96, 24
TARGET = Path(__file__).resolve().parent.parent / "resources" / "UI" / "Screens" / "Searchlights.ogv"
# Each lamp's place, its colour, the angle about which it swings, and its phase.
LAMPS = [(40, (0.18, 0.84, 0.76), 0.45, 0), (120, (1, 0.76, 0.28), 0.1, 2), (200, (1, 0.76, 0.28), -0.1, 4.5),
         (280, (1, 0.42, 0.37), -0.45, 3)]

sky = backdrop()
WIDTH, HEIGHT = sky.width, sky.height
chance = random.Random(7)
sparks = [(chance.uniform(0, WIDTH), chance.random(), chance.uniform(0, 6)) for _ in range(36)]
heads = [(x + chance.uniform(-1.5, 1.5), chance.uniform(0, 6), chance.uniform(0, 4)) for x in range(0, WIDTH + 7, 7)]


def around(cx, cy, reach):
    for y in range(max(0, int(cy - reach)), min(HEIGHT, int(cy + reach) + 2)):
        for x in range(max(0, int(cx - reach)), min(WIDTH, int(cx + reach) + 2)):
            yield y * WIDTH + x, math.hypot(x - cx, y - cy)


def render(time):
    """`time` runs from 0 to 1, and every motion comes full circle in it."""
    turn = 2 * math.pi * time
    pixels = [list(pixel[:3]) for pixel in sky.pixels]

    def add(i, color, amount):
        pixels[i] = [channel + light * amount for channel, light in zip(pixels[i], color)]

    for lamp, color, lean, phase in LAMPS:
        aim = lean + 0.4 * math.sin(turn + phase)
        for i in range(WIDTH * HEIGHT):
            dx, dy = i % WIDTH - lamp, 150 - i // WIDTH
            off = (math.atan2(dx, dy) - aim) / 0.085
            if abs(off) < 3:
                add(i, color, 0.3 * math.exp(-off * off - math.hypot(dx, dy) / 130))
    for x, age, sway in sparks:
        age = (age + time) % 1
        for i, distance in around(x + 4 * math.sin(turn + sway), 135 - 80 * age, 3):
            add(i, (1, 0.8, 0.45), 0.7 * math.sin(math.pi * age) * math.exp(-distance * distance / 0.8))
    for x, phase, drop in heads:
        y = 119 + drop + 1.2 * math.sin(4 * turn + phase)
        for centre, radius in ((y, 2.8), (y + 8, 5.5), (y + 15, 7)):
            for i, distance in around(x, centre, radius + 1):
                cover = min(1, max(0, radius + 0.5 - distance))
                pixels[i] = [own + (dark - own) * cover for own, dark in zip(pixels[i], (0.13, 0.1, 0.2))]
    return [[min(1, channel) for channel in pixel] for pixel in pixels]


def planes(pixels):
    """Y, Cb and Cr of BT.601, each at full size."""
    rows = [(16, 65.481, 128.553, 24.966), (128, -37.797, -74.203, 112), (128, 112, -93.786, -18.214)]
    return b"".join(bytes(round(base + kr * r + kg * g + kb * b) for r, g, b in pixels) for base, kr, kg, kb in rows)


if __name__ == "__main__":
    TARGET.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix=".y4m") as raw:
        raw.write(f"YUV4MPEG2 W{WIDTH} H{HEIGHT} F{RATE}:1 Ip A1:1 C444\n".encode())
        for frame in range(FRAMES):
            raw.write(b"FRAME\n" + planes(render(frame / FRAMES)))
        raw.flush()
        subprocess.run(["theora_encoder_example", "-v", "10", "-k", "32", "-o", TARGET, raw.name], check=True)
