#!/usr/bin/env python3
"""Names the clip (or blend of clips) of every state of the people's graphs in
content/animators/*.json (those with a "Grounded" state)
and gives the upper-body layers their bone mask. Safe to run again after a
graph gained states: it only adds clip names and masks, keeping the rest.
Run from the repository root: python3 scripts/assign_clips.py
"""
import glob
import json
import os

UPPER_BODY = ["Spine"]  # the spine and everything above it: arms, neck, head
FULL_BODY_LAYERS = {"Base Layer", "Terrified"}


def blend(parameter, clips):
    return {"parameter": parameter, "clips": [{"clip": c, "threshold": t} for c, t in clips]}


STATES = {
    "Grounded": blend("Forward", [("Idle", 0), ("Walk", 0.3), ("Run", 1.0)]),
    "Airborne": blend("Jump", [("Fall", -4), ("Jump", 4)]),
    "Crouching": blend("Forward", [("CrouchIdle", 0), ("CrouchWalk", 0.3)]),
    "Tired": blend("Forward", [("TiredIdle", 0), ("TiredWalk", 0.3)]),
    "Strafe": blend("Input X", [("StrafeLeft", -1), ("AimIdle", 0), ("StrafeRight", 1)]),
    "Punch": "Punch", "PunchL": "Punch2", "Kick": "Kick", "KickL": "KickLeft", "Kick2": "Kick2",
    "UpperCut": "UpperCut",
    "Aim Pose": "AimRifle", "Hold Rifle": "HoldRifle", "Stance": "FightStance", "Guard": "Guard",
    "Hold Phone": "PhoneHold", "Catch Breath": "CatchBreath", "Hold Pistol": "HoldPistol",
    "Throw Grenade": "ThrowGrenade", "Aim Pistol": "AimPistol", "Aim Uzi": "AimPistol", "Aim Rifle": "AimRifle",
    "Aim Shotgun": "AimRifle", "Aim Sniper": "AimRifle", "Aim Rocket Launcher": "AimRifle",
    "Idle Arms": "IdleArms", "Cower": "Cower",
    "Drive Car": "SitInCar", "Drive Bike": "RideBike", "Driving": "SitInCar", "Drive": "SitInCar", "Sit": "SitInCar", "Sitting": "SitInCar", "Get In": "GetInCar",
    "GetIn": "GetInCar", "Get Out": "GetOutCar", "GetOut": "GetOutCar", "Riding": "RideBike", "Ride": "RideBike",
    "Bike": "RideBike", "Ride Bike": "RideBike", "Flee": "Flee", "Death": "Death", "Dead": "Death",
}
ADDITIVE = {"React%d" % i for i in range(6)}

# Per graph, states whose blend is set (not only added) and the float parameters
# they need. The player's legs blend by "Gait", Forward scaled by the dash
# (ThirdPersonCharacter's kDashAnimMultiplier, 1.4), so a dash sprints; its root
# motion still reads Forward.
GRAPH_STATES = {
    "Player": {"Grounded": blend("Gait", [("Idle", 0), ("Walk", 0.3), ("Run", 1.0), ("Sprint", 1.4)])},
}


def main():
    for path in sorted(glob.glob("content/animators/*.json")):
        with open(path) as f:
            graph = json.load(f)
        # Only the graphs of people (a door's or a gate's has no body to pose).
        if not any(s["name"] == "Grounded" for layer in graph["layers"] for s in layer["states"]):
            continue
        overrides = GRAPH_STATES.get(os.path.splitext(os.path.basename(path))[0], {})
        for b in overrides.values():
            if not any(p["name"] == b["parameter"] for p in graph["parameters"]):
                graph["parameters"].append({"name": b["parameter"], "type": "Float"})
        for layer in graph["layers"]:
            if layer["name"] not in FULL_BODY_LAYERS and "mask" not in layer:
                # Rebuilt to keep "mask" right after "name".
                items = list(layer.items())
                layer.clear()
                for k, v in items:
                    layer[k] = v
                    if k == "name":
                        layer["mask"] = UPPER_BODY
            for state in layer["states"]:
                if layer["name"] == "Base Layer" and state["name"] in overrides:
                    state["blend"] = overrides[state["name"]]
                    continue
                if "clip" in state or "blend" in state:
                    continue
                name = state["name"]
                if name in ADDITIVE:
                    state["clip"] = name
                    state["additive"] = True
                elif isinstance(STATES.get(name), dict):
                    state["blend"] = STATES[name]
                elif name in STATES:
                    state["clip"] = STATES[name]
                elif name != "Empty":
                    print(path, layer["name"], name, ": no clip known")
        with open(path, "w") as f:
            f.write(json.dumps(graph, indent=1) + "\n")


if __name__ == "__main__":
    main()
