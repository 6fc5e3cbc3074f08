#!/usr/bin/env python3
"""Draws the game's icon in the sizes desktops use (packaging/icons/SIZE/,
installed under share/icons/hicolor/SIZExSIZE/apps/): the player's ragdoll,
in rounded parts as the fighters are drawn, kicking an enemy off its feet.
Every size is drawn from the same shapes with 4 x 4 samples a pixel, not
scaled from another.
Run it again after a change: python3 tools/icon/make_icon.py"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "packaging", "icons")
sys.path.insert(0, os.path.join(HERE, "..", "modes"))
from make_modes import png  # noqa: E402  (the RGBA writer the skin pictures use)

NAME = "com.flailstudio.flail.png"
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
SAMPLES = 4
CORNER = 0.2  # of the side, for the rounded square behind the fighters
TOP, BOTTOM = (38, 52, 96), (18, 22, 40)
OUTLINE = (12, 14, 22)
PLAYER, ENEMY, FLASH = (242, 242, 242), (229, 72, 77), (255, 210, 63)


def limb(start, degrees, length, width):
    """A body part from its joint, rounded at the ends so the joints stay
    smooth when small: the part and the joint at its far end (screen units,
    y down, angles clockwise from the right)."""
    a = math.radians(degrees)
    end = (start[0] + math.cos(a) * length, start[1] + math.sin(a) * length)
    return ("limb", start, end, width / 2), end


def head(neck, degrees, side):
    a = math.radians(degrees)
    centre = (neck[0] + math.cos(a) * side * 1.05, neck[1] + math.sin(a) * side * 1.05)
    return ("head", centre, (math.cos(a), math.sin(a)), side / 2)


def fighter(hip, torso, facing, legs, arms, scale=1.0):
    """The parts of one ragdoll: a torso, a head and two-part limbs."""
    body, neck = limb(hip, torso, 0.2 * scale, 0.1 * scale)
    parts = [body, head(neck, facing, 0.15 * scale)]
    for start, (upper, lower), thick in [(hip, leg, 0.075) for leg in legs] + [(neck, arm, 0.06) for arm in arms]:
        part, joint = limb(start, upper, 0.15 * scale, thick * scale)
        parts += [part, limb(joint, lower, 0.14 * scale, thick * scale)[0]]
    return parts


def star(centre, outer, inner, points=8):
    corners = []
    for i in range(points * 2):
        a = math.pi * i / points - math.pi / 2
        r = outer if i % 2 == 0 else inner
        corners.append((centre[0] + math.cos(a) * r, centre[1] + math.sin(a) * r))
    return ("polygon", corners)


def inside(shape, x, y, grow=0.0):
    if shape[0] == "limb":
        _, (ax, ay), (bx, by), radius = shape
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= radius + grow
    if shape[0] == "head":
        _, (cx, cy), (dx, dy), half = shape
        u = abs((x - cx) * dx + (y - cy) * dy)
        v = abs(-(x - cx) * dy + (y - cy) * dx)
        rounding = half * 0.9  # nearly round, as the fighters' heads are drawn
        qu, qv = u - (half - rounding), v - (half - rounding)
        return math.hypot(max(qu, 0), max(qv, 0)) + min(max(qu, qv), 0) <= rounding + grow
    corners = shape[1]
    hit = False
    j = len(corners) - 1
    for i, (xi, yi) in enumerate(corners):
        xj, yj = corners[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def reach(shape, grow):
    """The shape's bounding box, grown by its outline."""
    if shape[0] == "limb":
        _, a, b, radius = shape
        r = radius + grow
        return min(a[0], b[0]) - r, min(a[1], b[1]) - r, max(a[0], b[0]) + r, max(a[1], b[1]) + r
    if shape[0] == "head":
        _, (cx, cy), _, half = shape
        r = half * 1.5 + grow
        return cx - r, cy - r, cx + r, cy + r
    xs = [p[0] for p in shape[1]]
    ys = [p[1] for p in shape[1]]
    return min(xs) - grow, min(ys) - grow, max(xs) + grow, max(ys) + grow


def in_backdrop(x, y):
    r = CORNER
    qx = max(r - x, x - (1 - r), 0)
    qy = max(r - y, y - (1 - r), 0)
    return qx * qx + qy * qy <= r * r


def layers():
    """What is drawn, bottom first: (shapes, colour, outline width)."""
    enemy = fighter(hip=(0.7, 0.66), torso=-62, facing=-50, legs=[(150, 175), (125, 160)],
                    arms=[(-150, -110), (-10, -60)], scale=0.85)
    player = fighter(hip=(0.34, 0.6), torso=-100, facing=-95, legs=[(-14, -6), (115, 92)],
                     arms=[(-160, -120), (-25, -60)])
    return [(enemy, ENEMY, 0.025), ([star((0.67, 0.5), 0.14, 0.05)], FLASH, 0.0), (player, PLAYER, 0.025)]


def draw(size):
    n = size * SAMPLES
    step = 1.0 / n
    grid = [None] * (n * n)
    for y in range(n):
        for x in range(n):
            px, py = (x + 0.5) * step, (y + 0.5) * step
            if in_backdrop(px, py):
                t = py
                grid[y * n + x] = tuple(round(a + (b - a) * t) for a, b in zip(TOP, BOTTOM))
    for shapes, colour, outline in layers():
        for grow, paint in ((outline, OUTLINE), (0.0, colour)) if outline else ((0.0, colour),):
            for shape in shapes:
                x0, y0, x1, y1 = reach(shape, grow)
                for y in range(max(0, int(y0 * n)), min(n, int(y1 * n) + 1)):
                    for x in range(max(0, int(x0 * n)), min(n, int(x1 * n) + 1)):
                        i = y * n + x
                        if grid[i] is not None and inside(shape, (x + 0.5) * step, (y + 0.5) * step, grow):
                            grid[i] = paint
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            samples = [grid[(y * SAMPLES + sy) * n + x * SAMPLES + sx]
                       for sy in range(SAMPLES) for sx in range(SAMPLES)]
            solid = [s for s in samples if s is not None]
            if not solid:
                row.append((0, 0, 0, 0))
                continue
            # Colour averaged over the covered samples only, so the rim does not darken.
            rgb = [round(sum(s[c] for s in solid) / len(solid)) for c in range(3)]
            row.append((*rgb, round(255 * len(solid) / len(samples))))
        rows.append(row)
    return png(size, size, rows)


def main():
    for size in SIZES:
        folder = os.path.join(OUT, str(size))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, NAME), "wb") as f:
            f.write(draw(size))


if __name__ == "__main__":
    main()
