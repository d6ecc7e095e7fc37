#!/usr/bin/env python3
"""Models the interchangeable parts of the hero and his foes."""
from modelling import CHALK, CORAL, GOLD, NAVY, TEAL, Model, Shape, of, save
from skeleton import BONES, add_bones, origin_of

STEEL, IRON, LEATHER, WOOD = "#cfd8e8", "#59648c", "#4a3550", "#8a5a44"
SIDES = (("Left", 1), ("Right", -1))
FORWARDS = (0, 0, -90)


class Part(Shape):
    def on(self, bone):
        """What follows is placed relative to that bone, and moves with it."""
        self.joint, self.origin = list(BONES).index(bone), origin_of(bone)
        return self


def limbs(part, upper, lower, fist, boot, bulk=1):
    for side, _ in SIDES:
        part.on(side + "UpperArm").lathe(upper, [(-0.27, 0.07 * bulk), (0.03, 0.085 * bulk)])
        part.on(side + "LowerArm").lathe(lower, [(-0.17, 0.095 * bulk), (0.03, 0.07 * bulk)])
        part.on(side + "Hand").ball(fist, (0.01, -0.03, 0), 0.125 * bulk)
        part.on(side + "UpperLeg").lathe(upper, [(-0.33, 0.08 * bulk), (0.04, 0.11 * bulk)])
        part.on(side + "LowerLeg").lathe(lower, [(-0.27, 0.075 * bulk), (-0.03, 0.1 * bulk), (0.06, 0.06)])
        part.on(side + "Foot").box(boot, (0.05, -0.045, 0), (0.32, 0.15, 0.18 * bulk), taper=0.72)


def torso(part, color, belt, skirt, bulk=1):
    chest = [(-0.06, 0.17), (0.2, 0.25), (0.35, 0.24), (0.43, 0.11)]
    part.on("Chest").lathe(color, chest, sides=8, scale=(0.85 * bulk, 1.1))
    part.on("Hips").lathe(belt, [(0.03, 0.2), (0.14, 0.195)], sides=8, scale=(0.88 * bulk, 1.08))
    part.lathe(skirt, [(-0.17, 0.25), (0.04, 0.185)], sides=8, scale=(0.88 * bulk, 1.08))


def eyes(part, color, x, y, size=0.06):
    for _, z in SIDES:
        part.box(color, (x, y, 0.085 * z), (0.05, size, size), (-18 * z, 0, 0))


def knight(part):
    limbs(part, IRON, STEEL, CORAL, IRON)
    for side, _ in SIDES:
        part.on(side + "Hand").ball(CORAL, (0.02, -0.05, 0), 0.15)
        part.lathe(CHALK, [(0.06, 0.105), (0.13, 0.11)])
    part.on("Head").lathe(STEEL, [(0, 0.19), (0.1, 0.235), (0.33, 0.235), (0.45, 0.12)], sides=8)
    part.lathe(NAVY, [(0.18, 0.19), (0.28, 0.19)], (0.062, 0, 0), 8, (1, 1.17))
    part.box(STEEL, (0.25, 0.13, 0), (0.06, 0.2, 0.04))
    eyes(part, "#b8fff5", 0.24, 0.23, 0.05)


def armor(color, trim, cloth, pad):
    def build(part):
        torso(part, color, trim, cloth)
        part.on("Hips").box(GOLD, (0.18, 0.085, 0), (0.06, 0.16, 0.18))
        part.on("Chest").box(trim, (0.205, 0.24, 0), (0.04, 0.13, 0.13), (45, 0, 0))
        part.box(cloth, (-0.33, 0.06, 0), (0.04, 0.68, 0.56), (0, 0, -20), 0.65)
        for side, z in SIDES:
            part.on(side + "UpperArm").lathe(color, [(-0.08, pad), (0.04, pad), (0.13, pad / 2)], (0, 0, 0.02 * z))
            part.lathe(trim, [(-0.11, pad + 0.012), (-0.07, pad + 0.012)], (0, 0, 0.02 * z))
        part.on("Head")
        for i in range(4):
            plume = [(0, 0.05), (0.17, 0.085), (0.33, 0)]
            part.lathe(cloth, plume, (0.04 - 0.075 * i, 0.42 - 0.012 * i * i, 0), 4, (1, 0.6), (0, 0, 12 + 30 * i))
    return build


def shaft(part, color, start, end):
    part.on("RightHand").lathe(color, [(start, 0.028), (end, 0.028)], (0, -0.04, 0), turn=FORWARDS)


def blade(part, color, profile):
    part.lathe(color, profile, (0, -0.04, 0), 6, (1, 0.3), FORWARDS)


def sword(part):
    shaft(part, LEATHER, -0.2, 0.2)
    part.box(GOLD, (0.2, -0.04, 0), (0.06, 0.32, 0.08))
    blade(part, CHALK, [(0.22, 0.065), (0.85, 0.08), (1.05, 0)])


def hammer(part):
    shaft(part, WOOD, -0.22, 0.85)
    part.lathe(GOLD, [(-0.27, 0.21), (-0.18, 0.15), (0.1, 0.13), (0.2, 0.06)], (0.8, -0.04, 0), 8)


def glaive(part):
    shaft(part, LEATHER, -0.5, 0.75)
    part.ball(GOLD, (0.7, -0.04, 0), 0.06)
    blade(part, TEAL, [(0.72, 0.04), (0.92, 0.14), (1.3, 0)])


def imp(part):
    skin = "#e8584f"
    limbs(part, skin, skin, "#b23c48", LEATHER, 0.9)
    torso(part, skin, NAVY, LEATHER, 0.95)
    part.on("Head").ball(skin, (0.05, 0.17, 0), 0.22, (1.1, 1.05))
    part.box("#b23c48", (0.2, 0.04, 0), (0.22, 0.1, 0.26))
    eyes(part, GOLD, 0.275, 0.22)
    for _, z in SIDES:
        part.spike(skin, (0, 0.22, 0.18 * z), 0.32, 0.08, (55 * z, 0, 45), scale=(1, 0.4))
        part.spike(CHALK, (0.1, 0.35, 0.09 * z), 0.17, 0.04, (10 * z, 0, -15))
        part.spike(CHALK, (0.29, 0.08, 0.09 * z), 0.08, 0.02)


def club(part):
    profile = [(-0.15, 0.03), (0.3, 0.045), (0.7, 0.11), (0.8, 0.06)]
    part.on("RightHand").lathe(WOOD, profile, (0, -0.04, 0), turn=FORWARDS)
    for angle in (0, 90, 180, 270):
        part.spike(STEEL, (0.64, -0.04, 0), 0.2, 0.05, (angle, 0, 0))


def hexer(part):
    robe, dark = "#8a5fe0", "#553a9c"
    limbs(part, dark, robe, "#d9c7ff", NAVY, 0.85)
    torso(part, robe, GOLD, robe, 0.9)
    part.on("Hips").lathe(dark, [(-0.45, 0.31), (-0.1, 0.22)], sides=8)
    part.on("Head").ball(NAVY, (0.03, 0.16, 0), 0.19)
    part.lathe(robe, [(0.25, 0.38), (0.31, 0.19), (0.75, 0)], sides=8, turn=(0, 0, 12))
    part.lathe(GOLD, [(0.31, 0.2), (0.37, 0.175)], sides=8, turn=(0, 0, 12))
    eyes(part, CORAL, 0.21, 0.17)


def staff(part):
    shaft(part, WOOD, -0.45, 0.65)
    part.ball(CORAL, (0.75, -0.04, 0), 0.11)


def ogre(part):
    skin = "#7fae6a"
    limbs(part, skin, skin, IRON, LEATHER, 1.45)
    torso(part, skin, GOLD, "#b23c48", 1.4)
    part.on("Head").ball(skin, (0.1, 0.12, 0), 0.18)
    part.box(skin, (0.21, 0.02, 0), (0.22, 0.12, 0.28))
    part.lathe(IRON, [(0.2, 0.195), (0.28, 0.17), (0.35, 0.07)], (0.1, 0, 0))
    eyes(part, GOLD, 0.27, 0.15, 0.045)
    for side, z in SIDES:
        part.on("Head").spike(CHALK, (0.3, 0.06, 0.11 * z), 0.13, 0.025)
        part.spike(CHALK, (0.1, 0.26, 0.14 * z), 0.3, 0.055, (40 * z, 0, -15))
        part.on(side + "UpperArm").lathe(IRON, [(-0.08, 0.19), (0.05, 0.18), (0.14, 0.08)])
        part.spike(GOLD, (0, 0.1, 0.05 * z), 0.2, 0.05, (30 * z, 0, 0))


def save_parts(folder, builders):
    model = Model()
    skin = model.skin(list(add_bones(model).values()), [origin_of(bone) for bone in BONES])
    for name, build in builders.items():
        part = Part()
        build(part)
        model.mesh(name, part, skin)
        save(f"{folder}/{name}", of("XAvatarElement", Name=name, Prefab=f"{folder}/Parts#{name}",
                                    SharedMaterials=["Figures/Shared/Skin"], BoneNames=list(BONES)))
    model.save(f"{folder}/Parts")


save("Figures/Shared/Skin", of("Material", shader="Toon"))
save_parts("Figures/Hero", {
    "Knight": knight, "Sword": sword, "Hammer": hammer, "Glaive": glaive,
    "Mail": armor(TEAL, CHALK, "#1b8f94", 0.13), "Plate": armor(GOLD, CHALK, "#d9453f", 0.17),
    "Harness": armor("#9b7bff", GOLD, "#5a3fb0", 0.15),
})
save_parts("Figures/Foes", {"Imp": imp, "Club": club, "Hexer": hexer, "Staff": staff, "Ogre": ogre})
