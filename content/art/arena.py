#!/usr/bin/env python3
"""Models the arena: the chunk that repeats, the sky behind it, and the things that stand on the course."""
import math
import random

from modelling import CHALK, CORAL, GOLD, NAVY, PANEL, TEAL, Model, Shape

HALF = 30  # of a chunk's width
STONE, LIGHT_STONE, DARK_STONE, WOOD = "#4d4878", "#6a6296", "#35345c", "#b07850"
chance = random.Random(7)


def floor():
    shape = Shape()
    rows = [-7, -4.5, -2.2, -2.05, 0, 2.05, 2.2, 4.5]
    for row, (near, far) in enumerate(zip(rows, rows[1:])):
        for column, x in enumerate(range(-HALF, HALF, 2)):
            tiles = ("#3d3f6b", "#444776") if abs(near + far) < 3 else ("#2c2f54", "#30345c")
            color = "#b8893f" if far - near < 0.5 else tiles[(row + column) % 2]
            shape.polygon([(x, 0, near), (x, 0, far), (x + 2, 0, far), (x + 2, 0, near)], color)
    return shape


def stands():
    shape = Shape()
    shape.box(STONE, (0, 0.5, 4.75), (2 * HALF, 1, 0.5))
    shape.box(LIGHT_STONE, (0, 1.05, 4.75), (2 * HALF, 0.14, 0.7))
    for tier in range(3):
        top, z = 0.7 + 0.55 * tier, 6.4 + 1.5 * tier
        shape.box(DARK_STONE if tier % 2 else PANEL, (0, top / 2, z), (2 * HALF, top, 1.5))
        for seat in range(-HALF * 4 // 3, HALF * 4 // 3):
            if chance.random() < 0.62:
                x, height = 0.75 * seat + chance.uniform(0.2, 0.55), chance.uniform(0.36, 0.52)
                color = chance.choice(("#3c3a68", "#4a3d6e", "#34456e", "#5c3f68"))
                shape.lathe(color, [(0, 0.21), (height, 0.14)], (x, top, z), 4)
                shape.lathe(color, [(-0.13, 0.07), (0, 0.13), (0.13, 0.07)], (x, top + height + 0.13, z), 4)

    for i, x in enumerate(range(-HALF + 3, HALF, 6)):
        column = [(0, 0.42), (0.3, 0.42), (0.4, 0.3), (2.3, 0.25), (2.45, 0.38), (2.55, 0.38)]
        shape.lathe(LIGHT_STONE, column, (x, 0, 4.4))
        shape.lathe(NAVY, [(2.55, 0.14), (2.8, 0.34)], (x, 0, 4.4))
        color = ("#c9504f", "#23998f")[i % 2]
        banner = [(2.4, 1), (3.6, 1), (3.6, 0.4), (3, 0.15), (2.4, 0.4)]
        shape.polygon([(x + u, v, 4.38) for u, v in banner], color)
        shape.disc((x + 3, 0.64, 4.36), 0.2, GOLD, sides=4)
    return shape


def town():
    shape = Shape()
    for x in range(-HALF, HALF, 3):
        width, top = chance.uniform(0.7, 1.3), chance.uniform(3, 5.6)
        shape.polygon([(x, 0, 26), (x, 3.2, 26), (x + 3, 3.2, 26), (x + 3, 0, 26)], "#4b3566")
        house = [(-width, 0), (-width, top), (0, top + 1.2 * width), (width, top), (width, 0)]
        shape.polygon([(x + 1.5 + u, v, 26) for u, v in house], "#4b3566")
        shape.disc((x + 1.5, top - 0.2, 26), 0.16, "#ffb35c", sides=4)
    return shape


def glow():
    """The bunting and the flames, which are drawn without light."""
    shape = Shape()
    for x in range(-HALF + 3, HALF, 6):
        for i in range(1, 12):
            at, y = x + i / 2, 2.4 - 0.45 * math.sin(math.pi * i / 12)
            at = at if at < HALF else at - 2 * HALF
            color = ("#c9605c", "#d1a04a", "#35a39f")[i % 3]
            shape.polygon([(at - 0.17, y, 4.4), (at + 0.17, y, 4.4), (at, y - 0.3, 4.4)], color)
        shape.disc((x, 3, 4), 1.1, "#ffb34770", "#ff6b5e00", 12)
        for color, size in ((CORAL, 1), (GOLD, 0.7), (CHALK, 0.35)):
            outline = [(-0.15, 0), (-0.25, 0.2), (0.04, 0.75), (0.25, 0.2), (0.15, 0)]
            shape.polygon([(x + u * size, 2.8 + v * size, 4) for u, v in outline], color)
    return shape


def sky():
    shape = Shape()
    bands = [(-10, "#ffb061"), (5, "#ffb061"), (9, "#f0735f"), (14, "#8a4a86"), (20, "#33306a"), (40, NAVY)]
    for (low, below), (high, above) in zip(bands, bands[1:]):
        shape.polygon([(-90, low, 0), (-90, high, 0), (90, high, 0), (90, low, 0)], [below, above, above, below])
    for _ in range(70):
        star = (chance.uniform(-50, 50), chance.uniform(13, 26), 0)
        shape.disc(star, chance.uniform(0.05, 0.11), CHALK + "b0", sides=4)
    shape.disc((13, 8.5, 0), 13, "#ffe0a080", "#ffb06100")
    shape.disc((13, 8.5, 0), 3.4, "#fff0c4", "#ffd98a", 40)
    for color, tallest in (("#b85f78", 10), ("#7d4778", 7.5)):
        for x in range(-80, 80, 9):
            peak = (x + chance.uniform(-3, 3), chance.uniform(0.6, 1) * tallest, 0)
            shape.polygon([(x - 22, -4, 0), peak, (x + 22, -4, 0)], color)
    return shape


def hurdle():
    shape = Shape()
    shape.box(LIGHT_STONE, (0, 0.4, 0), (0.9, 0.8, 2.2))
    shape.box(CORAL, (0, 0.5, 0), (0.92, 0.16, 2.22))
    shape.box("#8f88b8", (0, 0.86, 0), (1, 0.12, 2.3))
    return shape


def platform():
    shape = Shape()
    shape.box(WOOD, (0, -0.09, 0.2), (4, 0.18, 2))
    for x in (-1.7, 1.7):
        shape.box("#7a4f3c", (x, -1.09, 1), (0.2, 1.82, 0.2))
        shape.box(GOLD, (x, -0.09, 0.2), (0.22, 0.2, 2.04))
    return shape


def barrel():
    shape = Shape()
    shape.lathe(WOOD, [(0, 0.33), (0.3, 0.43), (0.7, 0.43), (1, 0.33)], sides=8)
    for height in (0.26, 0.66):
        shape.lathe(GOLD, [(height, 0.445), (height + 0.08, 0.445)], sides=8)
    return shape


def gate():
    shape = Shape()
    shape.polygon([(-0.08, 0.01, -2.05), (-0.08, 0.01, 2.05), (0.08, 0.01, 2.05), (0.08, 0.01, -2.05)], TEAL)
    shape.lathe(CHALK, [(0, 0.05), (2.6, 0.035)], (0, 0, 2.1))
    shape.ball(GOLD, (0, 2.65, 2.1), 0.09)
    shape.polygon([(0, 1.9, 2.1), (0, 2.5, 2.1), (1, 2.2, 2.1)], TEAL)
    return shape


def shadow():
    shape = Shape()
    shape.disc((0, 0.02, 0), 0.75, "#0a0c1ca0", "#0a0c1c00", 14, (90, 0, 0))
    return shape


def coin():
    shape = Shape()
    shape.lathe(GOLD, [(-0.03, 0.16), (0.03, 0.16)], sides=8, turn=(90, 0, 0))
    return shape


def lance():
    shape = Shape()
    shape.lathe("#8ffff0", [(-1.1, 0), (0.2, 0.07), (0.25, 0.17), (0.8, 0)], turn=(0, 0, -90))
    return shape


def bomb():
    shape = Shape()
    shape.ball("#9b7bff", (0, 0, 0), 0.2)
    for angle in range(0, 360, 60):
        shape.spike(CORAL, (0, 0, 0), 0.36, 0.1, (0, 0, angle))
    return shape


model = Model()
for build in (floor, stands, town, glow, sky, hurdle, platform, barrel, gate, shadow, coin, lance, bomb):
    model.mesh(build.__name__.title(), build())
model.save("Arena/Models")
