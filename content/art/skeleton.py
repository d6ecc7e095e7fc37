"""The one skeleton that all of the sample's figures share. It faces +x, so its right side is towards the camera."""
from modelling import add

# A bone's parent and its place under that. The bones are named after the humanoid joints that they are.
BONES = {"Hips": (None, (0, 0.76, 0)), "Chest": ("Hips", (0, 0.16, 0)), "Head": ("Chest", (0, 0.42, 0))}
for side, z in (("Left", 1), ("Right", -1)):
    BONES |= {
        side + "UpperArm": ("Chest", (0, 0.32, 0.31 * z)),
        side + "LowerArm": (side + "UpperArm", (0, -0.25, 0)),
        side + "Hand": (side + "LowerArm", (0, -0.25, 0)),
        side + "UpperLeg": ("Hips", (0, -0.04, 0.13 * z)),
        side + "LowerLeg": (side + "UpperLeg", (0, -0.31, 0)),
        side + "Foot": (side + "LowerLeg", (0, -0.29, 0)),
    }


def origin_of(bone):
    parent, at = BONES[bone]
    return add(origin_of(parent), at) if parent else at


def add_bones(model, root=None):
    """Gives each bone's node."""
    nodes = {None: root}
    for bone, (parent, at) in BONES.items():
        nodes[bone] = model.node(bone, nodes[parent], at)
    return {bone: nodes[bone] for bone in BONES}
