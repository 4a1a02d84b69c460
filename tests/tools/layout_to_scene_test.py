"""The scene generator carries a layout's hiding spots into the scene it makes."""
import importlib.util
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("layout_to_scene", os.path.join(HERE, "..", "..", "tools", "layout_to_scene.py"))
layout_to_scene = importlib.util.module_from_spec(spec)
spec.loader.exec_module(layout_to_scene)


def layout(spots):
    """A 2000 × 1000 place with two keys and a bell; spots are given by object name."""
    return {
        "name": "Test Place", "background": "sprites/test/background.svg", "sizePx": [2000, 1000],
        "decorations": [],
        "objects": [
            {"kind": "key", "position": [100, 200], "sorting": 21, "scale": 1, "rotation": 0},
            {"kind": "key", "position": [500, 600], "sorting": 22, "scale": 0.5, "rotation": 10},
            {"kind": "bell", "position": [900, 300], "sorting": 23},
        ],
        "spots": spots,
        "kinds": {"key": {"label": "Key", "sprite": "sprites/objects/key.svg"},
                  "bell": {"label": "Bell", "sprite": "sprites/objects/bell.svg"}},
        "colliders": {"key": [[-50, -20], [50, -20], [50, 20], [-50, 20]],
                      "bell": [[-30, -30], [30, -30], [0, 40]]},
    }


def hidden_fields(scene):
    level = scene["objects"][0]
    found = {}
    for child in level["children"]:
        for component in child.get("components", []):
            if component["type"] == "HiddenObject":
                found[child["name"]] = component["fields"]
    return found


class HidingSpots(unittest.TestCase):
    def build(self, spots):
        with tempfile.TemporaryDirectory() as content:
            return hidden_fields(layout_to_scene.build(layout(spots), content, False))

    def test_a_spot_is_placed_like_its_object_in_world_units_with_the_kinds_outline(self):
        fields = self.build({"Key 2": [{"position": [1200, 700], "sorting": 24, "scale": 0.8, "rotation": -15}]})
        self.assertEqual(fields["Key 2"]["spots"], [{
            "position": [2.0, 2.0, 0], "rotation": -15, "scale": [0.8, 0.8, 1], "sortingOrder": 24,
            "paths": [[[-0.5, -0.2], [0.5, -0.2], [0.5, 0.2], [-0.5, 0.2]]]}])
        self.assertNotIn("spots", fields["Key"], "spots belong to the object they are named after")
        self.assertNotIn("spots", fields["Bell"])

    def test_a_spot_may_trace_its_own_outline_and_name_its_cover(self):
        fields = self.build({"Bell": [
            {"position": [1000, 500], "sorting": 25, "collider": [[-40, 0], [40, 0], [0, 30]],
             "cover": {"sprite": "sprites/test/crate.svg", "position": [1000, 450], "sorting": 33, "scale": 0.5}}]})
        spot = fields["Bell"]["spots"][0]
        self.assertEqual(spot["paths"], [[[-0.4, 0.0], [0.4, 0.0], [0.0, 0.3]]])
        self.assertEqual(spot["rotation"], 0)
        self.assertEqual(spot["scale"], [1, 1, 1])
        self.assertEqual(spot["cover"], {"sprite": "sprites/test/crate.svg", "position": [0.0, -0.5, 0], "rotation": 0,
                                         "scale": [0.5, 0.5, 1], "sortingOrder": 33})

    def test_a_layout_without_spots_makes_the_scene_it_always_made(self):
        with tempfile.TemporaryDirectory() as content:
            plain = layout({})
            del plain["spots"]
            fields = hidden_fields(layout_to_scene.build(plain, content, False))
        self.assertEqual(fields["Key"], {"id": "kinds/key.json", "guid": ""})


if __name__ == "__main__":
    unittest.main()
