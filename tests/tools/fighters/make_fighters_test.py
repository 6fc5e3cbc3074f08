"""The fighter generator: kinds the leg stabiliser would keep pushing are
refused. (That the committed templates are what it writes, scripts/check-generated checks.)"""
import copy
import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the tools folder clean

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "fighters"))
import make_fighters  # noqa: E402


def refusal(testcase, kinds):
    """Runs the generator on `kinds`: why it refused them, and that it wrote nothing."""
    written = []
    saved = (make_fighters.KINDS, make_fighters.write)
    make_fighters.KINDS, make_fighters.write = kinds, lambda path, data: written.append(path)
    try:
        with testcase.assertRaises(SystemExit) as refused:
            make_fighters.main()
    finally:
        make_fighters.KINDS, make_fighters.write = saved
    testcase.assertEqual(written, [])
    return str(refused.exception)


class KneeGapTest(unittest.TestCase):
    def test_every_kind_rests_its_knees_at_least_the_stabiliser_minimum_apart(self):
        for name, kind in make_fighters.KINDS.items():
            with self.subTest(name):
                self.assertGreaterEqual(make_fighters.knee_gap(kind), make_fighters.STABILISER_MIN_RANGE)
        self.assertEqual(make_fighters.refused_kinds(make_fighters.KINDS), [])

    def test_a_kind_with_knees_too_close_is_refused_and_nothing_is_written(self):
        kinds = copy.deepcopy(make_fighters.KINDS)
        kinds["Ninja"].pop("hips", None)  # 0.85 apart at its scale
        self.assertIn("Ninja: its knees rest 0.85 apart", refusal(self, kinds))

    def test_the_gap_is_at_the_stabiliser_minimum_exactly_accepted(self):
        kind = dict(make_fighters.KINDS["Player"], scale=0.9)
        self.assertEqual(make_fighters.refused_kinds({"Edge": kind}), [])
        kind["scale"] = 0.89
        self.assertEqual(len(make_fighters.refused_kinds({"Edge": kind})), 1)


class PlayerColourTest(unittest.TestCase):
    def test_the_hurt_player_shows_no_colour_near_an_enemy_kinds(self):
        self.assertEqual(make_fighters.colour_clashes(make_fighters.KINDS), [])

    def test_a_player_hurt_red_like_the_brawler_is_refused_and_nothing_is_written(self):
        kinds = copy.deepcopy(make_fighters.KINDS)
        kinds["Player"].update(hit="#ff3b3b", hitA="#ffffff")
        self.assertIn("Player: hurt, it shows #ff3b3b, 34 from the Brawler's #e0483e", refusal(self, kinds))

    def test_a_faint_tint_near_an_enemys_colour_is_refused_too(self):
        # Full red is far from this pale pink enemy, half of it over white is not.
        kinds = {"Player": dict(make_fighters.KINDS["Player"], hit="#ff0000", hitA="#ffffff"),
                 "Pink": dict(make_fighters.KINDS["Brawler"], colour="#f87979")}
        clashes = make_fighters.colour_clashes(kinds)
        self.assertEqual(len(clashes), 1, clashes)
        self.assertIn("its tint at 50 %", clashes[0])


class BoxerPairTest(unittest.TestCase):
    """Both humans of "2PlayerBoxer" fight with the same boxer: the same body,
    strikes, push and health, only the side's tags, layers and colour differ."""

    def body(self, template):
        with open(os.path.join(make_fighters.ROOT, "fighters", template + ".json")) as f:
            fighter = json.load(f)
        parts = {}
        for part in fighter["children"]:
            components = {c["type"]: c for c in part.get("components", [])}
            if "Rigidbody2D" not in components:
                continue
            strikes = components["BodyPart"].get("nameTagAttack") == "Attack"
            parts[part["name"]] = (part["position"], part["scale"], components["Rigidbody2D"]["mass"],
                                   components["BoxCollider2D"]["size"], strikes)
        movement = next(c for c in fighter["components"] if c["type"] == "Movement")
        return parts, movement["power"], movement["timeLockControl"]

    def test_both_sides_are_the_same_boxer(self):
        self.assertEqual(self.body("PlayerBoxer"), self.body("Boxer"))
        with open(os.path.join(make_fighters.ROOT, "..", "scenes", "2PlayerBoxer.json")) as f:
            scene = json.load(f)
        sides = {o["name"]: o for o in scene["objects"] if o.get("name") in ("Player", "Enemy")}
        self.assertEqual(sides["Player"]["template"], "fighters/PlayerBoxer")
        self.assertEqual(sides["Enemy"]["template"], "fighters/Boxer")
        second = next(c for c in sides["Enemy"]["components"] if c["type"] == "Health")
        self.assertEqual(second["health"], make_fighters.KINDS["PlayerBoxer"]["health"])


if __name__ == "__main__":
    unittest.main()
