#!/usr/bin/env python3
"""Writes the levels of the modes Boxer, Guns, Crowd, Boss, Advanced, Melee,
Chaos and Legend (scenes Key_N), the Advanced hero (the player with its skin
picker, templates/fighters/AdvancedPlayer.json) and the hero skins' pictures
(sprites/skins/*.png, drawn here: nothing is downloaded).

This file is where a designer tunes these modes; the scenes are data. Run it
again after changing a number here and commit both. The number of levels of
each mode (LEVELS below) must match its maxLevel in assets/modes.json.

The choices, in one place:
- Every level is built from the shared level templates and the fighter,
  weapon and hazard templates; a level says only its roster, its floor
  weapons and hazards, its mission and its rules.
- The roster: one enemy fights alone, two come one after the other (the
  second waits in reserve), three or more fight at once.
- The boss level of a mode is its second to last level (the screens flag
  the level whose number is one less than the mode's count): there the first
  enemy of the roster is the boss, frozen with the player under the boss
  title. Each mode's boss is a Brute with more health.
- Enemy health is set per level (ENEMY_HEALTH, in roster order), tuned with
  scripts/balance: the medium bot wins a mode's first level about four
  times in five, falling steadily to about one in two at the boss level.
"""
import json
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
sys.path.insert(0, os.path.join(HERE, "..", "weapons"))
import make_weapons as w  # noqa: E402  (shared level pieces and placement helpers)

FLOOR = w.FLOOR_TOP


def enemy(kind, name, x, y=-20.2):
    return w.fighter(kind, name, x, y)


def level(roster, player="fighters/Player", floor_weapons=(), hazards=(), guns=False, boxer=False,
          mission=None):
    """A level scene: the shared pieces, the rules, then what lies in the
    arena, then the fighters (the player first, the roster in order)."""
    objects = w.level_objects(mission or {"missC": "HEALTH_LEFT", "rate_health_left": 30})
    if not floor_weapons and not guns:
        # Without weapons nothing can leave the arena for the check-out to bring back.
        objects = [o for o in objects if o.get("name") != "WeaponBackToArena"]
    if boxer:
        screens = next(o for o in objects if o.get("template") == "level/Screens")
        screens["components"] = [{"type": "LevelScreens", "modeBoxer": True}]
    if guns:
        objects.append({"template": "weapons/BulletPool"})
    objects += list(hazards) + list(floor_weapons)
    objects.append({"template": player, "name": "Player", "position": [-30, -20.2]})
    objects += roster
    return {"objects": objects}


def floor(template, name, x):
    return w.on_floor("weapons/" + template, name, x)


def on_ledge(template, name, x):
    return w.placed("weapons/" + template, name, x, -17.4)


SPIKE_ROW = [w.placed("weapons/Spikes", "Spikes%d" % i, x, FLOOR + 0.45) for i, x in enumerate((-45, 45))]
SAWS_LOW = [w.placed("weapons/SawBlade", "SawLeft", -18, -19), w.placed("weapons/SawBlade", "SawRight", 18, -19)]
SAW_HIGH = [w.placed("weapons/SawBlade", "SawHigh", 0, 8)]
LEDGES = w.LEDGES
TIMED = {"missC": "COMPLETE_IN", "completeInSeconds": 60}
NO_BOOSTER = {"missC": "DO_NOT_USE_BOOSTER"}


def boxer_levels():
    """The boxer rules: hands and heads only, no clashes or body slams."""
    return [
        level([enemy("Boxer", "Enemy", 30)], boxer=True),
        level([enemy("Boxer", "Enemy", 30), enemy("Boxer", "Enemy2", 38)], boxer=True),
        level([enemy("Brawler", "Enemy", 30), enemy("Boxer", "Enemy2", 36),
               enemy("Boxer", "Enemy3", 42)], boxer=True, mission=TIMED),
        level([enemy("Brute", "Boss", 30)], boxer=True),
        level([enemy("Boxer", "Enemy", 30), enemy("Brute", "Enemy2", 38)], boxer=True,
              mission=NO_BOOSTER),
    ]


def guns_levels():
    """Guns on the floor and on the ledges, bullets from the pool."""
    return [
        level([enemy("Brawler", "Enemy", 30)], guns=True,
              floor_weapons=[floor("Pistol", "Pistol", -22), floor("Pistol", "Pistol2", 20)]),
        level([enemy("Kicker", "Enemy", 30), enemy("Brawler", "Enemy2", 38)], guns=True,
              floor_weapons=[floor("MAC10", "MAC10", -22), floor("Pistol", "Pistol", 20),
                             on_ledge("Pistol", "PistolLedge", 12)], hazards=LEDGES),
        level([enemy("Brute", "Boss", 30)], guns=True, mission=TIMED,
              floor_weapons=[floor("MAC10", "MAC10", -22), floor("MAC10", "MAC10b", 20),
                             on_ledge("Pistol", "PistolLedge", -13), on_ledge("Pistol", "PistolLedge2", 12)],
              hazards=LEDGES),
        level([enemy("Kicker", "Enemy", 30), enemy("Ninja", "Enemy2", 36), enemy("Boxer", "Enemy3", 42)],
              guns=True, floor_weapons=[floor("MAC10", "MAC10", -22), floor("Pistol", "Pistol", 0),
                                        floor("MAC10", "MAC10b", 22), on_ledge("Pistol", "PistolLedge", 12)],
              hazards=LEDGES),
    ]


def melee_levels():
    """Melee weapons for both sides: the enemies reach them as the player does."""
    return [
        level([enemy("Brawler", "Enemy", 30)],
              floor_weapons=[floor("Sword", "Sword", -22), floor("Sword", "Sword2", 22), floor("Dagger", "Dagger", 0)]),
        level([enemy("Kicker", "Enemy", 30), enemy("Boxer", "Enemy2", 38)], hazards=LEDGES,
              floor_weapons=[floor("Axe", "Axe", -22), floor("Baton", "Baton", 22),
                             on_ledge("Nunchaku", "NunchakuLedge", -13), on_ledge("Sword", "SwordLedge", 12)]),
        level([enemy("Brute", "Boss", 30)], hazards=LEDGES, mission=TIMED,
              floor_weapons=[floor("Axe", "Axe", -22), floor("Axe", "Axe2", 22),
                             on_ledge("Sword", "SwordLedge", -13), on_ledge("Baton", "BatonLedge", 12)]),
        level([enemy("Ninja", "Enemy", 30), enemy("Kicker", "Enemy2", 36),
               enemy("Brawler", "Enemy3", 42)], hazards=LEDGES, floor_weapons=[floor("Sword", "Sword", -22), floor("Nunchaku", "Nunchaku", 0),
                                             floor("Axe", "Axe", 22), on_ledge("Dagger", "DaggerLedge", 12)]),
    ]


def crowd_levels():
    """Bigger rosters: a reserve first, then three, four and five at once."""
    return [
        level([enemy("Brawler", "Enemy", 30), enemy("Kicker", "Enemy2", 38)]),
        level([enemy("Ninja", "Enemy", 26), enemy("Ninja", "Enemy2", 32), enemy("Boxer", "Enemy3", 38)]),
        level([enemy("Kicker", "Enemy", 24), enemy("Ninja", "Enemy2", 30), enemy("Boxer", "Enemy3", 36),
               enemy("Ninja", "Enemy4", 42)], mission=NO_BOOSTER),
        level([enemy("Brute", "Boss", 26), enemy("Ninja", "Enemy2", 34),
               enemy("Ninja", "Enemy3", 40)]),
        level([enemy("Ninja", "Enemy", 20), enemy("Boxer", "Enemy2", 26),
               enemy("Kicker", "Enemy3", 32), enemy("Ninja", "Enemy4", 38),
               enemy("Brawler", "Enemy5", 44)], mission=TIMED),
    ]


def boss_levels():
    """Boss fights: a Brute at the head of every roster, growing each level."""
    return [
        level([enemy("Brute", "Boss", 30)]),
        level([enemy("Brute", "Boss", 30), enemy("Ninja", "Enemy2", 38)], hazards=SPIKE_ROW),
        level([enemy("Brute", "Boss", 30)], mission=TIMED,
              floor_weapons=[floor("Sword", "Sword", -22)], hazards=SPIKE_ROW),
        level([enemy("Brute", "Boss", 26), enemy("Brute", "Boss2", 34),
               enemy("Kicker", "Enemy3", 40)], floor_weapons=[floor("Axe", "Axe", -22), floor("Sword", "Sword", 0)],
              hazards=SPIKE_ROW),
    ]


def advanced_levels():
    """The Advanced hero: the player wears one of the hero skins (never the
    plain one) against quick, mixed rosters."""
    hero = "fighters/AdvancedPlayer"
    return [
        level([enemy("Ninja", "Enemy", 30), enemy("Kicker", "Enemy2", 38)], player=hero),
        level([enemy("Boxer", "Enemy", 28), enemy("Ninja", "Enemy2", 34), enemy("Kicker", "Enemy3", 40)],
              player=hero, floor_weapons=[floor("Dagger", "Dagger", -22)], mission=TIMED),
        level([enemy("Brute", "Boss", 30), enemy("Ninja", "Enemy2", 38)], player=hero),
        level([enemy("Kicker", "Enemy", 26), enemy("Boxer", "Enemy2", 32),
               enemy("Ninja", "Enemy3", 38), enemy("Brawler", "Enemy4", 44)], player=hero, mission=NO_BOOSTER),
    ]


def chaos_levels():
    """Mixes: hazards, melee weapons, guns and every kind together."""
    return [
        level([enemy("Kicker", "Enemy", 30), enemy("Ninja", "Enemy2", 38)], hazards=SPIKE_ROW + SAW_HIGH,
              floor_weapons=[floor("Sword", "Sword", -22), floor("Baton", "Baton", 22)]),
        level([enemy("Boxer", "Enemy", 28), enemy("Kicker", "Enemy2", 34), enemy("Ninja", "Enemy3", 40)], guns=True,
              hazards=SPIKE_ROW + LEDGES, floor_weapons=[floor("Pistol", "Pistol", -22), floor("Axe", "Axe", 22),
                                                          on_ledge("Nunchaku", "NunchakuLedge", 12)]),
        level([enemy("Brute", "Boss", 30), enemy("Ninja", "Enemy2", 36), enemy("Kicker", "Enemy3", 42)],
              guns=True, hazards=SPIKE_ROW + SAWS_LOW, mission=TIMED,
              floor_weapons=[floor("MAC10", "MAC10", -24), floor("Sword", "Sword", 24)]),
        level([enemy("Brawler", "Enemy", 24), enemy("Boxer", "Enemy2", 30), enemy("Kicker", "Enemy3", 36),
               enemy("Ninja", "Enemy4", 42)], guns=True, hazards=SPIKE_ROW + SAW_HIGH + LEDGES,
              floor_weapons=[floor("Pistol", "Pistol", -22), floor("Dagger", "Dagger", 0), floor("Axe", "Axe", 22),
                             on_ledge("MAC10", "MAC10Ledge", -13)]),
    ]


def legend_levels():
    """The hardest: the strongest kinds with every hazard."""
    return [
        level([enemy("Brute", "Enemy", 30), enemy("Kicker", "Enemy2", 38)], hazards=SPIKE_ROW + SAW_HIGH,
              floor_weapons=[floor("Sword", "Sword", -22)]),
        level([enemy("Brawler", "Enemy", 26), enemy("Brute", "Enemy2", 32), enemy("Ninja", "Enemy3", 38)],
              guns=True,
              hazards=SPIKE_ROW + LEDGES, floor_weapons=[floor("MAC10", "MAC10", -22), on_ledge("Axe", "AxeLedge", 12)],
              mission=NO_BOOSTER),
        level([enemy("Brute", "Boss", 30), enemy("Brute", "Enemy2", 38)], hazards=SPIKE_ROW + SAWS_LOW,
              floor_weapons=[floor("Axe", "Axe", -24), floor("Pistol", "Pistol", 24)], guns=True, mission=TIMED),
        level([enemy("Brute", "Enemy", 24), enemy("Brawler", "Enemy2", 30),
               enemy("Kicker", "Enemy3", 36), enemy("Ninja", "Enemy4", 42)], guns=True, hazards=SPIKE_ROW + SAW_HIGH + LEDGES,
              floor_weapons=[floor("MAC10", "MAC10", -22), floor("Sword", "Sword", 0), floor("Axe", "Axe", 22)]),
    ]


MODES = {
    "Boxer": boxer_levels, "Guns": guns_levels, "Crowd": crowd_levels, "Boss": boss_levels,
    "Advanced": advanced_levels, "Melee": melee_levels, "Chaos": chaos_levels, "Legend": legend_levels,
}

# --- the Advanced hero's skins ------------------------------------------------------

# The player's twelve part pictures, in the order of the skin entries.
PARTS = [
    ("HeadPlayer", "head"), ("1Quad_Nect ", "neck"), ("2Quad_NECT (2)_1_top", "chest"),
    ("1Quad_Nect (1)_2_bot", "belly"), ("2Quad_Hand_Left", "arm"), ("2Quad_Hand_Right", "arm"),
    ("2Quad_Hand_Left (1)", "forearm"), ("2Quad_Hand_Right(1)", "forearm"), ("3Quad_Leg_Left", "thigh"),
    ("3Quad_Leg_Right", "thigh"), ("3Quad_Leg_Left (1)", "shin"), ("3Quad_Leg_Right (1)", "shin"),
]
# Skin 0 is the plain fighter, as the template draws it.
PLAIN = {"head": "circle", "neck": "capsule", "chest": "roundedBox", "belly": "roundedBox", "arm": "capsule",
         "forearm": "capsule", "thigh": "capsule", "shin": "capsule"}
# Picture sizes in pixels, in the proportions of the parts they cover.
PICTURE_SIZE = {"head": (128, 128), "neck": (48, 80), "chest": (80, 144), "belly": (80, 144), "arm": (40, 144),
                "forearm": (40, 144), "thigh": (40, 152), "shin": (40, 152)}
SKINS = ["karate", "robot", "luchador"]


def hex_rgba(colour, alpha=255):
    return (int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16), alpha)


def inside(piece, x, y, w_, h):
    """Whether pixel (x, y) lies inside the part's silhouette (as the outline draws it)."""
    u, v = (x + 0.5) / w_, (y + 0.5) / h
    if piece == "head":
        return (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.25
    if piece in ("chest", "belly"):
        r = 0.18
        cu, cv = min(max(u, r), 1 - r), min(max(v, r * w_ / h), 1 - r * w_ / h)
        return ((u - cu) / r) ** 2 + ((v - cv) * h / w_ / r) ** 2 <= 1
    # Capsules: a rectangle with round ends.
    half = 0.5 * w_ / h
    cv = min(max(v, half), 1 - half)
    return ((u - 0.5) * w_) ** 2 + ((v - cv) * h) ** 2 <= (w_ / 2) ** 2


def paint(skin, piece, u, v):
    """The colour of one skin at (u, v) of a part, v from the top."""
    if skin == "karate":
        gi, skin_tone, red = "#f7f7f2", "#e8b98a", "#e0303a"
        if piece == "head":
            if 0.2 < v < 0.32:
                return red  # headband
            if v < 0.2:
                return "#2b2118"  # hair
            if 0.46 < v < 0.54 and (0.28 < u < 0.4 or 0.6 < u < 0.72):
                return "#1b1b1b"  # eyes
            return skin_tone
        if piece == "neck":
            return skin_tone
        if piece == "belly" and 0.08 < v < 0.26:
            return "#1b1b1b"  # black belt
        if piece == "chest" and abs(u - 0.5 - (v - 0.5) * 0.4) < 0.07:
            return "#d9d9cf"  # the gi's fold
        if piece in ("forearm", "shin") and v > 0.72:
            return skin_tone
        return gi
    if skin == "robot":
        base = "#9aa4b2"
        if piece == "head":
            if 0.36 < v < 0.58 and 0.16 < u < 0.84:
                return "#3de0ff"
            return "#6c7684" if v > 0.78 else base
        if piece == "chest" and 0.25 < v < 0.55 and 0.22 < u < 0.78:
            return "#ffb02e" if (int(u * 10) + int(v * 10)) % 2 else "#3de0ff"
        if (piece in ("arm", "forearm", "thigh", "shin", "neck")) and int(v * 8) % 2 == 0:
            return "#6c7684"
        return base
    # luchador
    base = "#ff5fb0"
    gold = "#ffd23f"
    if piece == "head":
        if (0.22 < u < 0.42 or 0.58 < u < 0.78) and 0.38 < v < 0.54:
            return "#ffffff"
        if abs(u - 0.5) < 0.06:
            return gold
        return base
    if piece in ("chest", "belly"):
        return gold if abs(u - 0.5) < 0.12 else "#29c7e6"
    if piece in ("forearm", "shin") and v > 0.7:
        return gold
    return base


def png(width, height, pixels):
    """A plain RGBA PNG of rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def skin_picture(skin, piece):
    w_, h = PICTURE_SIZE[piece]
    rows = []
    for y in range(h):
        row = []
        for x in range(w_):
            if inside(piece, x, y, w_, h):
                row.append(hex_rgba(paint(skin, piece, (x + 0.5) / w_, (y + 0.5) / h)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return png(w_, h, rows)


def advanced_player():
    """The player with the skin picker: entry 0 the plain fighter, then each skin."""
    entries = [{"imgs": [PLAIN[piece] for _, piece in PARTS]}]
    entries += [{"imgs": ["skins/%s_%s" % (skin, piece) for _, piece in PARTS]} for skin in SKINS]
    return {"template": "fighters/Player", "components": [{
        "type": "HeroSkinPicker", "imgsData": entries, "stickManImgs": [part for part, _ in PARTS]}]}


def level_counts():
    return {key: len(make()) for key, make in MODES.items()}


# Each level's enemy health in roster order, tuned with scripts/balance (the
# medium bot, 50 seeds) to the curve the README's chart shows.
ENEMY_HEALTH = {
    "Boxer_1": [21],
    "Boxer_2": [14, 14],
    "Boxer_3": [8, 5, 5],
    "Boxer_4": [29],
    "Boxer_5": [12, 15],
    "Guns_1": [15],
    "Guns_2": [7, 11],
    "Guns_3": [20],
    "Guns_4": [13, 10, 13],
    "Crowd_1": [9, 8],
    "Crowd_2": [6, 6, 8],
    "Crowd_3": [6, 6, 6, 6],
    "Crowd_4": [6, 4, 4],
    "Crowd_5": [4, 4, 4, 4, 5],
    "Boss_1": [14],
    "Boss_2": [10, 7],
    "Boss_3": [20],
    "Boss_4": [9, 9, 6],
    "Advanced_1": [9, 12],
    "Advanced_2": [9, 9, 9],
    "Advanced_3": [11, 5],
    "Advanced_4": [5, 5, 5, 6],
    "Melee_1": [10],
    "Melee_2": [13, 13],
    "Melee_3": [20],
    "Melee_4": [8, 8, 10],
    "Chaos_1": [8, 6],
    "Chaos_2": [11, 11, 8],
    "Chaos_3": [20, 10, 13],
    "Chaos_4": [8, 8, 8, 6],
    "Legend_1": [8, 5],
    "Legend_2": [5, 6, 4],
    "Legend_3": [15, 10],
    "Legend_4": [7, 5, 5, 4],
}


def main():
    folder = os.path.join(ASSETS, "sprites", "skins")
    os.makedirs(folder, exist_ok=True)
    for skin in SKINS:
        for piece in PICTURE_SIZE:
            with open(os.path.join(folder, "%s_%s.png" % (skin, piece)), "wb") as f:
                f.write(skin_picture(skin, piece))
    w.write("templates/fighters/AdvancedPlayer", advanced_player())
    for key, make in MODES.items():
        for number, scene in enumerate(make(), start=1):
            name = "%s_%d" % (key, number)
            w.write("scenes/" + name, w.with_enemy_health(scene, ENEMY_HEALTH[name]))
    with open(os.path.join(ASSETS, "modes.json")) as f:
        table = json.load(f)
    counts = level_counts()
    wrong = [(r["keyMode"], r["maxLevel"]) for r in table["modes"]
             if r["keyMode"] in counts and r["maxLevel"] != counts[r["keyMode"]]]
    for key, listed in wrong:
        print("assets/modes.json: %s has maxLevel %d, its levels here are %d" % (key, listed, counts[key]))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
