#!/usr/bin/env python3
"""Writes the figure's keyframed clips into content/animations/.

Poses are Euler angles in degrees per bone (applied Z, then X, then Y, in the
parent's frame) over the HumanFigure's rest pose, in which every bone has an
identity rotation, arms and legs hang along -Y and the figure faces +Z.
Signs: +X swings a hanging limb backwards (so -X lifts an arm or thigh
forward) and leans an upright bone (spine, head) forwards; +Y turns to the
right; +Z swings a right limb outwards (a left limb outwards is -Z).

Gaits are generated from a phase function and keyed 16 times a cycle; the
hips' height comes from the legs' forward kinematics, so the lower foot stays
on the ground. Run from the repository root: python3 scripts/make_clips.py
"""
import json
import math
import os

THIGH, SHIN, ANKLE = 0.42, 0.39, 0.08
HEEL, TOE = -0.07, 0.17
BONES = ["Pelvis", "Spine", "Chest", "Neck", "Head",
         "LeftUpperArm", "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand",
         "LeftThigh", "LeftShin", "LeftFoot", "RightThigh", "RightShin", "RightFoot"]


def quat(euler):
    x, y, z = (math.radians(a) / 2 for a in euler)
    qx = (math.sin(x), 0, 0, math.cos(x))
    qy = (0, math.sin(y), 0, math.cos(y))
    qz = (0, 0, math.sin(z), math.cos(z))

    def mul(a, b):
        ax, ay, az, aw = a
        bx, by, bz, bw = b
        return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
                aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)
    q = mul(qy, mul(qx, qz))
    return [round(c, 5) for c in q]


def lowest_foot(pose):
    """Lowest point of either sole below the hips (sagittal plane), metres (negative)."""
    low = 0
    for side in ("Left", "Right"):
        a1 = pose.get(side + "Thigh", (0, 0, 0))[0]
        a2 = a1 + pose.get(side + "Shin", (0, 0, 0))[0]
        a3 = a2 + pose.get(side + "Foot", (0, 0, 0))[0]
        # Sideways splay shortens the leg's reach too.
        splay = math.cos(math.radians(pose.get(side + "Thigh", (0, 0, 0))[2]))

        def down(length, angle):
            return -length * math.cos(math.radians(angle))
        knee = down(THIGH, a1) * splay
        ankle = knee + down(SHIN, a2) * splay
        for z in (HEEL, TOE):
            # Sole point (y = -ANKLE, z) in the foot's frame, turned by a3 about X.
            t = math.radians(a3)
            y = -ANKLE * math.cos(t) - z * math.sin(t)
            low = min(low, ankle + y)
    return low


REST_LOW = lowest_foot({})


def grounded_height(pose):
    return round(REST_LOW - lowest_foot(pose), 4)


def mirror(pose):
    out = {}
    for bone, (x, y, z) in pose.items():
        other = bone.replace("Left", "#").replace("Right", "Left").replace("#", "Right")
        out[other] = (x, -y, -z)
    return out


def add(*poses):
    out = {}
    for p in poses:
        for bone, e in p.items():
            b = out.get(bone, (0, 0, 0))
            out[bone] = (b[0] + e[0], b[1] + e[1], b[2] + e[2])
    return out


def gait(t, stride, knee, arm, elbow, lean, twist, base=None, stance_knee=8, push=12, arms_side=6):
    """Right leg forward at t = 0, left at t = 0.5."""
    base = base or {}
    pose = {}
    for side, offset in (("Right", 0.0), ("Left", 0.5)):
        ph = (t + offset) % 1.0
        c = math.cos(2 * math.pi * ph)
        thigh = -stride * c
        swing = max(0.0, math.sin(2 * math.pi * (ph - 0.5)))  # knee lifts while the leg swings forward
        stance = max(0.0, math.sin(2 * math.pi * ph))
        shin = knee * swing ** 1.3 + stance_knee * stance
        toe_off = push * max(0.0, math.sin(2 * math.pi * (ph - 0.25))) ** 3 if ph < 0.5 else 0
        foot = -(thigh + shin) * 0.85 + toe_off - (8 if ph < 0.1 or ph > 0.95 else 0)
        s = 1 if side == "Right" else -1
        pose[side + "Thigh"] = (thigh, 0, s * 2)
        pose[side + "Shin"] = (shin, 0, 0)
        pose[side + "Foot"] = (foot, 0, -s * 2)
        # The arm swings against its own side's leg.
        pose[side + "UpperArm"] = (arm * c + 4, 0, s * arms_side)
        pose[side + "LowerArm"] = (-elbow - 0.4 * elbow * max(0.0, -c), 0, 0)
    c = math.cos(2 * math.pi * t)
    pose["Pelvis"] = (0, twist * c, 0)
    pose["Spine"] = (lean, -0.5 * twist * c, 0)
    pose["Chest"] = (lean * 0.3, -0.6 * twist * c, 0)
    pose["Head"] = (-lean * 0.6, 0.1 * twist * c, 0)
    return add(pose, base)


def cycle(name, length, distance, pose_at, keys=16, ground=True, extra_height=0.0, loop=True):
    frames = []
    for i in range(keys):
        t = i / keys
        frames.append((t * length, pose_at(t)))
    heights = [(t, grounded_height(p) + extra_height if ground else extra_height) for t, p in frames]
    return clip(name, length, frames, heights, loop=loop, distance=distance)


def clip(name, length, frames, heights=None, loop=False, distance=0.0, events=None):
    bones = sorted({b for _, p in frames for b in p})
    data = {"length": length, "loop": loop}
    if distance:
        data["distance"] = distance
    data["bones"] = {b: [[round(t, 4), quat(p.get(b, (0, 0, 0)))] for t, p in frames] for b in bones}
    if heights:
        data["rootHeight"] = [[round(t, 4), round(h, 4)] for t, h in heights]
    if events:
        data["events"] = [{"name": n, "time": t} for n, t in events]
    return name, data


def held(name, length, pose, breathe=None, loop=True, ground=False):
    """A pose held with a slow breath (a second pose added halfway)."""
    mid = add(pose, breathe) if breathe else pose
    frames = [(0, pose), (length / 2, mid)]
    heights = [(0, grounded_height(pose)), (length / 2, grounded_height(mid))] if ground else None
    return clip(name, length, frames, heights, loop=loop)


def keyed(name, times_poses, loop=False, ground=False, heights=None, events=None):
    length = times_poses[-1][0]
    frames = list(times_poses)
    if ground and heights is None:
        heights = [(t, grounded_height(p)) for t, p in frames]
    return clip(name, length, frames, heights, loop=loop, events=events)


STAND = {"LeftUpperArm": (3, 0, -7), "RightUpperArm": (3, 0, 7), "LeftLowerArm": (-10, 0, 0),
         "RightLowerArm": (-10, 0, 0), "LeftThigh": (0, 0, -3), "RightThigh": (0, 0, 3),
         "LeftFoot": (0, 0, 3), "RightFoot": (0, 0, -3), "Spine": (2, 0, 0), "Head": (2, 0, 0)}
BREATH = {"Spine": (1.5, 0, 0), "Chest": (1, 0, 0), "Head": (-1, 2, 0), "LeftUpperArm": (1, 0, -1),
          "RightUpperArm": (1, 0, 1), "LeftLowerArm": (-2, 0, 0), "RightLowerArm": (-2, 0, 0)}
GUARD_ARMS = {"LeftUpperArm": (-45, 0, -18), "RightUpperArm": (-40, 0, 18), "LeftLowerArm": (-115, 0, 0),
              "RightLowerArm": (-120, 0, 0), "Chest": (4, -12, 0), "Spine": (6, -6, 0), "Head": (-4, 15, 0)}
STANCE_LEGS = {"LeftThigh": (-18, 0, -6), "RightThigh": (12, 0, 6), "LeftShin": (22, 0, 0),
               "RightShin": (18, 0, 0), "LeftFoot": (-4, 0, 6), "RightFoot": (-30, 0, -6)}
CROUCH = {"LeftThigh": (-55, 0, -6), "RightThigh": (-55, 0, 6), "LeftShin": (85, 0, 0), "RightShin": (85, 0, 0),
          "LeftFoot": (-30, 0, 6), "RightFoot": (-30, 0, -6), "Spine": (25, 0, 0), "Chest": (8, 0, 0),
          "Head": (-20, 0, 0), "LeftUpperArm": (-15, 0, -10), "RightUpperArm": (-15, 0, 10),
          "LeftLowerArm": (-30, 0, 0), "RightLowerArm": (-30, 0, 0)}
SIT = {"LeftThigh": (-88, 0, -6), "RightThigh": (-88, 0, 6), "LeftShin": (85, 0, 0), "RightShin": (85, 0, 0),
       "LeftFoot": (-5, 0, 0), "RightFoot": (-5, 0, 0), "Spine": (-8, 0, 0), "Chest": (4, 0, 0),
       "LeftUpperArm": (-50, 0, -10), "RightUpperArm": (-50, 0, 10), "LeftLowerArm": (-40, 0, 0),
       "RightLowerArm": (-40, 0, 0), "Head": (4, 0, 0)}
AIM_PISTOL = {"RightUpperArm": (-86, 0, 4), "RightLowerArm": (-4, 0, 0), "RightHand": (0, 0, 0),
              "LeftUpperArm": (-78, 0, 24), "LeftLowerArm": (-32, 0, 0), "Chest": (0, 8, 0), "Head": (4, -6, 0)}
AIM_RIFLE = {"RightUpperArm": (-62, 0, 14), "RightLowerArm": (-55, 0, 0), "LeftUpperArm": (-72, 0, 30),
             "LeftLowerArm": (-22, 0, 0), "Chest": (0, 25, 0), "Spine": (4, 8, 0), "Head": (6, -30, 0)}
PHONE = {"RightUpperArm": (-28, 0, 38), "RightLowerArm": (-150, 0, 0), "RightHand": (0, 0, 10),
         "Head": (4, 0, 10), "LeftUpperArm": (3, 0, -7), "LeftLowerArm": (-10, 0, 0)}


def main():
    clips = []
    idle = lambda t: add(STAND, {b: tuple(v * math.sin(2 * math.pi * t) ** 2 for v in e) for b, e in BREATH.items()})
    clips.append(cycle("Idle", 3.0, 0, idle, keys=8))
    clips.append(cycle("Walk", 1.0, 1.5, lambda t: gait(t, 24, 55, 18, 14, 3, 5)))
    clips.append(cycle("Run", 0.7, 2.7, lambda t: gait(t, 42, 105, 38, 85, 11, 9, stance_knee=22, push=20,
                                                        arms_side=10)))
    clips.append(cycle("Sprint", 0.6, 3.4, lambda t: gait(t, 52, 120, 55, 90, 16, 11, stance_knee=25, push=25,
                                                           arms_side=8)))
    flee_arms = {"LeftUpperArm": (-50, 0, -35), "RightUpperArm": (-50, 0, 35), "Head": (-10, 0, 0)}
    clips.append(cycle("Flee", 0.65, 2.9, lambda t: add(gait(t, 44, 105, 25, 60, 6, 6, stance_knee=20), flee_arms)))
    tired_base = {"Spine": (18, 0, 0), "Chest": (8, 0, 0), "Head": (-14, 0, 0)}
    clips.append(cycle("TiredWalk", 1.2, 1.3, lambda t: gait(t, 20, 45, 10, 12, 0, 4, base=tired_base)))
    bent = {"Spine": (32, 0, 0), "Chest": (14, 0, 0), "Head": (-28, 0, 0), "LeftThigh": (-22, 0, -6),
            "RightThigh": (-22, 0, 6), "LeftShin": (28, 0, 0), "RightShin": (28, 0, 0), "LeftFoot": (-6, 0, 6),
            "RightFoot": (-6, 0, -6), "LeftUpperArm": (-42, 0, -8), "RightUpperArm": (-42, 0, 8),
            "LeftLowerArm": (-18, 0, 0), "RightLowerArm": (-18, 0, 0)}
    pant = {"Spine": (4, 0, 0), "Chest": (3, 0, 0), "Head": (2, 0, 0)}
    clips.append(held("TiredIdle", 0.8, bent, pant, ground=True))
    clips.append(held("CatchBreath", 0.8, {b: e for b, e in bent.items() if "Thigh" not in b and "Shin" not in b
                                           and "Foot" not in b}, pant))
    clips.append(held("CrouchIdle", 2.0, CROUCH, {"Spine": (2, 0, 0)}, ground=True))
    clips.append(cycle("CrouchWalk", 1.2, 0.8, lambda t: gait(t, 22, 35, 10, 20, 0, 4, base=CROUCH, stance_knee=4)))
    strafe = lambda s: (lambda t: add(STAND, {
        "RightThigh": (0, 0, s * 14 * max(0, math.sin(2 * math.pi * t))),
        "LeftThigh": (0, 0, s * 14 * max(0, math.sin(2 * math.pi * t - math.pi))),
        "RightShin": (20 * max(0, math.sin(2 * math.pi * t)), 0, 0),
        "LeftShin": (20 * max(0, math.sin(2 * math.pi * t - math.pi)), 0, 0),
        "RightFoot": (-10 * max(0, math.sin(2 * math.pi * t)), 0, -s * 10 * max(0, math.sin(2 * math.pi * t))),
        "LeftFoot": (-10 * max(0, math.sin(2 * math.pi * t - math.pi)), 0,
                     -s * 10 * max(0, math.sin(2 * math.pi * t - math.pi))),
        "Pelvis": (0, 0, s * 3 * math.sin(2 * math.pi * t))}))
    clips.append(cycle("StrafeRight", 0.8, 0, strafe(1), keys=8))
    clips.append(cycle("StrafeLeft", 0.8, 0, strafe(-1), keys=8))
    clips.append(held("AimIdle", 2.0, add(STAND, {"Spine": (0, 0, 0)}), {"Spine": (0.8, 0, 0)}, ground=True))

    air = {"LeftThigh": (-35, 0, -5), "RightThigh": (-15, 0, 5), "LeftShin": (55, 0, 0), "RightShin": (35, 0, 0),
           "LeftFoot": (5, 0, 0), "RightFoot": (10, 0, 0), "LeftUpperArm": (-40, 0, -35),
           "RightUpperArm": (-30, 0, 35), "LeftLowerArm": (-35, 0, 0), "RightLowerArm": (-35, 0, 0),
           "Spine": (6, 0, 0), "Head": (-6, 0, 0)}
    fall = {"LeftThigh": (-25, 0, -10), "RightThigh": (-8, 0, 10), "LeftShin": (35, 0, 0), "RightShin": (25, 0, 0),
            "LeftUpperArm": (-20, 0, -70), "RightUpperArm": (-20, 0, 70), "LeftLowerArm": (-25, 0, 0),
            "RightLowerArm": (-25, 0, 0), "Spine": (-4, 0, 0), "Head": (8, 0, 0)}
    clips.append(held("Jump", 0.8, air, {"LeftUpperArm": (-6, 0, -4), "RightUpperArm": (-6, 0, 4)}))
    clips.append(held("Fall", 0.6, fall, {"LeftUpperArm": (0, 0, -10), "RightUpperArm": (0, 0, 10),
                                          "LeftThigh": (6, 0, 0), "RightThigh": (-6, 0, 0)}))

    stance = add(STANCE_LEGS, GUARD_ARMS)
    clips.append(held("FightStance", 1.2, stance, {"Spine": (3, 0, 0), "LeftUpperArm": (-4, 0, 0),
                                                   "RightUpperArm": (-4, 0, 0)}, ground=True))
    guard = add(GUARD_ARMS, {"LeftUpperArm": (-30, 0, 8), "RightUpperArm": (-35, 0, -8), "LeftLowerArm": (-10, 0, 0),
                             "RightLowerArm": (-10, 0, 0), "Head": (12, -15, 0)})
    clips.append(held("Guard", 1.0, guard, {"Head": (2, 0, 0)}))
    jab = add(stance, {"RightUpperArm": (-52, 0, -12), "RightLowerArm": (112, 0, 0), "Chest": (0, -26, 0),
                       "Spine": (4, -10, 0), "Head": (0, 0, 0)})
    clips.append(keyed("Punch", [(0, stance), (0.18, jab), (0.6, stance)], ground=True,
                       events=[("Hit", 0.18)]))
    cross = add(stance, {"LeftUpperArm": (-48, 0, 12), "LeftLowerArm": (108, 0, 0), "Chest": (0, 24, 0),
                         "Spine": (4, 10, 0)})
    clips.append(keyed("Punch2", [(0, stance), (0.16, cross), (0.55, stance)], ground=True, events=[("Hit", 0.16)]))
    chamber = add(stance, {"RightThigh": (-95, 0, -6), "RightShin": (95, 0, 0), "Spine": (-6, 0, 0)})
    kicked = add(stance, {"RightThigh": (-92, 0, -6), "RightShin": (-10, 0, 0), "RightFoot": (25, 0, 0),
                          "Spine": (-14, 0, 0), "LeftShin": (-10, 0, 0)})
    clips.append(keyed("Kick", [(0, stance), (0.2, chamber), (0.35, kicked), (0.55, chamber), (0.8, stance)],
                       ground=True, events=[("Hit", 0.35)]))
    clips.append(keyed("KickLeft", [(0, stance), (0.2, mirror(chamber)), (0.35, mirror(kicked)),
                                    (0.55, mirror(chamber)), (0.8, stance)], ground=True, events=[("Hit", 0.35)]))
    dip = add(stance, {"RightThigh": (-30, 0, 6), "LeftThigh": (-30, 0, -6), "RightShin": (45, 0, 0),
                       "LeftShin": (45, 0, 0), "RightUpperArm": (10, 0, 10), "RightLowerArm": (-120, 0, 0),
                       "Chest": (10, -15, 0)})
    upper = add(stance, {"RightUpperArm": (-120, 0, -10), "RightLowerArm": (-70, 0, 0), "Chest": (-12, -20, 0),
                         "Spine": (-8, -10, 0), "Head": (-10, 0, 0)})
    clips.append(keyed("UpperCut", [(0, stance), (0.25, dip), (0.4, upper), (0.7, stance)], ground=True,
                       events=[("Hit", 0.4)]))
    wind = add(stance, {"RightThigh": (-55, 0, 55), "RightShin": (80, 0, 0), "Chest": (0, -30, 0),
                        "Spine": (-8, -20, 12)})
    round_kick = add(stance, {"RightThigh": (-70, 0, 75), "RightShin": (5, 0, 0), "Chest": (0, -45, 0),
                              "Spine": (-10, -30, 18), "LeftFoot": (0, -30, 0)})
    clips.append(keyed("Kick2", [(0, stance), (0.3, wind), (0.45, round_kick), (0.65, wind), (0.9, stance)],
                       ground=True, events=[("Hit", 0.45)]))

    # Hit reactions play additively: motion against their first (rest) key.
    zero = {"Spine": (0, 0, 0), "Chest": (0, 0, 0), "Head": (0, 0, 0)}
    reactions = [
        ("React0", 0.7, {"Head": (-28, 0, 0), "Chest": (-14, 0, 0), "Spine": (-6, 0, 0)}),
        ("React1", 0.6, {"Head": (-10, 35, 12), "Chest": (0, 22, 0), "Spine": (0, 8, 0)}),
        ("React2", 0.8, {"Spine": (30, 0, 0), "Chest": (18, 0, 0), "Head": (10, 0, 0),
                         "LeftUpperArm": (-30, 0, 0), "RightUpperArm": (-30, 0, 0)}),
        ("React3", 1.0, {"Chest": (-20, -10, 0), "Spine": (-8, 0, 0), "Head": (-12, 0, 0),
                         "LeftUpperArm": (-20, 0, -35), "RightUpperArm": (-20, 0, 35)}),
        ("React4", 0.9, {"Chest": (0, -20, -10), "Spine": (0, -10, -8), "Head": (0, -30, -12)}),
        ("React5", 1.6, {"Spine": (28, 0, 0), "Chest": (14, 0, 0), "Head": (12, 0, 0), "LeftThigh": (-30, 0, 0),
                         "RightThigh": (-30, 0, 0), "LeftShin": (45, 0, 0), "RightShin": (45, 0, 0),
                         "LeftFoot": (-15, 0, 0), "RightFoot": (-15, 0, 0)}),
    ]
    for name, length, peak in reactions:
        rest = {b: (0, 0, 0) for b in peak}
        rest.update(zero)
        clips.append(keyed(name, [(0, rest), (length * 0.18, peak), (length * 0.5, add(rest, {
            b: tuple(v * 0.35 for v in e) for b, e in peak.items()})), (length, rest)]))

    clips.append(held("AimPistol", 1.0, AIM_PISTOL, {"LeftLowerArm": (-1, 0, 0)}))
    clips.append(held("AimRifle", 1.0, AIM_RIFLE, {"LeftLowerArm": (-1, 0, 0)}))
    clips.append(held("HoldPistol", 1.0, {"RightUpperArm": (-8, 0, 6), "RightLowerArm": (-30, 0, 0)}))
    clips.append(held("HoldRifle", 1.0, {"RightUpperArm": (-15, 0, 12), "RightLowerArm": (-85, 0, 0),
                                         "LeftUpperArm": (-38, 0, 18), "LeftLowerArm": (-88, 0, 0),
                                         "Chest": (0, 10, 0)}))
    recoil = add(AIM_PISTOL, {"RightUpperArm": (-12, 0, 0), "RightLowerArm": (-18, 0, 0), "Chest": (-3, 0, 0)})
    clips.append(keyed("FireRecoil", [(0, AIM_PISTOL), (0.05, recoil), (0.2, AIM_PISTOL)]))
    reload_a = add(AIM_PISTOL, {"RightUpperArm": (50, 0, 0), "RightLowerArm": (-60, 0, 0), "Head": (18, 0, 0)})
    reload_b = add(reload_a, {"LeftUpperArm": (40, 0, -10), "LeftLowerArm": (-70, 0, 0)})
    clips.append(keyed("Reload", [(0, reload_a), (0.5, reload_b), (1.0, reload_a), (1.5, reload_a)],
                       events=[("MagazineOut", 0.4), ("MagazineIn", 1.0)]))
    windup = {"RightUpperArm": (-165, 0, 25), "RightLowerArm": (-95, 0, 0), "Chest": (-6, 30, 0),
              "Spine": (-4, 12, 0), "LeftUpperArm": (-70, 0, -10), "LeftLowerArm": (-20, 0, 0)}
    release = {"RightUpperArm": (-100, 0, 5), "RightLowerArm": (-10, 0, 0), "Chest": (10, -25, 0),
               "Spine": (8, -10, 0), "LeftUpperArm": (-10, 0, -20), "LeftLowerArm": (-40, 0, 0)}
    rest_arms = {k: (0, 0, 0) for k in windup}
    clips.append(keyed("ThrowGrenade", [(0, rest_arms), (0.55, windup), (0.8, release), (1.5, rest_arms)],
                       events=[("Release", 0.8)]))
    low = {k: (0, 0, 0) for k in PHONE}
    clips.append(keyed("PhoneRaise", [(0, low), (0.6, PHONE)]))
    clips.append(held("PhoneHold", 2.0, PHONE, {"Head": (2, 5, 0), "LeftUpperArm": (-3, 0, -2)}))
    clips.append(keyed("PhoneLower", [(0, PHONE), (0.6, low)]))

    seat = -0.47
    clips.append(keyed("SitInCar", [(0, SIT), (2.0, add(SIT, {"Head": (0, 6, 0)})), (4.0, SIT)], loop=True,
                       heights=[(0, seat), (2.0, seat), (4.0, seat)]))
    step_in = add(STAND, {"LeftThigh": (-65, 0, -10), "LeftShin": (75, 0, 0), "Spine": (28, 0, 0),
                          "Head": (-15, 0, 0), "LeftUpperArm": (-40, 0, -20), "RightUpperArm": (-30, 0, 20)})
    lower = add(SIT, {"Spine": (25, 0, 0), "Head": (-10, 0, 0)})
    clips.append(keyed("GetInCar", [(0, STAND), (0.45, step_in), (0.85, lower), (1.2, SIT)],
                       heights=[(0, 0), (0.45, grounded_height(step_in)), (0.85, -0.35), (1.2, seat)]))
    clips.append(keyed("GetOutCar", [(0, SIT), (0.35, lower), (0.75, step_in), (1.2, STAND)],
                       heights=[(0, seat), (0.35, -0.35), (0.75, grounded_height(step_in)), (1.2, 0)]))
    bike = {"LeftThigh": (-70, 0, -14), "RightThigh": (-70, 0, 14), "LeftShin": (85, 0, 0), "RightShin": (85, 0, 0),
            "LeftFoot": (-10, 0, 0), "RightFoot": (-10, 0, 0), "Spine": (28, 0, 0), "Chest": (8, 0, 0),
            "Head": (-30, 0, 0), "LeftUpperArm": (-62, 0, -12), "RightUpperArm": (-62, 0, 12),
            "LeftLowerArm": (-22, 0, 0), "RightLowerArm": (-22, 0, 0)}
    clips.append(held("RideBike", 2.0, bike, {"Spine": (2, 0, 0), "Head": (0, 4, 0)}))
    clips[-1][1]["rootHeight"] = [[0, -0.2], [1.0, -0.2]]

    cower = add(CROUCH, {"LeftThigh": (-40, 0, 0), "RightThigh": (-40, 0, 0), "LeftShin": (35, 0, 0),
                         "RightShin": (35, 0, 0), "Spine": (15, 0, 0), "Head": (20, 0, 0),
                         "LeftUpperArm": (-125, 0, -5), "RightUpperArm": (-125, 0, 5),
                         "LeftLowerArm": (-110, 0, 0), "RightLowerArm": (-110, 0, 0)})
    clips.append(held("Cower", 1.5, cower, {"Spine": (3, 0, 0), "Head": (0, 6, 0)}, ground=True))
    clips.append(held("IdleArms", 3.0, {k: v for k, v in STAND.items() if "Arm" in k},
                      {k: v for k, v in BREATH.items() if "Arm" in k}))
    slump = add(CROUCH, {"LeftThigh": (-35, 0, 0), "RightThigh": (-35, 0, 0), "LeftShin": (40, 0, 0),
                         "RightShin": (40, 0, 0), "Spine": (20, 0, 0), "Head": (25, 0, 0)})
    clips.append(keyed("Death", [(0, STAND), (0.5, add(STAND, {"Spine": (25, 0, 0), "LeftShin": (30, 0, 0),
                                                                  "RightShin": (30, 0, 0),
                                                                  "LeftThigh": (-20, 0, 0),
                                                                  "RightThigh": (-20, 0, 0)})),
                                 (1.2, slump)], ground=True))

    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = os.path.join(here, "..", "content", "animations")
    os.makedirs(out_dir, exist_ok=True)
    for name, data in clips:
        with open(os.path.join(out_dir, name + ".json"), "w") as f:
            json.dump(data, f, separators=(",", ":"))
            f.write("\n")
    print(len(clips), "clips")


if __name__ == "__main__":
    main()
