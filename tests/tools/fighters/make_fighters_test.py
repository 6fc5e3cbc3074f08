"""The fighter generator: kinds the leg stabiliser would keep pushing are
refused, and the committed templates are what the generator writes."""
import copy
import json
import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the tools folder clean

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "fighters"))
import make_fighters  # noqa: E402


class KneeGapTest(unittest.TestCase):
    def test_every_kind_rests_its_knees_at_least_the_stabiliser_minimum_apart(self):
        for name, kind in make_fighters.KINDS.items():
            with self.subTest(name):
                self.assertGreaterEqual(make_fighters.knee_gap(kind), make_fighters.STABILISER_MIN_RANGE)
        self.assertEqual(make_fighters.refused_kinds(make_fighters.KINDS), [])

    def test_a_kind_with_knees_too_close_is_refused_and_nothing_is_written(self):
        kinds = copy.deepcopy(make_fighters.KINDS)
        kinds["Ninja"].pop("hips", None)  # 0.85 apart at its scale
        written = []
        saved = (make_fighters.KINDS, make_fighters.write)
        make_fighters.KINDS, make_fighters.write = kinds, lambda path, data: written.append(path)
        try:
            with self.assertRaises(SystemExit) as refused:
                make_fighters.main()
        finally:
            make_fighters.KINDS, make_fighters.write = saved
        self.assertIn("Ninja: its knees rest 0.85 apart", str(refused.exception))
        self.assertEqual(written, [])

    def test_the_gap_is_at_the_stabiliser_minimum_exactly_accepted(self):
        kind = dict(make_fighters.KINDS["Player"], scale=0.9)
        self.assertEqual(make_fighters.refused_kinds({"Edge": kind}), [])
        kind["scale"] = 0.89
        self.assertEqual(len(make_fighters.refused_kinds({"Edge": kind})), 1)


class TemplatesTest(unittest.TestCase):
    def test_the_committed_fighter_templates_are_the_generated_ones(self):
        for name, kind in make_fighters.KINDS.items():
            with self.subTest(name):
                with open(os.path.join(make_fighters.ROOT, "fighters", name + ".json")) as f:
                    committed = json.load(f)
                generated = json.loads(json.dumps(make_fighters.fighter(name, kind)))
                self.assertEqual(committed, generated, "run tools/fighters/make_fighters.py and commit the templates")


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
