#!/usr/bin/env python3
"""Writes content/templates/HumanFigure.json: the humanoid figure every
character wears. Bones are child objects laid out in a standing rest pose with
identity rotations (arms hanging), so a clip's rotation is the bone's local
rotation. Each bone carries its shaped parts (child objects with a
MeshRenderer and a LookPart) and, for the ragdoll, a kinematic Rigidbody, a
collider that starts disabled and a Joint to the nearest body above it.

Run from the repository root: python3 scripts/make_figure.py
"""
import json
import math
import os
import sys

SPHERE, CAPSULE, CYLINDER, BOX = 1, 2, 3, 0


def shape(name, kind, pos, scale=None, slot="", feature="", without="", widens=False, radius=None, height=None,
          color=None, rot=None):
    fields = {"shape": kind}
    if kind == SPHERE:
        fields["radius"] = 0.5 if radius is None else radius
    elif kind in (CAPSULE, CYLINDER):
        fields["radius"] = radius
        fields["height"] = height
    elif kind == BOX:
        fields["size"] = [1, 1, 1]
    if color:
        fields["color"] = color
    look = {}
    if slot:
        look["slot"] = slot
    if feature:
        look["feature"] = feature
    if without:
        look["withoutFeature"] = without
    if widens:
        look["widens"] = True
    transform = {"position": pos}
    if scale:
        transform["scale"] = scale
    if rot:
        transform["rotation"] = rot
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshRenderer", "fields": fields}, {"type": "LookPart", "fields": look}]}


def capsule_collider(radius, height, center, direction=1):
    return {"type": "CapsuleCollider", "enabled": False,
            "fields": {"radius": radius, "height": height, "center": center, "direction": direction}}


def body(mass):
    # Bullet's ragdoll demo damping: little linear, strong angular, so limbs settle without jitter.
    # (Bullet damps angular 0.85 per second, about our angular drag 2.)
    return {"type": "Rigidbody", "fields": {"mass": mass, "isKinematic": True, "drag": 0.05, "angularDrag": 2.0}}


def cone(parent, swing1, swing2, twist, axis):
    return {"type": "Joint", "fields": {"connectedBody": parent, "jointType": 0, "axis": axis,
                                        "swingSpan1": swing1, "swingSpan2": swing2, "twistSpan": twist}}


def hinge(parent, low, high, axis):
    return {"type": "Joint", "fields": {"connectedBody": parent, "jointType": 1, "axis": axis,
                                        "lowerLimit": low, "upperLimit": high}}


def bone(name, pos, components=(), parts=(), children=()):
    node = {"name": name, "transform": {"position": pos}}
    if components:
        node["components"] = list(components)
    kids = list(parts) + list(children)
    if kids:
        node["children"] = kids
    return node


def arm(side):
    s = 1 if side == "Right" else -1
    hand = bone(side + "Hand", [0, -0.255, 0],
                [{"type": "SphereCollider", "enabled": False, "fields": {"radius": 0.045, "center": [0, -0.07, 0]}}],
                [shape(side + "HandShape", SPHERE, [0, -0.075, 0.005], [0.075, 0.16, 0.095], "skin"),
                 shape(side + "ThumbShape", SPHERE, [-s * 0.03, -0.05, 0.035], [0.03, 0.07, 0.035], "skin",
                       rot=[20, 0, s * 25]),
                 # Where a held weapon sits; its Z axis runs along the forearm.
                 {"name": side + "Grip", "transform": {"position": [0, -0.09, 0.02], "rotation": [90, 0, 0]}}])
    lower = bone(side + "LowerArm", [0, -0.27, 0],
                 [body(3.5), capsule_collider(0.045, 0.27, [0, -0.12, 0]),
                  hinge("../" , -140, 0, [1, 0, 0])],
                 [shape(side + "ForearmShape", CAPSULE, [0, -0.125, 0], slot="sleeves", widens=True,
                        radius=0.046, height=0.3),
                  shape(side + "CuffShape", CYLINDER, [0, -0.01, 0], slot="shirt", feature="longSleeves",
                        radius=0.052, height=0.05)],
                 [hand])
    upper = bone(side + "UpperArm", [s * 0.215, 0.15, 0],
                 [body(4), capsule_collider(0.055, 0.3, [0, -0.13, 0]),
                  cone("../..", 80, 80, 45, [0, -1, 0])],
                 [shape(side + "UpperArmShape", CAPSULE, [0, -0.125, 0], slot="shirt", widens=True,
                        radius=0.058, height=0.33),
                  shape(side + "ShoulderShape", SPHERE, [-s * 0.01, -0.035, 0], [0.125, 0.12, 0.125], "shirt",
                        widens=True)],
                 [lower])
    return upper


def leg(side):
    s = 1 if side == "Right" else -1
    foot = bone(side + "Foot", [0, -0.39, 0],
                [{"type": "BoxCollider", "enabled": False,
                  "fields": {"size": [0.09, 0.07, 0.22], "center": [0, -0.045, 0.05]}}],
                [shape(side + "FootShape", SPHERE, [0, -0.042, 0.045], [0.1, 0.085, 0.26], "shoes")])
    shin = bone(side + "Shin", [0, -0.42, 0],
                [body(5), capsule_collider(0.06, 0.4, [0, -0.19, 0]),
                 hinge("../", 0, 140, [1, 0, 0])],
                [shape(side + "ShinShape", CAPSULE, [0, -0.19, 0], slot="trousers", widens=True,
                       radius=0.062, height=0.44),
                 shape(side + "KneeShape", SPHERE, [0, 0, 0.005], [0.13, 0.12, 0.13], "trousers", widens=True)],
                [foot])
    thigh = bone(side + "Thigh", [s * 0.095, -0.06, 0],
                 [body(8), capsule_collider(0.075, 0.44, [0, -0.2, 0]),
                  cone("../", 50, 50, 20, [0, -1, 0])],
                 [shape(side + "ThighShape", CAPSULE, [0, -0.2, 0], slot="trousers", widens=True,
                        radius=0.08, height=0.48)],
                 [shin])
    return thigh


def head():
    eye = lambda x: shape("EyeShape" + ("L" if x < 0 else "R"), SPHERE, [x, 0.125, 0.1], [0.028, 0.022, 0.02],
                          color=[0.08, 0.07, 0.07])
    return bone("Head", [0, 0.085, 0],
                [body(5), {"type": "SphereCollider", "enabled": False, "fields": {"radius": 0.115,
                                                                                  "center": [0, 0.1, 0.01]}},
                 cone("../../..", 45, 45, 60, [0, 1, 0])],
                [shape("HeadShape", SPHERE, [0, 0.105, 0.01], [0.185, 0.235, 0.215], "skin"),
                 shape("JawShape", SPHERE, [0, 0.05, 0.035], [0.14, 0.1, 0.14], "skin"),
                 shape("NoseShape", SPHERE, [0, 0.085, 0.115], [0.03, 0.045, 0.04], "skin"),
                 shape("EarShapeL", SPHERE, [-0.095, 0.1, 0.0], [0.025, 0.06, 0.04], "skin"),
                 shape("EarShapeR", SPHERE, [0.095, 0.1, 0.0], [0.025, 0.06, 0.04], "skin"),
                 eye(-0.04), eye(0.04),
                 shape("HairShape", SPHERE, [0, 0.16, -0.012], [0.198, 0.17, 0.225], "hair", without="bald"),
                 shape("HairLongShape", SPHERE, [0, 0.075, -0.06], [0.2, 0.3, 0.14], "hair", feature="longHair"),
                 shape("BeardShape", SPHERE, [0, 0.035, 0.055], [0.15, 0.08, 0.12], "hair", feature="beard"),
                 shape("CapShape", CYLINDER, [0, 0.215, -0.005], [0.215, 0.07, 0.235], "accent", feature="cap",
                       radius=0.5, height=1),
                 shape("CapBrimShape", BOX, [0, 0.19, 0.11], [0.19, 0.014, 0.09], "accent", feature="cap",
                       rot=[-8, 0, 0]),
                 shape("FlatCapShape", SPHERE, [0, 0.2, 0.015], [0.21, 0.09, 0.25], "accent", feature="flatCap"),
                 shape("BandanaShape", CYLINDER, [0, 0.17, 0.0], [0.2, 0.045, 0.23], "accent", feature="bandana",
                       radius=0.5, height=1)])


def figure():
    neck = bone("Neck", [0, 0.235, 0], [],
                [shape("NeckShape", CAPSULE, [0, 0.045, 0], slot="skin", radius=0.05, height=0.16)],
                [head()])
    chest = bone("Chest", [0, 0.18, 0],
                 [capsule_collider(0.13, 0.42, [0, 0.1, 0], direction=0)],
                 [shape("ChestShape", CAPSULE, [0, 0.085, -0.005], [1.18, 1, 0.7], "shirt", widens=True,
                        radius=0.17, height=0.44),
                  shape("PecsShape", SPHERE, [0, 0.15, 0.01], [0.36, 0.2, 0.24], "shirt", widens=True),
                  shape("StripeShape", CYLINDER, [0, 0.1, -0.005], [0.41, 0.04, 0.245], "accent",
                        feature="stripes", radius=0.5, height=1),
                  shape("StripeShape2", CYLINDER, [0, 0.0, -0.005], [0.41, 0.035, 0.245], "accent",
                        feature="stripes", radius=0.5, height=1),
                  shape("BadgeShape", BOX, [-0.09, 0.14, 0.125], [0.045, 0.055, 0.01], "accent", feature="badge",
                        rot=[-10, 0, 0])],
                 [neck, arm("Left"), arm("Right")])
    spine = bone("Spine", [0, 0.1, 0],
                 [body(10), {"type": "SphereCollider", "enabled": False, "fields": {"radius": 0.13,
                                                                                     "center": [0, 0.06, 0]}},
                  hinge("../", -30, 60, [1, 0, 0])],
                 [shape("WaistShape", CAPSULE, [0, 0.07, 0], [1.0, 1, 0.7], "shirt", widens=True,
                        radius=0.155, height=0.34)],
                 [chest])
    pelvis = bone("Pelvis", [0, 0.95, 0],
                  [body(10), {"type": "BoxCollider", "enabled": False,
                              "fields": {"size": [0.28, 0.2, 0.2], "center": [0, -0.02, 0]}}],
                  [shape("HipsShape", SPHERE, [0, -0.03, 0], [0.34, 0.23, 0.22], "trousers", widens=True),
                   shape("BeltShape", CYLINDER, [0, 0.05, 0], [0.315, 0.04, 0.205], "", feature="belt",
                         radius=0.5, height=1, color=[0.08, 0.07, 0.06])],
                  [spine, leg("Left"), leg("Right")])
    return pelvis


SKIN = {"pale": [0.93, 0.76, 0.65], "light": [0.87, 0.67, 0.53], "tan": [0.72, 0.52, 0.38],
        "brown": [0.52, 0.35, 0.24], "dark": [0.33, 0.22, 0.16]}
HAIR = {"black": [0.07, 0.06, 0.06], "brown": [0.3, 0.19, 0.11], "blond": [0.78, 0.64, 0.38],
        "red": [0.55, 0.22, 0.1], "grey": [0.62, 0.62, 0.6]}


def look(name, height, build, skin, hair, shirt, trousers, shoes, accent=(0.8, 0.2, 0.2), sleeves=None,
         features=()):
    features = list(features)
    return {"name": name, "height": height, "build": build, "skin": SKIN[skin], "hair": HAIR[hair],
            "shirt": list(shirt), "sleeves": list(sleeves) if sleeves else SKIN[skin],
            "trousers": list(trousers), "shoes": list(shoes), "accent": list(accent), "features": features}


LOOKS = [
    look("Man Casual", 1.80, 1.0, "light", "brown", [0.25, 0.42, 0.7], [0.2, 0.26, 0.42], [0.35, 0.25, 0.18]),
    look("Woman Casual", 1.67, 0.88, "pale", "blond", [0.78, 0.22, 0.28], [0.15, 0.15, 0.2], [0.6, 0.1, 0.1],
         features=["longHair"]),
    look("Man Office", 1.84, 1.05, "tan", "black", [0.9, 0.9, 0.88], [0.15, 0.15, 0.17], [0.08, 0.07, 0.07],
         sleeves=[0.9, 0.9, 0.88], features=["longSleeves", "belt"]),
    look("Woman Jacket", 1.70, 0.9, "brown", "black", [0.25, 0.45, 0.3], [0.32, 0.3, 0.36], [0.2, 0.16, 0.14],
         sleeves=[0.25, 0.45, 0.3], features=["longHair", "longSleeves"]),
    look("Man Tracksuit", 1.76, 1.1, "dark", "black", [0.55, 0.1, 0.12], [0.55, 0.1, 0.12], [0.9, 0.9, 0.9],
         accent=[0.95, 0.95, 0.95], sleeves=[0.55, 0.1, 0.12], features=["stripes", "longSleeves"]),
    look("Woman Summer", 1.64, 0.86, "tan", "red", [0.95, 0.8, 0.25], [0.85, 0.8, 0.7], [0.7, 0.5, 0.3],
         features=["longHair"]),
    look("Man Elder", 1.74, 0.95, "pale", "grey", [0.45, 0.33, 0.22], [0.36, 0.34, 0.3], [0.25, 0.18, 0.12],
         sleeves=[0.45, 0.33, 0.22], features=["longSleeves", "beard"]),
    look("Woman Runner", 1.72, 0.85, "dark", "black", [0.9, 0.4, 0.6], [0.12, 0.12, 0.14], [0.9, 0.9, 0.9],
         accent=[0.95, 0.95, 0.95], features=["longHair", "stripes"]),
    look("Driver Man", 1.78, 1.12, "light", "red", [0.55, 0.55, 0.5], [0.25, 0.22, 0.2], [0.15, 0.1, 0.08],
         accent=[0.3, 0.27, 0.22], sleeves=[0.55, 0.55, 0.5], features=["flatCap", "longSleeves", "beard"]),
    look("Driver Woman", 1.69, 0.92, "brown", "brown", [0.3, 0.55, 0.65], [0.2, 0.2, 0.25], [0.1, 0.1, 0.1],
         features=["longHair"]),
    look("Gang Red", 1.82, 1.12, "brown", "black", [0.1, 0.1, 0.1], [0.15, 0.15, 0.18], [0.85, 0.1, 0.1],
         accent=[0.85, 0.08, 0.08], features=["bandana"]),
    look("Gang Green", 1.79, 1.05, "light", "black", [0.12, 0.45, 0.15], [0.1, 0.1, 0.1], [0.1, 0.1, 0.1],
         accent=[0.1, 0.55, 0.15], sleeves=[0.12, 0.45, 0.15], features=["bandana", "longSleeves"]),
    look("Gang Purple", 1.85, 1.15, "dark", "black", [0.42, 0.15, 0.55], [0.12, 0.1, 0.14], [0.9, 0.85, 0.3],
         accent=[0.5, 0.2, 0.65], features=["bandana", "stripes"]),
    look("Police Officer", 1.83, 1.08, "light", "brown", [0.1, 0.14, 0.32], [0.08, 0.1, 0.2], [0.05, 0.05, 0.05],
         accent=[0.09, 0.11, 0.22], sleeves=[0.1, 0.14, 0.32], features=["cap", "badge", "belt", "longSleeves"]),
    look("Police Officer Woman", 1.72, 0.95, "tan", "black", [0.1, 0.14, 0.32], [0.08, 0.1, 0.2],
         [0.05, 0.05, 0.05], accent=[0.09, 0.11, 0.22], sleeves=[0.1, 0.14, 0.32],
         features=["cap", "badge", "belt", "longSleeves", "longHair"]),
]

# The player's costumes: ThirdPersonCustomization switches among these by index.
COSTUMES = [
    look("Street", 1.82, 1.05, "light", "black", [0.85, 0.85, 0.82], [0.2, 0.3, 0.55], [0.9, 0.9, 0.9]),
    look("Leather", 1.82, 1.05, "light", "black", [0.12, 0.1, 0.09], [0.1, 0.1, 0.12], [0.1, 0.08, 0.06],
         sleeves=[0.12, 0.1, 0.09], features=["longSleeves", "belt"]),
    look("Sport", 1.82, 1.05, "light", "black", [0.1, 0.3, 0.75], [0.1, 0.3, 0.75], [0.95, 0.95, 0.95],
         accent=[0.95, 0.95, 0.95], sleeves=[0.1, 0.3, 0.75], features=["stripes", "longSleeves"]),
    look("Hawaii", 1.82, 1.05, "light", "black", [0.95, 0.5, 0.15], [0.85, 0.8, 0.65], [0.45, 0.3, 0.2],
         accent=[0.2, 0.6, 0.35], features=["stripes"]),
    look("Suit", 1.82, 1.05, "light", "black", [0.16, 0.16, 0.18], [0.16, 0.16, 0.18], [0.05, 0.05, 0.05],
         accent=[0.7, 0.1, 0.1], sleeves=[0.16, 0.16, 0.18], features=["longSleeves", "belt", "badge"]),
    look("Cap", 1.82, 1.05, "light", "black", [0.7, 0.12, 0.12], [0.15, 0.15, 0.2], [0.2, 0.2, 0.2],
         accent=[0.1, 0.1, 0.1], features=["flatCap"]),
]


def fix_refs(node, path):
    """Joint references are written relative ("../", "../..") while building; turn them into template paths."""
    here = path + [node["name"]]
    for comp in node.get("components", []):
        ref = comp.get("fields", {}).get("connectedBody")
        if isinstance(ref, str) and ref.startswith(".."):
            up = ref.strip("/").count("..")
            comp["fields"]["connectedBody"] = "/".join(here[:-up])
    for child in node.get("children", []):
        fix_refs(child, here)


WITH_JOINTS = True
ROOT_COMPONENTS = [{"type": "Skeleton"}, {"type": "Ragdoll"}]


def strip_joints(node):
    node["components"] = [c for c in node.get("components", []) if c["type"] != "Joint"]
    if not node["components"]:
        del node["components"]
    for child in node.get("children", []):
        strip_joints(child)


def main():
    root = {"name": "Figure", "id": "self",
            "components": [{"type": "FigureLook", "fields": {"look": 0, "looks": LOOKS}},
] + ROOT_COMPONENTS,
            "children": [figure()]}
    fix_refs(root["children"][0], ["self"])
    if not WITH_JOINTS:
        strip_joints(root["children"][0])
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "content", "templates", "HumanFigure.json")
    with open(out, "w") as f:
        json.dump(root, f, indent=1)
        f.write("\n")
    # A lineup of every look, for designers and the windowed check.
    objects = [
        {"name": "Sun", "transform": {"rotation": [45, 30, 0]}, "components": [{"type": "Light", "fields": {"intensity": 1.1}}]},
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 1.3, -5.2], "rotation": [6, 0, 0]},
         "components": [{"type": "Camera", "fields": {"fieldOfView": 55}}]},
        {"name": "Ground", "transform": {"position": [0, 0, 5]},
         "components": [{"type": "MeshRenderer", "fields": {"shape": 4, "size": [60, 1, 60], "color": [0.45, 0.47, 0.45]}}]},
    ]
    for i, l in enumerate(LOOKS):
        row, col = divmod(i, 8)
        x = (col - 3.5) * 0.95 + (0.45 if row else 0)
        objects.append({"template": "HumanFigure", "name": l["name"],
                        "transform": {"position": [round(x, 3), 0, row * 2.2], "rotation": [0, 180, 0]},
                        "components": [{"type": "FigureLook", "fields": {"look": i}}]})
    lineup = os.path.join(here, "..", "content", "scenes", "FigureLineup.json")
    with open(lineup, "w") as f:
        json.dump({"name": "FigureLineup", "objects": objects}, f, indent=1)
        f.write("\n")
    # The player wears the same figure with the costumes as its looks; they sit
    # in content/templates/Player.json, printed here one look a line to paste.
    if "--costumes" in sys.argv:
        for c in COSTUMES:
            print("          " + json.dumps(c) + ",")


if __name__ == "__main__":
    main()
