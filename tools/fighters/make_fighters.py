#!/usr/bin/env python3
"""Writes the fighter templates (assets/templates/fighters/*.json) and the
small resource templates the body set-up creates (Fixleg/*, PosFixLeg).

This file is where a designer tunes how fighters look and hang together.
The templates are data; run this script again after changing a number here
and commit both.

The choices, in one place:
- World: gravity (0, -15) in assets/project.json ("physics"). Fighters are
  pulled away from the line y = 0 toward the floor or the ceiling (their
  movement flips each part's gravity scale by side), so the arena is centred
  on y = 0.
- Size: a standing fighter is about 9.4 units from feet to the top of the head,
  a sixth of the 60-unit view height at orthographic size 30. The root sits at
  the top of the chest; the tracked point ("FollowPoint"/"CenterPoint") sits
  2.71 units below it, at the hips, where the revive puts it back.
- Bodies: twelve parts of box colliders, drawn as capsules (limbs), rounded
  boxes (torso) and a circle (head), each with a dark outline behind it for a
  crisp stick-figure silhouette. Masses stay light (0.5 .. 2) so a push moves
  the whole figure; every part's rotational inertia is set to 0.31 at set-up.
- Root: a light body (the "core") welded rigidly to the lower torso, so the
  root and its tracked point move with the fighter. The trigger zone that
  makes the other side strike sits on the lower torso.
- Joints: each part is welded to its neighbour toward the head, anchored at
  the point where the two meet; the set-up softens the welds to 18/9/4/8/6 Hz
  with damping ratio 1, and adds the knee hinges, so the figure holds its
  shape yet swings when struck. The lower legs are 1.9356 long so that the
  knee hinge anchor (0, 0.9678017) in the shin's own space is the knee.
- Kinds: the player and five enemy kinds that differ in size (a scale of the
  whole figure), colour, which parts strike and how hard (power) and how long
  a knock-back takes control away (timeLockControl). The brawler, the first
  levels' enemy, strikes on its own one time in four (ratioAttack 25), so the
  bot wins about half of its fights at full health; the Classic levels give
  their enemies less health where they need easing (assets/scenes/Classic_N).
- Colours: each kind has its own; the player is the white one, with the
  flag over it. Hurt, the player flashes and tints cyan: no enemy kind is
  near it, so a hurt player never passes for an enemy (the script refuses
  hurt colours of the player within PLAYER_COLOUR_DISTANCE of an enemy's).
- Knock-back lock: at most 0.2 s (0.15 for the quick ninja). Limbs of two
  fighters caught in each other knock again as soon as their damage lock
  (0.25 s) lets them, and each knock pushes both fighters and locks their
  steering; a longer lock than the knocks' interval (0.5 s was tried) never
  ended, and two fighters lay tangled on the floor for minutes. At game speed
  5 a fighter is back at full speed within a few frames of the lock ending,
  so fights stay in the air.
- Stance: the legs hang 0.5 units either side of the middle at scale 1
  (`hips` widens that per kind). The leg stabiliser pushes the legs apart
  whenever their knees (the upper legs' force points) come closer than 0.9, so
  a kind whose knees rest closer would be pushed apart all the time standing
  still; the script refuses such a kind. The small ninja stands wide for it.
- Drivers: the player is steered by the joystick (PlayerDriver); an enemy
  flies at the player and backs off once the distance between the two hips
  is within its attack range (EnemyDriver.rangeAttack). It overshoots on
  the way in, so the range is where it hovers, a little beyond its reach: a
  leg reaches about 3.8 units from the hips at scale 1. Kickers and brutes
  keep their long reach, boxers and ninjas press in close.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "templates")

OUTLINE = "#14161c"
LOWER_LEG_LENGTH = 2 * 0.9678017
# The leg stabiliser's closest allowed distance between the knees (LegStabiliser.minRange).
STABILISER_MIN_RANGE = 0.9
HIPS = 0.5  # half the distance between the legs at scale 1

# name, shape, size (w, h), centre (x, y) relative to the root at scale 1,
# mass, joined to (the neighbour toward the head), hit tag or None for an
# attack part, attack kind.
PARTS = [
    ("HeadPlayer", "circle", (1.5, 1.5), (0.0, 2.05), 1.0, None, "HEAD", "BUTT"),
    ("1Quad_Nect ", "capsule", (0.42, 0.7), (0.0, 0.95), 0.5, "HeadPlayer", "BODY", None),
    ("2Quad_NECT (2)_1_top", "roundedBox", (0.95, 1.7), (0.0, -0.25), 2.0, "1Quad_Nect ", "BODY", None),
    ("1Quad_Nect (1)_2_bot", "roundedBox", (0.9, 1.6), (0.0, -1.9), 2.0, "2Quad_NECT (2)_1_top", "BODY", None),
    ("2Quad_Hand_Left", "capsule", (0.42, 1.5), (-0.82, -0.25), 0.8, "2Quad_NECT (2)_1_top", "ARM", None),
    ("2Quad_Hand_Right", "capsule", (0.42, 1.5), (0.82, -0.25), 0.8, "2Quad_NECT (2)_1_top", "ARM", None),
    ("2Quad_Hand_Left (1)", "capsule", (0.4, 1.5), (-0.82, -1.75), 0.7, "2Quad_Hand_Left", None, "PUNCH"),
    ("2Quad_Hand_Right(1)", "capsule", (0.4, 1.5), (0.82, -1.75), 0.7, "2Quad_Hand_Right", None, "PUNCH"),
    ("3Quad_Leg_Left", "capsule", (0.5, 1.9), (-0.5, -3.65), 1.2, "1Quad_Nect (1)_2_bot", "LEG", None),
    ("3Quad_Leg_Right", "capsule", (0.5, 1.9), (0.5, -3.65), 1.2, "1Quad_Nect (1)_2_bot", "LEG", None),
    ("3Quad_Leg_Left (1)", "capsule", (0.45, LOWER_LEG_LENGTH), (-0.5, -5.5678), 1.0, "3Quad_Leg_Left", None, "KICK"),
    ("3Quad_Leg_Right (1)", "capsule", (0.45, LOWER_LEG_LENGTH), (0.5, -5.5678), 1.0, "3Quad_Leg_Right", None, "KICK"),
]
LOWER_LEG_OF = {"3Quad_Leg_Left": "3Quad_Leg_Left (1)", "3Quad_Leg_Right": "3Quad_Leg_Right (1)"}
LEGS = set(LOWER_LEG_OF) | set(LOWER_LEG_OF.values())
# The hands hold weapons: touching a free weapon welds it at the hand's end.
HANDS = ("2Quad_Hand_Left (1)", "2Quad_Hand_Right(1)")
TRACKED_POINT_Y = -2.71
# The two parts that carry the damage tint, and the hit mark's impact sounds.
TINTED = ("HeadPlayer", "2Quad_NECT (2)_1_top")
IMPACT_CLIPS = ["hit_punch_1", "hit_punch_2", "hit_punch_3", "hit_punch_4"]

# Fighter kinds. strikes: which attack parts strike ("hands", "feet"); the
# others become hit parts ("ARM"/"LEG") so the kind looks and fights differently.
KINDS = {
    "Player": dict(health=20, side="Player", layer="Player1", tag="Player", scale=1.0, colour="#f2f2f2",
                   hit="#2ec8ff", hitA="#8fe3ff", strikes=("hands", "feet"), power=100, lock=0.2,
                   zone="SLOW_PLAYER", marker="FollowPoint", autoAttack=True, indication=True),
    # The first human of the boxing two-player scene: the player's side with the
    # Boxer's body, so that both humans fight with the same fighter.
    "PlayerBoxer": dict(health=20, side="Player", layer="Player1", tag="Player", scale=0.95, colour="#f2f2f2",
                        hit="#ff3b3b", hitA="#ffffff", strikes=("hands",), power=100, lock=0.2,
                        zone="SLOW_PLAYER", marker="FollowPoint", autoAttack=True, indication=True),
    "Brawler": dict(health=20, side="Enemy", layer="Enemy1", tag="Enemy", scale=1.0, colour="#e0483e",
                    hit="#ffffff", hitA="#ffd34d", strikes=("hands", "feet"), power=90, lock=0.2,
                    zone="SLOWTRIGGER", marker="CenterPoint", autoAttack=True, range=9, ratioAttack=25),
    "Kicker": dict(health=12, side="Enemy", layer="Enemy2", tag="Enemy", scale=1.1, colour="#ff9a2e",
                   hit="#ffffff", hitA="#ffe08a", strikes=("feet",), power=110, lock=0.2,
                   zone="SLOWTRIGGER", marker="CenterPoint", autoAttack=True, range=7),
    "Boxer": dict(health=12, side="Enemy", layer="Enemy3", tag="Enemy", scale=0.95, colour="#a35bff",
                  hit="#ffffff", hitA="#e3c8ff", strikes=("hands",), power=100, lock=0.2,
                  zone="SLOWTRIGGER", marker="CenterPoint", autoAttack=True, range=5),
    "Brute": dict(health=22, side="Enemy", layer="Enemy4", tag="Enemy", scale=1.3, colour="#3f9e4d",
                  hit="#ffffff", hitA="#c9f2b8", strikes=("hands", "feet"), power=130, lock=0.2,
                  zone="SLOWTRIGGER", marker="CenterPoint", autoAttack=True, range=7.5),
    "Ninja": dict(health=9, side="Enemy", layer="Enemy5", tag="Enemy", scale=0.85, colour="#7c84b8",
                  hit="#ff3b3b", hitA="#9aa3c7", strikes=("hands", "feet"), power=70, lock=0.15,
                  zone="SLOWTRIGGER", marker="CenterPoint", autoAttack=True, range=4.5, hips=0.56),
}


def part_x(name, x, kind):
    """The part's x at scale 1: legs hang at the kind's hips."""
    if name in LEGS:
        return kind.get("hips", HIPS) * (1 if x > 0 else -1)
    return x


def knee_gap(kind):
    """How far apart the knees rest: the upper legs' force points share their
    height in the legs' frames, so the gap is the legs' spread."""
    xs = [part_x(p[0], p[3][0], kind) for p in PARTS if p[0] in LOWER_LEG_OF]
    return round(abs(xs[0] - xs[1]) * kind["scale"], 4)


def refused_kinds(kinds):
    """Why each kind that the leg stabiliser would keep pushing is refused."""
    return ["%s: its knees rest %.4g apart, closer than the leg stabiliser's %.4g; "
            "widen its hips or scale it up" % (name, knee_gap(kind), STABILISER_MIN_RANGE)
            for name, kind in kinds.items() if knee_gap(kind) < STABILISER_MIN_RANGE]


# The player stays recognisable: whatever its fighter shows when hurt (the
# flash, its second colour, the damage tint over the body at any strength) keeps
# at least this far (RGB distance, 0..255 a channel) from every enemy kind's colour.
PLAYER_COLOUR_DISTANCE = 80
TINT_STRENGTHS = (0.25, 0.5, 0.75, 1.0)


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def hurt_colours(kind):
    """What a kind shows when hurt: the flash, its second colour, and the
    damage tint (the flash colour) over the body at each strength."""
    body, tint = rgb(kind["colour"]), rgb(kind["hit"])
    blends = [tuple(round(t * a + b * (1 - a)) for t, b in zip(tint, body)) for a in TINT_STRENGTHS]
    return [(kind["hit"], rgb(kind["hit"])), (kind["hitA"], rgb(kind["hitA"]))] + \
           [("its tint at %d %%" % (a * 100), c) for a, c in zip(TINT_STRENGTHS, blends)]


def colour_clashes(kinds):
    """Why the player's hurt colours are refused: each that comes near an enemy kind's colour."""
    clashes = []
    for name, kind in kinds.items():
        if kind["side"] != "Player":
            continue
        for what, shown in hurt_colours(kind):
            for enemy_name, enemy in kinds.items():
                if enemy["side"] == "Player":
                    continue
                d = sum((a - b) ** 2 for a, b in zip(shown, rgb(enemy["colour"]))) ** 0.5
                if d < PLAYER_COLOUR_DISTANCE:
                    clashes.append("%s: hurt, it shows %s, %.0f from the %s's %s; the player must not look like an enemy"
                                   % (name, what, d, enemy_name, enemy["colour"]))
    return clashes


def part_entry(spec, kind):
    name, shape, (w, h), (x, y), mass, joined, hit_tag, attack = spec
    s = kind["scale"]
    x = part_x(name, x, kind)
    strikes_here = (attack == "PUNCH" and "hands" in kind["strikes"]) or \
                   (attack == "KICK" and "feet" in kind["strikes"])
    swap = {"type": "BodyPart"}
    if strikes_here:
        swap["nameTagAttack"] = "Attack"
    else:
        swap["nameTag"] = hit_tag or ("ARM" if attack == "PUNCH" else "LEG")
    if name in LOWER_LEG_OF and "feet" in kind["strikes"]:
        # The shin takes a share of the thigh's pushes; it must be an attack part.
        swap["isLeg"] = True
        swap["LegLess"] = "../" + LOWER_LEG_OF[name]
        swap["directionLate"] = [-1 if "Left" in name else 1, 1]
    if name in HANDS:
        # A weapon-holding part (no linked segment: its pushes stay its own).
        swap["isLeg"] = True
        swap["directionLate"] = [-1 if "Left" in name else 1, 0.5]
    if name == "HeadPlayer":
        swap["isColorLocal"] = False
    components = [
        {"type": "Rigidbody2D", "mass": round(mass * s * s, 3), "angularDrag": 0.5, "linearDrag": 0.2},
        {"type": "BoxCollider2D", "size": [w, h], "friction": 0.6},
        {"type": "SpriteRenderer", "sprite": shape, "size": [w, h], "color": kind["colour"],
         "sortingLayerName": "Fighters"},
        swap,
    ]
    if joined:
        # Anchored at the top of this part, where it meets its neighbour.
        components.insert(2, {"type": "FixedJoint2D", "connectedBody": "../" + joined,
                              "anchor": [0, round(h / 2, 7)]})
    if strikes_here or name == "HeadPlayer":
        components.append({"type": "AttackKind", "attackKind": attack})
    if name in HANDS:
        components.append({"type": "PickUpWeapon", "pointWeapon": "WeaponPoint", "isLeft": "Left" in name})
    # Child 0: outline; child 1: the force point (or a plain marker); child 2: the hit mark.
    pad = 0.16
    point_name = "PointForce" if name in LOWER_LEG_OF or attack in ("PUNCH", "KICK") else "Joint"
    children = [
        {"name": "Outline", "tag": "BLOCKCOLOR", "components": [
            {"type": "SpriteRenderer", "sprite": shape, "size": [w + pad, h + pad], "color": OUTLINE,
             "sortingLayerName": "Fighters", "sortingOrder": -1}]},
        {"name": point_name, "position": [0, round(-h / 2 + 0.1, 4)]},
        {"name": "HitMark", "active": False, "components": [
            {"type": "SpriteRenderer", "sprite": "ring", "size": [1.6, 1.6], "color": "#fff4b0",
             "sortingLayerName": "Effects", "sortingOrder": 5},
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "HitMarkSound", "hurtSound": ".", "impact": IMPACT_CLIPS}]},
    ]
    if name in HANDS:
        children.append({"name": "WeaponPoint", "position": [0, round(-h / 2 + 0.05, 4)]})
    if name in TINTED:
        # The damage tint drawn over the part (the health component colours it).
        children.append({"name": "Tint", "tag": "BLOCKCOLOR", "components": [
            {"type": "SpriteRenderer", "sprite": shape, "size": [w * 0.8, h * 0.8], "color": [1, 1, 1, 0],
             "sortingLayerName": "Fighters", "sortingOrder": 3}]})
    return {"name": name, "position": [round(x * s, 4), round(y * s, 4)], "scale": s,
            "components": components, "children": children}


def fighter(kind_name, kind):
    s = kind["scale"]
    setup = {"type": "FighterSetup", "colorNormal": kind["colour"], "colorHit": kind["hit"],
             "colorHitA": kind["hitA"], "nameLayer_body": kind["side"], "timedelay": 0.06,
             "fix_nameOfLayer": kind["layer"], "autoAttack": kind["autoAttack"],
             "ratioAttack": kind.get("ratioAttack", 100)}
    movement = {"type": "Movement", "body2d": "2Quad_NECT (2)_1_top", "power": kind["power"],
                "timeLockControl": kind["lock"]}
    health = {"type": "Health", "health": kind["health"], "healthbar": "HealthBar",
              "SPR_S_C": [t + "/Tint" for t in TINTED]}
    if kind["side"] == "Player":
        driver = {"type": "PlayerDriver", "movement": "."}
    else:
        driver = {"type": "EnemyDriver", "movement": ".", "rangeAttack": kind["range"]}
    core = [
        {"type": "Rigidbody2D", "mass": 0.05},
        {"type": "FixedJoint2D", "connectedBody": "1Quad_Nect (1)_2_bot"},
    ]
    children = [part_entry(p, kind) for p in PARTS]
    children.append({"name": kind["marker"], "position": [0, TRACKED_POINT_Y * s],
                     "components": [{"type": "TrackedPointOnDeath"}]})
    # The trigger zone that makes the other side's attack parts strike on their
    # own: on the lower torso, since a strike looks for the body part it belongs to.
    # Each side's zones have a layer of their own that ignores the side's own
    # parts and every zone (project.json), pairs no code answers.
    hips = next(c for c in children if c["name"] == "1Quad_Nect (1)_2_bot")
    zone_layer = "PlayerZone" if kind["side"] == "Player" else "EnemyZone"
    hips["children"].append({"name": "Zone", "tag": kind["zone"], "layer": zone_layer, "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 4.2}]})
    # A hidden bar over the fighter; its presence lets hits update the HUD bars.
    children.append({"name": "HealthBar", "active": False, "position": [0, 3.6 * s], "children": [
        {"name": "Fill", "components": [{"type": "SpriteRenderer", "sprite": "box", "size": [3, 0.3],
                                         "color": [1, 1, 1, 0], "sortingLayerName": "Effects"}]}]})
    if kind.get("indication"):
        children.append(indication(s))
    return {"name": kind_name, "tag": kind["tag"], "components": [setup, movement, health, driver] + core,
            "children": children}


FLAGS = ["flags/flag%d" % i for i in range(10)]


def indication(s):
    """The marker over the player's head: the level's flag on a short pole,
    shown for the first seconds of play (the HUD picks the flag)."""
    return {"name": "Indication", "position": [0, 4.4 * s], "components": [
        {"type": "PlayerMarker"},
        {"type": "LevelFlagSprite", "flagsSprites": FLAGS, "flags": "Flag"}], "children": [
        {"name": "Pole", "position": [-1.0, -0.45], "components": [
            {"type": "SpriteRenderer", "sprite": "capsule", "size": [0.14, 2.1], "color": "#c9d1dc",
             "sortingLayerName": "Effects", "sortingOrder": 8}]},
        {"name": "Flag", "position": [0, 0.3], "components": [
            {"type": "SpriteRenderer", "sprite": FLAGS[0], "size": [2.1, 1.4],
             "sortingLayerName": "Effects", "sortingOrder": 9}]}]}


def resource_templates():
    box = lambda name, size, offset: {"name": name, "components": [
        {"type": "BoxCollider2D", "size": size, "offset": offset, "friction": 0.6}]}
    return {
        # A knee cap below each upper leg, a wider chest, and elbows.
        "Fixleg/BoxCollider": box("BoxCollider", [0.56, 0.6], [0, -0.8]),
        "Fixleg/BoxCollider_Body": box("BoxCollider_Body", [1.25, 0.9], [0, 0.25]),
        "Fixleg/BoxCollider_HandLeft": box("BoxCollider_HandLeft", [0.46, 0.5], [0, -0.6]),
        "Fixleg/BoxCollider_HandRight": box("BoxCollider_HandRight", [0.46, 0.5], [0, -0.6]),
        "PosFixLeg": {"name": "PosFixLeg"},
        # Around a hand's weapon point, shown for half a second after a pick-up;
        # it takes the hand's tag.
        "TriggerFixWeapon": {"name": "TriggerFixWeapon", "layer": "Trigger", "components": [
            {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.9}]},
    }


def write(path, data):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    refused = refused_kinds(KINDS) + colour_clashes(KINDS)
    if refused:
        raise SystemExit("make_fighters: nothing written\n" + "\n".join(refused))
    for name, kind in KINDS.items():
        write("fighters/" + name, fighter(name, kind))
    for path, data in resource_templates().items():
        write(path, data)


if __name__ == "__main__":
    main()
