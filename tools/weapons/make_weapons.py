#!/usr/bin/env python3
"""Writes the weapon and hazard templates (assets/templates/weapons/*.json),
the bullet pool, and the scenes that use them: the WeaponsLab review scene and
the levels of the modes "Weapons" (Weapons_1 .. Weapons_3, the third with
guns) and "Spikes" (Spikes_1).

This file is where a designer tunes the weapons; the templates and scenes are
data. Run it again after changing a number here and commit both.

The choices, in one place:
- Drawing: each weapon lies along its own x axis with the grip at its origin,
  so a hand welds it at the grip and it points along the forearm (the pick-up
  turns it by -90 degrees). A weapon has two colours: `colorNormal` for the
  blade or barrel and `colorBlock` for the sprites tagged "BLOCKCOLOR" (grip,
  guard, handle), which are drawn over it.
- Size: a fighter is about 9.4 units tall and its forearm 1.5 long; a sword is
  3.3 long, about a forearm and a half beyond the hand, an axe 3, a dagger 1.5.
- Masses: light, a third to a half of a forearm (0.12 .. 0.36). A hand that
  carries more drags its fighter to the floor, where two fighters end up
  pinning each other and the fight stalls. Every hit deals one point (a held
  axe's blade two on a head), so what a weapon changes is reach and push:
  heavier weapons swing slower but shove harder. Fighters have 9 to 22 points
  of health, so no weapon ends a fight in one swing.
- Each weapon carries a trigger ("Swing") around its blade that swings it at
  an opposing fighter's zone when one comes near.
- Guns: a pistol fires one bullet per shot, a MAC10 three; a shot comes every
  1.2 to 1.6 seconds while held. Bullets fly 40 units a second for at most 3
  seconds (the arena is 104 wide) from a pool of 16 per level.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")

STEEL = "#dfe5ee"
WOOD = "#9a6a3a"
DARK_WOOD = "#5a3a1e"
BLACK = "#2b2d33"
GOLD = "#d8b04a"
GUNMETAL = "#5c6370"


def rgb(hex_colour):
    """The weapon's colours are 8-bit channels."""
    return [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]


def sprite(shape, size, colour, position=(0, 0), rotation=0, block=False, name=None, order=0):
    entry = {"name": name or shape, "position": list(position),
             "components": [{"type": "SpriteRenderer", "sprite": shape, "size": list(size), "color": colour,
                             "sortingLayerName": "Fighters", "sortingOrder": order}]}
    if rotation:
        entry["rotation"] = rotation
    if block:
        entry["tag"] = "BLOCKCOLOR"
    return entry


def swing_zone(x, radius):
    return {"name": "Swing", "layer": "Trigger", "position": [x, 0], "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": radius},
        {"type": "WeaponSwingTrigger"}]}


def weapon(name, kind, mass, collider_size, collider_offset, normal, block, drawing, extra=None,
           swing_at=None, children=()):
    """One melee weapon: body, collider, joint (welded on pick-up), the weapon component."""
    script = {"type": "MeleeWeapon", "colorNormal": rgb(normal), "colorBlock": rgb(block)}
    script.update(extra or {})
    components = [
        {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.5, "linearDrag": 0.2},
        {"type": "BoxCollider2D", "size": list(collider_size), "offset": list(collider_offset), "friction": 0.5},
        {"type": "FixedJoint2D", "anchor": [0, 0]},
        script,
        {"type": "AttackKind", "attackKind": kind},
    ]
    kids = list(drawing)
    kids.append(swing_zone(swing_at if swing_at is not None else collider_offset[0],
                           max(collider_size[0] * 0.45, 0.8)))
    kids.extend(children)
    return {"name": name, "tag": "Weapon_Stick", "components": components, "children": kids}


def stick():
    return weapon("Stick", "STICK", 0.2, (3.4, 0.36), (1.4, 0), WOOD, DARK_WOOD, [
        sprite("capsule", (3.4, 0.36), WOOD, (1.4, 0)),
        sprite("box", (0.6, 0.4), DARK_WOOD, (0.1, 0), block=True, name="grip"),
        sprite("box", (0.2, 0.4), DARK_WOOD, (2.85, 0), block=True, name="tip"),
    ])


def sword():
    return weapon("Sword", "SWORD", 0.28, (3.3, 0.46), (1.35, 0), STEEL, GOLD, [
        sprite("box", (2.4, 0.44), STEEL, (1.8, 0), name="blade"),
        sprite("capsule", (0.6, 0.44), STEEL, (3.0, 0), name="point"),
        sprite("box", (0.75, 0.28), DARK_WOOD, (0.1, 0), block=True, name="grip"),
        sprite("roundedBox", (0.22, 1.2), GOLD, (0.55, 0), block=True, name="guard"),
        sprite("circle", (0.36, 0.36), GOLD, (-0.32, 0), block=True, name="pommel"),
    ])


def dagger():
    return weapon("Dagger", "DAGGER", 0.12, (1.5, 0.38), (0.55, 0), STEEL, BLACK, [
        sprite("box", (0.85, 0.36), STEEL, (0.78, 0), name="blade"),
        sprite("capsule", (0.4, 0.36), STEEL, (1.2, 0), name="point"),
        sprite("box", (0.5, 0.26), BLACK, (0.0, 0), block=True, name="grip"),
        sprite("roundedBox", (0.16, 0.7), BLACK, (0.32, 0), block=True, name="guard"),
    ], extra={"isDagger": True})


def baton():
    # A tonfa: the long shaft, and the side handle the hand holds.
    return weapon("Baton", "BATON", 0.2, (2.6, 0.4), (0.9, 0), BLACK, GUNMETAL, [
        sprite("capsule", (2.6, 0.4), BLACK, (0.9, 0), name="shaft"),
        sprite("capsule", (0.3, 0.8), GUNMETAL, (0.0, 0.4), block=True, name="handle"),
        sprite("circle", (0.4, 0.4), GUNMETAL, (0.0, 0.8), block=True, name="knob"),
    ], extra={"isBaton": True})


def nunchaku():
    # Two sticks on a short chain; the child stick hangs on the parent's far end.
    length = 1.4
    child = weapon("Stick2", "NUNCHAKU", 0.12, (length, 0.34), (length / 2, 0), WOOD, BLACK, [
        sprite("capsule", (length, 0.34), WOOD, (length / 2, 0), name="stick"),
        sprite("box", (0.16, 0.3), BLACK, (0.12, 0), block=True, name="band"),
        sprite("circle", (0.18, 0.18), BLACK, (-0.15, 0), block=True, name="link"),
    ], extra={"isNunchakuChild": True, "stickParent": ".."})
    child["position"] = [length + 0.3, 0]
    child["components"][2] = {"type": "FixedJoint2D", "connectedBody": "..", "anchor": [-0.3, 0],
                              "frequency": 1.5, "dampingRatio": 0.3}
    return weapon("Nunchaku", "NUNCHAKU", 0.12, (length, 0.34), (length / 2, 0), WOOD, BLACK, [
        sprite("capsule", (length, 0.34), WOOD, (length / 2, 0), name="stick"),
        sprite("box", (0.16, 0.3), BLACK, (length - 0.12, 0), block=True, name="band"),
        sprite("circle", (0.18, 0.18), BLACK, (length + 0.15, 0), block=True, name="link"),
    ], extra={"isNunchaku": True, "stickChild": "Stick2"}, children=[child])


def axe():
    blade = {"name": "AxeCollider", "layer": "Axe", "position": [2.6, 0.25], "components": [
        {"type": "BoxCollider2D", "size": [0.9, 1.4], "friction": 0.5},
        {"type": "AttackKind", "attackKind": "AXE"},
        {"type": "AxeBladeMarker"}]}
    return weapon("Axe", "AXE", 0.36, (3.0, 0.36), (1.2, 0), STEEL, WOOD, [
        sprite("roundedBox", (0.95, 1.5), STEEL, (2.55, 0.25), name="head"),
        sprite("circle", (1.2, 1.2), STEEL, (2.8, 0.25), name="edge"),
        sprite("capsule", (3.0, 0.36), WOOD, (1.2, 0), block=True, name="handle"),
    ], swing_at=2.3, children=[blade])


def gun(name, kind, mac10):
    body_len = 1.6 if mac10 else 1.25
    drawing = [
        sprite("box", (body_len, 0.55), GUNMETAL, (body_len / 2 - 0.15, 0.12), name="body"),
        sprite("box", (0.55, 0.24), GUNMETAL, (body_len + 0.1, 0.2), name="barrel"),
        sprite("box", (0.38, 0.75), BLACK, (0.0, -0.35), rotation=-12, block=True, name="grip"),
    ]
    if mac10:
        drawing.append(sprite("box", (0.3, 0.9), BLACK, (0.6, -0.5), block=True, name="magazine"))
    muzzle_x = body_len + 0.35
    points = [
        {"name": "Muzzle", "active": False, "position": [muzzle_x + 0.15, 0.16], "components": [
            {"type": "SpriteRenderer", "sprite": "circle", "size": [0.55, 0.4], "color": "#ffd75e",
             "sortingLayerName": "Effects", "sortingOrder": 2}]},
        {"name": "PosStart", "position": [muzzle_x + 0.3, 0.16]},
        {"name": "PosEnd", "position": [muzzle_x + 1.3, 0.16]},
        {"name": "PosRecoil", "position": [-1.0, 0.16]},
    ]
    w = weapon(name, kind, 0.28 if mac10 else 0.2, (body_len + 0.4, 0.5), (body_len / 2, 0.1), GUNMETAL, BLACK,
               drawing, children=points, swing_at=body_len / 2)
    w["components"].append({"type": "Gun", "MAC10": mac10, "Stick": ".", "sprMuzzle": "Muzzle",
                            "posStart": "PosStart", "posEnd": "PosEnd", "posDirectionAdForce": "PosRecoil"})
    return w


def bullet():
    return {"name": "Bullet", "tag": "SPIKES", "layer": "Bullet", "components": [
        {"type": "Rigidbody2D", "mass": 0.05, "gravityScale": 0, "collisionDetection": "Continuous"},
        {"type": "BoxCollider2D", "size": [0.45, 0.16]},
        {"type": "SpriteRenderer", "sprite": "capsule", "size": [0.55, 0.18], "color": "#ffe27a",
         "sortingLayerName": "Effects", "sortingOrder": 1},
        {"type": "AttackKind", "attackKind": "BULLET"},
        {"type": "Bullet", "moveSpeed": 40, "lifeTime": 3}],
        "children": [sprite("capsule", (0.9, 0.1), "#ff9d3b", (-0.45, 0), name="trail", order=0)]}


def bullet_pool():
    return {"name": "BulletPool", "components": [
        {"type": "BulletPool", "prefBullet": "weapons/Bullet", "numberBullet": 16, "ad": "Shot",
         "arenaMin": [-51.5, -28.5], "arenaMax": [51.5, 28.5]}],
        "children": [{"name": "Shot", "components": [
            {"type": "AudioSource", "clip": "gunshot", "playOnAwake": False, "volume": 0.8}]}]}


def spikes(width):
    """A strip of floor spikes, `width` long, pointing up from its base line."""
    n = max(2, int(width / 0.8))
    teeth = [sprite("box", (0.55, 0.55), "#c7ccd6", (-width / 2 + (i + 0.5) * width / n, 0.05), rotation=45,
                    name="tooth%d" % i) for i in range(n)]
    base = sprite("box", (width, 0.3), "#6d7482", (0, -0.25), name="base")
    return {"name": "Spikes", "tag": "SPIKES", "components": [
        {"type": "BoxCollider2D", "size": [width, 0.7], "offset": [0, -0.05]},
        {"type": "AttackKind", "attackKind": "SPIKES"}], "children": [base] + teeth}


def saw_blade():
    teeth = [sprite("box", (0.5, 0.5), "#aeb4bf", (0, 0), rotation=r, name="teeth%d" % r) for r in (0, 22, 45, 67)]
    return {"name": "SawBlade", "tag": "SPIKES", "components": [
        {"type": "CircleCollider2D", "radius": 1.3},
        {"type": "AttackKind", "attackKind": "SPIKES"},
        {"type": "AudioSource", "clip": "metal_clang", "playOnAwake": False, "volume": 0.6},
        {"type": "SawBladeSound", "ads": "."}],
        "children": [dict(t, **{"components": [dict(t["components"][0], size=[2.8, 2.8])]}) for t in teeth] + [
            sprite("circle", (2.3, 2.3), "#d5dae2", name="disc", order=1),
            sprite("circle", (0.6, 0.6), "#5c6370", name="hub", order=2)]}


def ledge(name, x, y, width):
    return {"name": name, "tag": "platform", "layer": "Platform", "position": [x, y], "components": [
        {"type": "BoxCollider2D", "size": [width, 0.8], "friction": 0.8},
        {"type": "SpriteRenderer", "sprite": "roundedBox", "size": [width, 0.8], "color": "#4a5878",
         "sortingLayerName": "Background"}]}


TEMPLATES = {
    "weapons/Stick": stick, "weapons/Sword": sword, "weapons/Dagger": dagger, "weapons/Baton": baton,
    "weapons/Nunchaku": nunchaku, "weapons/Axe": axe,
    "weapons/Pistol": lambda: gun("Pistol", "PISTOL", False), "weapons/MAC10": lambda: gun("MAC10", "MAC10", True),
    "weapons/Bullet": bullet, "weapons/BulletPool": bullet_pool,
    "weapons/Spikes": lambda: spikes(6), "weapons/SawBlade": saw_blade,
}

# --- scenes ----------------------------------------------------------------------

FLOOR_TOP = -27.0


def level_objects(mission):
    """What every level has, as the Classic levels have it, with one mission."""
    return [
        {"template": "level/Camera", "components": [
            {"type": "SlowMotion", "orthoSizeNormal": 16, "timeScale": 1.0, "smooth": 0},
            {"type": "FollowCamera", "roster": "/Roster"}]},
        {"template": "level/Arena"}, {"template": "level/HUD"},
        {"template": "level/Screens", "overrides": {"MissionManager": {"components": [
            dict({"type": "MissionManager"}, **mission)]}}},
        {"name": "Roster", "components": [{"type": "Roster"}]},
        {"template": "effects/EffectManagers"}, {"template": "audio/SoundManager"},
        {"name": "WeaponBackToArena", "components": [{"type": "WeaponBackToArena", "arenaMin": [-51.5, -28.5],
                                                   "arenaMax": [51.5, 28.5], "backAt": [0, -24]}]},
    ]


def placed(template, name, x, y, rotation=0):
    entry = {"template": template, "name": name, "position": [x, y]}
    if rotation:
        entry["rotation"] = rotation
    return entry


def on_floor(template, name, x, top=FLOOR_TOP, lift=0.35):
    return placed(template, name, x, top + lift)


def fighter(kind, name, x, y=-20.2):
    return {"template": "fighters/" + kind, "name": name, "position": [x, y]}


def with_enemy_health(scene, healths):
    """The scene with its enemies' health set, in roster order (the fighters
    after the player)."""
    enemies = [o for o in scene["objects"] if o.get("template", "").startswith("fighters/") and o.get("name") != "Player"]
    if len(enemies) != len(healths):
        raise SystemExit("%d enemies, %d health numbers" % (len(enemies), len(healths)))
    for entry, health in zip(enemies, healths):
        entry["components"] = [{"type": "Health", "health": health}]
    return scene


def weapon_level(fighters, floor_weapons, extras=(), guns=False, mission=None):
    objects = level_objects(mission or {"missC": "HEALTH_LEFT", "rate_health_left": 30})
    if guns:
        objects.append({"template": "weapons/BulletPool"})
    objects += list(extras)
    objects += floor_weapons
    objects += fighters
    return {"objects": objects}


LEDGES = [ledge("LedgeLeft", -12, -18, 7), ledge("LedgeRight", 12, -18, 7)]


def scenes():
    """The levels of the modes "Weapons" and "Spikes" (scene names: mode key,
    "_", level number), and the review scene."""
    out = {}
    # Swords, sticks and daggers on the floor and on two ledges at hand height.
    out["Weapons_1"] = weapon_level(
        [fighter("Player", "Player", -30), fighter("Brawler", "Enemy", 30)],
        [on_floor("weapons/Sword", "Sword", -22), on_floor("weapons/Stick", "Stick", 20),
         on_floor("weapons/Dagger", "Dagger", 0), placed("weapons/Sword", "SwordLedge", -13, -17.4),
         placed("weapons/Dagger", "DaggerLedge", 12, -17.4)], LEDGES)
    # The boss level (second to last): a Brute boss alone, with axes, nunchaku
    # and batons about (with a second enemy in reserve the level was hardly ever won).
    boss = fighter("Brute", "Boss", 30)
    out["Weapons_2"] = weapon_level(
        [fighter("Player", "Player", -30), boss],
        [on_floor("weapons/Axe", "Axe", -20), on_floor("weapons/Nunchaku", "Nunchaku", 8),
         on_floor("weapons/Baton", "Baton", 22), placed("weapons/Axe", "AxeLedge", 12, -17.4),
         placed("weapons/Baton", "BatonLedge", -13, -17.4)], LEDGES,
        mission={"missC": "COMPLETE_IN", "completeInSeconds": 60})
    # Guns: pistols and a MAC10, and one sword to close in with.
    out["Weapons_3"] = weapon_level(
        [fighter("Player", "Player", -30), fighter("Brawler", "Enemy", 30), fighter("Kicker", "Enemy2", 38)],
        [on_floor("weapons/Pistol", "Pistol", -22), on_floor("weapons/MAC10", "MAC10", 20),
         placed("weapons/Pistol", "PistolLedge", 12, -17.4), placed("weapons/Sword", "SwordLedge", -13, -17.4)],
        LEDGES, guns=True)
    # Spikes: strips of floor spikes by the walls, saw blades up in the air.
    # Low saws stood in the enemy's way from its start to the player: it
    # flew into one and died there within seconds of "GO!".
    spike_row = [placed("weapons/Spikes", "Spikes%d" % i, x, FLOOR_TOP + 0.45) for i, x in enumerate((-45, 45))]
    saws = [placed("weapons/SawBlade", "SawLeft", -24, 6), placed("weapons/SawBlade", "SawRight", 24, 6),
            placed("weapons/SawBlade", "SawHigh", 0, 14)]
    out["Spikes_1"] = weapon_level(
        [fighter("Player", "Player", -30), fighter("Ninja", "Enemy", 30)],
        [on_floor("weapons/Sword", "Sword", -24), on_floor("weapons/Axe", "Axe", 24)],
        spike_row + saws)
    out["WeaponsLab"] = weapons_lab()
    return out


LAB_WEAPONS = ["Sword", "Axe", "Pistol", "Stick", "MAC10", "Dagger", "Nunchaku", "Baton"]
LAB_FIGHTERS = [("Player", "Player", -14), ("Brawler", "Enemy", 4), ("Kicker", "Enemy2", 12),
                ("Brute", "Enemy3", 20)]
HANDS = ["2Quad_Hand_Left (1)", "2Quad_Hand_Right(1)"]
LAB_HEALTH = {"Player": 20, "Brawler": 10, "Kicker": 8, "Brute": 12}


def weapons_lab():
    """Every weapon in a hand, of the player's side and of the enemies'; the
    armoury hands them round so that each kind comes to the player's hands too."""
    objects = level_objects({"missC": "HEALTH_LEFT", "rate_health_left": 30})
    objects.append({"template": "weapons/BulletPool"})
    for i, w in enumerate(LAB_WEAPONS):
        objects.append(placed("weapons/" + w, w, -16 + i * 6, FLOOR_TOP + 0.35))
    # One against three: the enemies have half their health of a level.
    for kind, name, x in LAB_FIGHTERS:
        entry = fighter(kind, name, x, -20.2 if kind != "Brute" else -18.2)
        health = LAB_HEALTH[kind]
        entry["components"] = [{"type": "Health", "health": health}]
        objects.append(entry)
    holders = ["/%s/%s" % (name, hand) for _, name, _ in LAB_FIGHTERS for hand in HANDS]
    objects.append({"name": "Armoury", "components": [{
        "type": "WeaponsLabArmoury", "holders": holders, "weapons": ["/" + w for w in LAB_WEAPONS],
        "roundSeconds": 4, "shift": 2}]})
    # The lab plays itself: the bot steers the player.
    objects.append({"name": "Bot", "components": [{"type": "AutoplayBot"}]})
    return {"objects": objects}


def write(path, data):
    full = os.path.join(ASSETS, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# Each level's enemy health in roster order, tuned with scripts/balance (the
# medium bot, 50 seeds) to the curve the README's chart shows.
ENEMY_HEALTH = {
    "Weapons_1": [13],
    "Weapons_2": [18],
    "Weapons_3": [16, 9],
    "Spikes_1": [13],
}


def main():
    for path, make in TEMPLATES.items():
        write("templates/" + path, make())
    for name, scene in scenes().items():
        if name in ENEMY_HEALTH:
            scene = with_enemy_health(scene, ENEMY_HEALTH[name])
        write("scenes/" + name, scene)


if __name__ == "__main__":
    main()
