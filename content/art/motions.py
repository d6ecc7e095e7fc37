#!/usr/bin/env python3
"""Animates the skeleton, and writes its clips with their events, its controller and its template."""
from modelling import TEAL, Model, add, of, save
from skeleton import BONES, add_bones

FOLDER = "Figures/Shared"


def pose(drop=0, shift=0, tilt=0, lean=0, twist=0, nod=0, right=(0, 0, 0), left=(0, 0, 0), near=(0, 0), far=(0, 0)):
    """Angles swing forwards. An arm is (shoulder, elbow, wrist), and a leg, near or far, is (hip, knee)."""
    turns = {"Hips": (0, 0, tilt), "Chest": (0, twist, -lean), "Head": (0, -twist * 0.7, lean * 0.6 - nod)}
    for side, splay, arm, (hip, knee) in (("Right", 9, right, near), ("Left", -9, left, far)):
        turns |= {
            side + "UpperArm": (splay, 0, arm[0]), side + "LowerArm": (0, 0, arm[1]), side + "Hand": (0, 0, arm[2]),
            side + "UpperLeg": (0, 0, hip), side + "LowerLeg": (0, 0, -knee),
            side + "Foot": (0, 0, max(-35, min(35, knee - hip))),
        }
    return add(BONES["Hips"][1], (shift, -drop, 0)), turns


STANCE = dict(drop=0.06, near=(-12, 22), far=(32, 34))
LUNGE = dict(drop=0.17, shift=0.16, near=(-36, 14), far=(58, 62))
GUARD = pose(**STANCE, lean=6, right=(0, 70, -38), left=(45, 95, 0))
BREATH = pose(drop=0.1, near=(-6, 34), far=(38, 46), lean=10, right=(3, 76, -38), left=(52, 98, 0))
RAISED = pose(**STANCE, shift=-0.08, lean=-14, twist=28, right=(150, 45, -10), left=(60, 50, 0))
STRUCK = pose(**LUNGE, lean=24, twist=-28, right=(75, 5, -62), left=(-30, 80, 0))
FOLLOWED = pose(**LUNGE, lean=28, twist=-34, right=(42, 5, -62), left=(-35, 80, 0))
COILED = pose(**STANCE, lean=2, twist=-25, right=(10, 80, -20), left=(-15, 125, 0))
JABBED = pose(**LUNGE, lean=18, twist=48, right=(-25, 85, -20), left=(108, 0, 0))
OPEN = pose(**STANCE, lean=-12, right=(-45, 50, 0), left=(-45, 50, 0))
REACHING = pose(**LUNGE, lean=22, right=(105, 10, 0), left=(110, 10, 0))
CHARGING = pose(drop=0.16, tilt=-18, lean=20, twist=-25, right=(125, 0, -88), left=(-55, 40, 0),
                near=(-35, 30), far=(70, 70))
REELING = pose(**STANCE, shift=-0.12, lean=-26, nod=-22, right=(40, 40, 0), left=(70, 40, 0))
FLOORED = pose(drop=0.54, shift=-0.45, tilt=88, right=(25, 10, -80), left=(150, 20, 0), near=(8, 10), far=(35, 60))
ALOFT = pose(lean=6, right=(-30, 70, 0), left=(110, 40, 0), near=(-18, 50), far=(70, 100))
DROPPING = pose(lean=2, right=(40, 50, 0), left=(80, 40, 0), near=(-8, 25), far=(35, 40))
TRIUMPH = pose(drop=0.02, lean=-8, nod=-12, right=(-35, 50, -45), left=(150, 15, 0), near=(-12, 4), far=(16, 8))
CROUCHED = pose(drop=0.12, right=(-30, 60, -45), left=(70, 90, 0), near=(5, 45), far=(40, 55))

# One leg through a stride: landing, passing, pushing off, folding, reaching.
STRIDE = [(42, 14), (8, 36), (-38, 16), (-32, 92), (22, 112), (58, 62)]


def running(step):
    near, far = STRIDE[step % 6], STRIDE[(step + 3) % 6]
    return pose(drop=(0.04, 0.07, -0.03)[step % 3], tilt=-5, lean=12, twist=(near[0] - far[0]) * 0.16,
                near=near, far=far, right=(5 - near[0] * 0.7, 75, -20), left=(15 - far[0], 90, 0))


def event(time, name, payload=None, **parameters):
    fields = {"time": time, "functionName": name, **{key + "Parameter": value for key, value in parameters.items()}}
    return {**fields, "objectParameter": payload} if payload else fields


def sound(time, name):
    return event(time, "OnAnimationSound", "Sounds/" + name)


def effect(time, path, bone="Center", follow="None", **parameters):
    config = of("XEffectConfigObject", effectFiles=[path], linkBone=bone, follow=follow)
    return event(time, "OnAnimationEffect", config, **parameters)


def strike(start, end, name, reach, rate, knock, shake="None"):
    """`rate` is the hundredths of the attacker's strength that it deals."""
    react = {"moveScale": rate / 100, "knockSpeed": knock, "cameraShake": shake}
    point = of("XBoxAttackCheckPointObject", attackBoxOffsetX=reach // 2, attackBoxOffsetY=40,
               attackBoxWidth=reach // 2, attackBoxHeight=120, hitReact=react)
    return [sound(max(0, round(start - 0.06, 2)), "Swing"),
            event(start, "OnAnimationAttackStart", point, string=name, float=1, int=1),
            event(end, "OnAnimationAttackEnd")]


def warning(end, reach):
    """The box that warns whoever is in reach, and its mark on the floor."""
    box = of("XBoxConfigObject", OffsetX=reach // 2, Width=reach // 2, Height=150)
    return [event(0, "AnimationAttackWarning", box), event(end, "AttackWarningEnd"),
            effect(0, "Arena/Warning", float=end, string=f"{reach / 200}#{reach / 100}#1")]


STANDING = event(0, "AnimationBodyBox", FOLDER + "/Standing")
GRAB = of("XBoxHugConfigObject", OffsetX=80, Width=80, Height=150)
DOWN = of("XBodyBoxConfigObject", BodyBoxWidth=30, BodyBoxHeight=40)
LEAVE_TRAIL = {"path": "Trail", "component": "XAfterImageEffects", "field": "_OpenAfterImage",
               "times": [0], "values": [1]}

# A clip's name, whether it loops, its poses by time, and its events.
CLIPS = [
    ("Idle", True, {0: GUARD, 0.4: BREATH, 0.8: GUARD}, [STANDING]),
    ("Run", True, {0.09 * step: running(step) for step in range(7)},
     [STANDING, sound(0.03, "Step"), effect(0.03, "Effects/Dust"), sound(0.3, "Step"), effect(0.3, "Effects/Dust")]),
    ("Jump", False, {0: ALOFT, 0.3: ALOFT, 0.6: DROPPING}, [STANDING]),
    ("Slash", False, {0: GUARD, 0.13: RAISED, 0.21: STRUCK, 0.32: FOLLOWED, 0.46: GUARD},
     [*strike(0.19, 0.28, "slash", 170, 100, 3, "Soft"), effect(0.16, "Effects/Slash", "DummySword", "Both")]),
    ("Jab", False, {0: GUARD, 0.07: COILED, 0.13: JABBED, 0.22: JABBED, 0.33: GUARD},
     strike(0.12, 0.2, "jab", 150, 70, 2)),
    ("Cast", False, {0: GUARD, 0.16: COILED, 0.24: JABBED, 0.36: JABBED, 0.5: GUARD},
     [sound(0.23, "Shot"), event(0.23, "OnAnimationEvent", string="release")]),
    ("Rush", False, {0: COILED, 0.08: CHARGING, 0.42: CHARGING, 0.55: GUARD},
     strike(0.08, 0.42, "rush", 150, 160, 8, "Heavy")),
    ("Swing", False, {0: GUARD, 0.25: RAISED, 0.55: RAISED, 0.64: STRUCK, 0.8: FOLLOWED, 1.05: GUARD},
     [*warning(0.62, 170), *strike(0.62, 0.72, "swing", 170, 100, 3, "Medium")]),
    ("Grab", False, {0: GUARD, 0.2: OPEN, 0.45: OPEN, 0.55: REACHING, 0.7: REACHING, 0.85: TRIUMPH, 1.2: GUARD},
     [*warning(0.55, 160), event(0.53, "AnimationHug", GRAB), event(0.7, "AnimationHugEnd")]),
    ("Hit", False, {0: REELING, 0.12: REELING, 0.28: GUARD}, []),
    ("Fall", False, {0: REELING, 0.12: REELING, 0.42: FLOORED, 0.6: FLOORED},
     [event(0, "AnimationBodyBox", DOWN), sound(0.38, "Fall"), effect(0.4, "Effects/Dust")]),
    ("Cheer", True, {0: CROUCHED, 0.2: TRIUMPH, 0.6: TRIUMPH, 0.8: CROUCHED}, []),
]

model = Model()
shape = model.node("Shape")
model.node("DummySword", shape, (0.7, 1.05, -0.4))
# Turned a little towards the camera, whichever way the figure faces.
nodes = add_bones(model, model.node("Body", shape, turn=(0, 24, 0)))
for name, loops, poses, events in CLIPS:
    tracks = [(nodes[bone], "rotation", [turns[bone] for _, turns in poses.values()]) for bone in BONES]
    model.animation(name, list(poses), [(nodes["Hips"], "translation", [at for at, _ in poses.values()]), *tracks])
    events = sorted(events, key=lambda entry: entry["time"])
    clip = of("AnimationClip", name=name, motion=f"{FOLDER}/Rig#{name}", loop=loops, events=events)
    save(f"{FOLDER}/Clips/{name}", {**clip, "tracks": [LEAVE_TRAIL]} if name == "Rush" else clip)
model.save(FOLDER + "/Rig")


def path_of(bone):
    return f"{path_of(BONES[bone][0])}/{bone}" if bone else "@Shape/Body"


# The scripts give this renderer the avatar's mesh. It is never drawn itself, only its after-images are.
TRAIL = {"name": "Trail", "components": [
    of("SkinnedMeshRenderer", enabled=False, materials=[FOLDER + "/Skin"]),
    of("XAfterImageEffects", _AfterImageColor=TEAL, _IntervalTime=0.06, _SurvivalTime=0.9, _InitialAlpha=0.7)]}

save(FOLDER + "/Standing", of("XBodyBoxConfigObject", BodyBoxWidth=38, BodyBoxHeight=170, ReceiveDamageBoxes=[
    {"BoxWidth": 30, "BoxHeight": 70}, {"BoxOffsetY": 70, "BoxWidth": 36, "BoxHeight": 110}]))
save(FOLDER + "/Controller", of("AnimatorController", states=[
    {"name": name, "clip": f"{FOLDER}/Clips/{name}"} for name, *_ in CLIPS]))
save(FOLDER + "/Skeleton", of("SceneObject", name="Fighter", template=FOLDER + "/Rig", components=[
    of("Animator", controller=FOLDER + "/Controller", humanBones={bone: path_of(bone) for bone in BONES}),
    of("XHumanComponent")], children=[TRAIL]))
