#!/usr/bin/env python3
"""Builds a level's scene file from its layout manifest.

    python3 tools/layout_to_scene.py content/layouts/library.json content/scenes/Library.json [--tutorial] [--replace]

The layout names the background, the decorations and the hidden objects in background
pixels (origin bottom left, y up) and each kind's collider in sprite pixels about the
sprite's centre. The scene gets everything a search level holds: the level root and its
services, the cameras, the playing-area outline, the pictures, the search list with its
counter and, with --tutorial, the first-play overlay. Kind assets (content/kinds/*.json)
are written for kinds that have none. Run tools/scenetool fill afterwards: it gives every
object its GUID and writes the file in canonical form.

A layout with "gameType" BALLOON or ONEITEM makes a minigame level instead: its scene
holds the minigame's services, its clock and progress bar with three stars, the
tutorial panel and the result screen; a balloon level's characters are put on their
pivots afterwards with `scenetool run ... CharactersSceneSetter.SetCharacters`.

A layout makes a new place. Once its scene exists, the scene is what designers edit (in
the level editor, hog --edit), so an existing scene is left alone: --replace builds it
from the layout anyway, keeping its GUIDs and dropping whatever was edited since.
"""
import json
import math
import os
import sys

PIXELS_PER_UNIT = 100.0


def ref(path, component=None):
    r = {"object": path}
    if component:
        r["component"] = component
    return r


def rect(**fields):
    return fields


def world(layout, px, py):
    w, h = layout["sizePx"]
    return [round((px - w / 2) / PIXELS_PER_UNIT, 4), round((py - h / 2) / PIXELS_PER_UNIT, 4)]


def picture(layout, name, sprite, position, sorting, scale=1, rotation=0, extra=None):
    x, y = world(layout, *position)
    transform = {"position": [x, y, 0]}
    if rotation:
        transform["rotation"] = rotation
    if scale != 1:
        transform["scale"] = [scale, scale, 1]
    components = [{"type": "SpriteRenderer", "fields": {"sprite": sprite, "sortingOrder": sorting}}]
    components += extra or []
    return {"name": name, "transform": transform, "components": components}


def entry_prototype():
    base = "Level/Canvas/List/Viewport/Content/Entry"
    return {
        "name": "Entry",
        "rectTransform": rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], sizeDelta=[104, 112]),
        "components": [
            {"type": "Image", "fields": {"color": [0.98, 0.94, 0.84, 1], "raycastTarget": False}},
            {"type": "SearchTargetUiElement",
             "fields": {"IconRenderer": ref(base + "/Icon", "Image"), "CountLabel": ref(base + "/Count", "Text"),
                        "CompletedMark": ref(base + "/Done")}},
        ],
        "children": [
            {"name": "Icon", "rectTransform": rect(anchoredPosition=[0, 12], sizeDelta=[82, 82]),
             "components": [{"type": "Image", "fields": {"preserveAspect": True, "raycastTarget": False}}]},
            # At the cell's foot, so that a count grown with the text size grows upwards.
            {"name": "Count", "rectTransform": rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0],
                                                    anchoredPosition=[0, 2], sizeDelta=[100, 26]),
             "components": [{"type": "Text", "fields": {"text": "0/0", "fontSize": 20, "alignment": "MiddleCenter",
                                                         "color": [0.2, 0.13, 0.08, 1]}}]},
            completed_mark(),
        ],
    }


REFERENCE_RESOLUTION = [1280, 720]


def scaled_canvas(**fields):
    """A screen canvas laid out for the reference resolution, scaled to fit any screen."""
    return {"type": "Canvas", "fields": dict(fields, referenceResolution=REFERENCE_RESOLUTION)}


def completed_mark():
    """The tick a list entry shows once every instance of its kind is found."""
    return {"name": "Done", "active": False,
            "rectTransform": rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[-2, -2],
                                  sizeDelta=[36, 36]),
            "components": [{"type": "Image", "fields": {"sprite": "sprites/ui/tick.svg", "raycastTarget": False}}]}


def level_ui():
    """The level's number in the upper left corner and the ring a missed tap leaves."""
    return [
        {"name": "LevelNumber",
         "rectTransform": rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[12, -12],
                               sizeDelta=[200, 56]),
         "components": [
             {"type": "Image", "fields": {"color": [0.16, 0.1, 0.06, 0.9], "raycastTarget": False}},
             {"type": "LevelLabel", "fields": {"label": ref("Level/Canvas/LevelNumber/Label", "Text")}},
         ],
         "children": [
             {"name": "Label", "rectTransform": rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
              "components": [{"type": "Text", "fields": {"text": "Level", "fontSize": 30, "alignment": "MiddleCenter",
                                                          "color": [1, 0.92, 0.7, 1], "raycastTarget": False}}]},
         ]},
        {"name": "Ripples", "rectTransform": rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
         "components": [{"type": "MissRipple", "fields": {"ripple": ref("Level/Canvas/Ripples/Ring", "Image")}}],
         "children": [
             {"name": "Ring", "active": False, "rectTransform": rect(sizeDelta=[96, 96]),
              "components": [{"type": "Image", "fields": {"sprite": "sprites/ui/ripple.svg", "raycastTarget": False}}]},
         ]},
    ]


def canvas(tutorial):
    children = level_ui() + [
        {"name": "List",
         "rectTransform": rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[-105, 8],
                               sizeDelta=[-226, 128]),
         "components": [
             {"type": "Image", "fields": {"color": [0.16, 0.1, 0.06, 0.9]}},
             {"type": "ScrollRect", "fields": {"content": ref("Level/Canvas/List/Viewport/Content", "RectTransform"),
                                               "viewport": ref("Level/Canvas/List/Viewport", "RectTransform"),
                                               "vertical": False}},
         ],
         "children": [
             {"name": "Viewport", "rectTransform": rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-16, -12]),
              "components": [{"type": "RectMask"}],
              "children": [
                  {"name": "Content",
                   "rectTransform": rect(anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], sizeDelta=[0, 0]),
                   "components": [{"type": "HorizontalLayoutGroup", "fields": {"spacing": 10}}],
                   "children": [entry_prototype()]},
              ]},
         ]},
        {"name": "Counter",
         "rectTransform": rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], anchoredPosition=[-8, 8],
                               sizeDelta=[200, 128]),
         "components": [
             {"type": "Image", "fields": {"color": [0.16, 0.1, 0.06, 0.9]}},
             {"type": "GeneralCounter", "fields": {"CounterText": ref("Level/Canvas/Counter/Label", "Text"),
                                                   "ProggressBar": ref("Level/Canvas/Counter/BarBack/Bar", "Image")}},
         ],
         "children": [
             {"name": "Label", "rectTransform": rect(anchoredPosition=[0, 18], sizeDelta=[180, 50]),
              "components": [{"type": "Text", "fields": {"text": "0/0", "fontSize": 38, "alignment": "MiddleCenter",
                                                          "color": [1, 0.92, 0.7, 1]}}]},
             {"name": "BarBack", "rectTransform": rect(anchoredPosition=[0, -34], sizeDelta=[170, 18]),
              "components": [{"type": "Image", "fields": {"color": [0.35, 0.25, 0.15, 1], "raycastTarget": False}}],
              "children": [
                  {"name": "Bar", "rectTransform": rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-4, -4]),
                   "components": [{"type": "Image", "fields": {"color": [0.98, 0.76, 0.24, 1], "type": "Filled",
                                                               "fillAmount": 0, "raycastTarget": False}}]},
              ]},
         ]},
    ]
    if tutorial:
        children.append(
            {"name": "TutorialOverlay",
             "rectTransform": rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
             "components": [
                 {"type": "Image", "fields": {"color": [0.05, 0.03, 0.02, 0.6]}},
                 {"type": "Button"},
                 {"type": "HideOnClick", "fields": {"target": ref("Level/Canvas/TutorialOverlay")}},
             ],
             "children": [
                 {"name": "Card", "rectTransform": rect(anchoredPosition=[0, 60], sizeDelta=[640, 300]),
                  "components": [{"type": "Image", "fields": {"color": [0.98, 0.94, 0.84, 1], "raycastTarget": False}}],
                  "children": [
                      {"name": "Title", "rectTransform": rect(anchoredPosition=[0, 95], sizeDelta=[600, 60]),
                       "components": [{"type": "Text", "fields": {"text": "Welcome, detective!", "fontSize": 40, "alignment": "MiddleCenter",
                                                                   "color": [0.35, 0.16, 0.06, 1]}}]},
                      {"name": "Find", "rectTransform": rect(anchoredPosition=[0, 30], sizeDelta=[600, 34]),
                       "components": [{"type": "Text", "fields": {
                           "text": "Find the objects shown in the list below.", "fontSize": 24, "alignment": "MiddleCenter",
                           "color": [0.2, 0.13, 0.08, 1]}}]},
                      {"name": "Look", "rectTransform": rect(anchoredPosition=[0, -10], sizeDelta=[600, 34]),
                       "components": [{"type": "Text", "fields": {
                           "text": "Drag to look around, pinch to zoom in.", "fontSize": 24, "alignment": "MiddleCenter",
                           "color": [0.2, 0.13, 0.08, 1]}}]},
                      {"name": "Start", "rectTransform": rect(anchoredPosition=[0, -90], sizeDelta=[600, 40]),
                       "components": [{"type": "Text", "fields": {"text": "Tap anywhere to start", "fontSize": 28, "alignment": "MiddleCenter",
                                                                   "color": [0.7, 0.36, 0.08, 1]}}]},
                  ]},
             ]})
    return {"name": "Canvas", "rectTransform": {}, "components": [scaled_canvas(), {"type": "HandedLayout"}],
            "children": children}


HINT_KINDS = [
    # (kind, icon, the button's height above the bottom of the screen)
    ("Eye", "sprites/hints/eye.svg", 476),
    ("Hand", "sprites/hints/hand.svg", 344),
    ("Map", "sprites/hints/map.svg", 212),
]


def hint_button(kind, icon, y):
    base = f"Level/Canvas/{kind}Button"
    return {
        "name": f"{kind}Button",
        "rectTransform": rect(anchorMin=[1, 0], anchorMax=[1, 0], anchoredPosition=[-108, y], sizeDelta=[112, 112]),
        "components": [
            {"type": "Image", "fields": {"sprite": "sprites/hints/button.svg"}},
            {"type": "Button", "fields": {"targetGraphic": ref(base, "Image")}},
            {"type": "HintButton", "fields": {"button": ref(base, "Button"), "label": ref(base + "/LabelBack/Label", "Text"),
                                              "rvHint": ref(base + "/RvBadge"), "icon": ref(base + "/Icon", "Image")}},
        ],
        "children": [
            {"name": "Icon", "rectTransform": rect(anchoredPosition=[0, 6], sizeDelta=[62, 62]),
             "components": [{"type": "Image", "fields": {"sprite": icon, "preserveAspect": True, "raycastTarget": False}}]},
            {"name": "LabelBack", "rectTransform": rect(anchoredPosition=[0, -50], sizeDelta=[84, 34]),
             "components": [{"type": "Image", "fields": {"sprite": "sprites/hints/label.svg", "raycastTarget": False}}],
             "children": [
                 {"name": "Label", "rectTransform": rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                  "components": [{"type": "Text", "fields": {"text": "x0", "fontSize": 22, "alignment": "MiddleCenter",
                                                              "color": [1, 0.92, 0.7, 1], "raycastTarget": False}}]},
             ]},
            {"name": "RvBadge", "active": False, "rectTransform": rect(anchoredPosition=[40, 40], sizeDelta=[40, 40]),
             "components": [{"type": "Image", "fields": {"sprite": "sprites/hints/video.svg", "raycastTarget": False}}]},
        ],
    }


def hint_ui():
    """The hint buttons up the right edge above the counter, and the pointing hand above the
    middle of the list, hidden until the hand hint runs. The hand turns about its wrist,
    clear of the middle of the view where the nearest object usually is."""
    ui = [hint_button(kind, icon, y) for kind, icon, y in HINT_KINDS]
    ui.append({"name": "Hand",
               "rectTransform": rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0.15], anchoredPosition=[-60, 200],
                                     sizeDelta=[100, 140]),
               "components": [{"type": "Image", "fields": {"sprite": "sprites/hints/hand.svg", "preserveAspect": True,
                                                           "raycastTarget": False}}]})
    return ui


def hint_components():
    """The three hints and the service that stores their counts, on the level root."""
    return [
        {"type": "EyeHint", "fields": {"icon": "sprites/hints/eye.svg", "duration": 12}},
        {"type": "HandHint", "fields": {"icon": "sprites/hints/hand.svg", "duration": 10,
                                        "handRect": ref("Level/Canvas/Hand", "RectTransform")}},
        {"type": "MapHint", "fields": {"icon": "sprites/hints/map.svg", "hintPrefab": "prefabs/HintRing.json"}},
        {"type": "HintService", "fields": {
            "mapHint": ref("Level", "MapHint"), "handHint": ref("Level", "HandHint"), "eyeHint": ref("Level", "EyeHint"),
            "mapButton": ref("Level/Canvas/MapButton", "HintButton"),
            "handButton": ref("Level/Canvas/HandButton", "HintButton"),
            "eyeButton": ref("Level/Canvas/EyeButton", "HintButton")}},
    ]


def add_hints(level):
    canvas_object = next(c for c in level["children"] if c["name"] == "Canvas")
    # Under the first-play overlay, so that it covers the buttons until it is closed.
    overlay = [c for c in canvas_object["children"] if c["name"] == "TutorialOverlay"]
    rest = [c for c in canvas_object["children"] if c["name"] != "TutorialOverlay"]
    canvas_object["children"] = rest + hint_ui() + overlay
    level["components"] += hint_components()


def add_adverts(level, finds_before):
    """Interstitial pacing on the level root: one after four minutes and ten seconds in the
    level (that clock also runs under the advert, and the kit settings want four minutes from
    its close to the next). Finds alone never bring one, as the count allowed is the level's
    number of objects: the last find would otherwise land an advert on the completion. The
    ads facade adds the three minutes of total play before the first one."""
    level["components"].append({"type": "AdvertismentManager", "fields": {
        "timeBetweenInterstitials": 250, "foundObjectsBeforeInterstitials": finds_before}})


def add_banner_safe_area(level):
    """While the banner shows, the level canvas ends at the banner's top and the camera view
    is lifted by the banner's height, so the banner hides neither the list nor the scene."""
    level["components"] += [
        {"type": "CameraOffsetter", "fields": {"Target": ref("Level/MainCamera", "Camera")}},
        {"type": "BannerOffseter", "fields": {"UiContainer": ref("Level/Canvas", "RectTransform"),
                                              "OffsetController": ref("Level", "CameraOffsetter")}},
    ]


def object_paths_with(obj, component_type, path=""):
    """The paths of the objects at or below obj that hold a component of that type."""
    here = f"{path}/{obj['name']}" if path else obj["name"]
    found = [here] if any(c["type"] == component_type for c in obj.get("components", [])) else []
    for child in obj.get("children", []):
        found += object_paths_with(child, component_type, here)
    return found


def add_ui_debug_utils(level):
    """The debug options' switches act on the level's UI group and on its bonus buttons
    (the hint buttons). Added last, so that every bonus button is already in the level."""
    level["components"].append({"type": "UiDebugUtils", "fields": {
        "UiGroup": ref("Level/Canvas"),
        "BonusButtons": [ref(path) for path in object_paths_with(level, "HintButton")]}})


def guids_by_path(obj, path=""):
    """Each object's component GUIDs, by object path and component type."""
    here = f"{path}/{obj['name']}" if path else obj["name"]
    found = {}
    for component in obj.get("components", []):
        guid = component.get("fields", {}).get("guid")
        if guid:
            found[(here, component["type"])] = guid
    for child in obj.get("children", []):
        found.update(guids_by_path(child, here))
    return found


def keep_guids(obj, old, path=""):
    """Gives the objects of a regenerated scene the GUIDs they had in the scene it
    replaces: the level save is keyed by them."""
    here = f"{path}/{obj['name']}" if path else obj["name"]
    for component in obj.get("components", []):
        fields = component.get("fields", {})
        if fields.get("guid") == "" and (here, component["type"]) in old:
            fields["guid"] = old[(here, component["type"])]
    for child in obj.get("children", []):
        keep_guids(child, old, here)


def kind_asset(content, kind, info):
    path = os.path.join(content, "kinds", kind + ".json")
    if os.path.exists(path):
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(json.dumps({"type": "HiddenObjectId", "fields": {"Label": info["label"],
                                                                   "ObjectSprite": info["sprite"]}}, indent=2) + "\n")


def place_name(layout):
    return layout["name"].split()[0].lower()


def feel_components(layout):
    """The level's sounds, its place's music, the vibration of a find and a miss, and its
    result on the closing curtain."""
    return [
        {"type": "LevelSounds", "fields": {
            "findSound": "sounds/find.ogg",
            "kindCompleteSound": "sounds/kind_complete.ogg",
            "missSound": "sounds/miss.ogg",
            "levelCompleteSound": "sounds/level_complete.ogg",
            "balloonPopSound": "sounds/balloon_pop.ogg",
            "music": f"sounds/music/{place_name(layout)}.ogg"}},
        {"type": "FindVibration"},
        {"type": "LevelResultCaption"},
    ]


# The widest screen a level is laid out for: a 2400 x 1080 phone of about 400 dpi with the
# banner (50 dp, 125 pixels there) over its foot.
WIDEST_ASPECT = 2400 / (1080 - 50 * 400 / 160)


def widest_view(layout, wanted):
    """The widest orthographic size up to `wanted` whose view stays inside the playing area
    on every screen up to the widest, so that none shows past the picture's edge."""
    w, h = layout["sizePx"]
    fits = min(w / 2 / PIXELS_PER_UNIT / WIDEST_ASPECT, h / 2 / PIXELS_PER_UNIT)
    return min(wanted, math.floor(fits * 10) / 10)


def scene_base(layout, zoom_out, start_low=False):
    """The cameras, the playing-area outline, the background and the decorations of a level.
    A search level opens on the foot of its picture, where the list lies over the floor that
    no object may be left under, so that the list covers nothing the player is shown first."""
    w, h = layout["sizePx"]
    hw, hh = w / 2 / PIXELS_PER_UNIT, h / 2 / PIXELS_PER_UNIT
    start = [0, round(zoom_out - hh, 4) if start_low else 0, -10]
    children = [
        {"name": "MainCamera", "transform": {"position": start},
         "components": [{"type": "Camera", "fields": {"isMain": True, "orthographicSize": zoom_out,
                                                      "backgroundColor": [0.08, 0.06, 0.05, 1]}}]},
        {"name": "VirtualCamera", "transform": {"position": start},
         "components": [{"type": "VirtualCamera", "fields": {"orthographicSize": zoom_out}}]},
        # The outline only gives the playing area; kept inactive so taps never hit it.
        {"name": "Confiner", "active": False,
         "components": [{"type": "PolygonCollider2D",
                         "fields": {"paths": [[[-hw, -hh], [hw, -hh], [hw, hh], [-hw, hh]]]}}]},
        picture(layout, "Background", layout["background"], [w / 2, h / 2], 0),
    ]
    for d in layout["decorations"]:
        name = os.path.splitext(os.path.basename(d["sprite"]))[0]
        children.append(picture(layout, name, d["sprite"], d["position"], d["sorting"], d.get("scale", 1),
                                d.get("rotation", 0)))
    return children


def outline(points):
    """A collider given in sprite pixels about the sprite's centre, in world units."""
    return [[round(x / PIXELS_PER_UNIT, 4), round(y / PIXELS_PER_UNIT, 4)] for x, y in points]


def placement(layout, placed):
    """Position, rotation and scale of a layout entry as a scene spot or cover holds them."""
    x, y = world(layout, *placed["position"])
    scale = placed.get("scale", 1)
    return {"position": [x, y, 0], "rotation": placed.get("rotation", 0), "scale": [scale, scale, 1]}


def hiding_spot(layout, spot, collider):
    """One more place where an object may hide: placed like a layout object, with
    the kind's collider unless it traces its own, and the decoration that covers it there."""
    result = placement(layout, spot)
    result["sortingOrder"] = spot["sorting"]
    result["paths"] = [outline(spot["collider"]) if "collider" in spot else collider]
    if "cover" in spot:
        cover = spot["cover"]
        result["cover"] = dict({"sprite": cover["sprite"]}, **placement(layout, cover), sortingOrder=cover["sorting"])
    return result


# The texts' keys in content/texts/ and the boxes that grow with the player's text size, by
# their path below the level root: (LocalizedText fields or None, GrowsWithText fields or None).
WIDE = {"width": True, "height": False}
SEARCH_TEXTS = {
    "Canvas": (None, WIDE),
    "Canvas/LevelNumber": (None, WIDE),
    "Canvas/List/Viewport/Content/Entry/Count": (None, {}),
    "Canvas/Counter/Label": (None, {}),
    "Canvas/EyeButton/LabelBack": (None, {}),
    "Canvas/HandButton/LabelBack": (None, {}),
    "Canvas/MapButton/LabelBack": (None, {}),
    "Canvas/TutorialOverlay/Card": (None, WIDE),
    "Canvas/TutorialOverlay/Card/Title": ({"key": "welcome.title"}, {"width": True}),
    "Canvas/TutorialOverlay/Card/Find": ({"key": "welcome.find"}, {"width": True}),
    "Canvas/TutorialOverlay/Card/Look": ({"key": "welcome.look", "mouseKey": "welcome.look.mouse"}, {"width": True}),
    "Canvas/TutorialOverlay/Card/Start": ({"key": "welcome.start"}, {"width": True}),
}
MINIGAME_TEXTS = {
    "Canvas/Hud": (None, {}),
    "Canvas/Hud/Clock": (None, {"width": True, "apart": True}),
    "Canvas/Hud/Clock/Label": (None, {"width": True}),
    "Canvas/Hud/Count": (None, {"width": True, "apart": True}),
    "Canvas/Hud/Count/Label": (None, {"width": True}),
    "Canvas/Tutorial/Card": (None, WIDE),
    "Canvas/Tutorial/Card/Start/Label": ({"key": "minigame.start"}, None),
    "Canvas/Result/Card": (None, WIDE),
    "Canvas/Result/Card/Title": (None, {"width": True}),
    "Canvas/Result/Card/Won": ({"key": "minigame.won"}, {}),
    "Canvas/Result/Card/Map": ({"key": "hint.map"}, {"width": True}),
    "Canvas/Result/Card/MapBonus": (None, {}),
    "Canvas/Result/Card/Eye": ({"key": "hint.eye"}, {}),
    "Canvas/Result/Card/EyeBonus": (None, {}),
    "Canvas/Result/Card/Hand": ({"key": "hint.hand"}, {"width": True}),
    "Canvas/Result/Card/HandBonus": (None, {}),
    "Canvas/Result/Card/Continue/Label": ({"key": "minigame.continue"}, None),
}
# Each bonus game's tutorial: its title and lines, in order.
TUTORIAL_KEYS = {
    "BALLOON": ["balloons.title", "balloons.line1", "minigame.stars"],
    "ONEITEM": ["oneitem.title", "oneitem.line1", "oneitem.line2", "minigame.stars"],
}


def tutorial_texts(game_type):
    keys = TUTORIAL_KEYS[game_type]
    texts = {"Canvas/Tutorial/Card/Title": ({"key": keys[0]}, {})}
    for i, key in enumerate(keys[1:]):
        texts[f"Canvas/Tutorial/Card/Line{i + 1}"] = ({"key": key}, {"width": True})
    return texts


def add_texts(level, texts):
    """Gives each text its key, read in the player's language, and each box that must grow
    with the text size its GrowsWithText."""
    def visit(obj, path):
        entry = texts.get(path)
        if entry:
            key, grows = entry
            components = obj["components"]
            if key is not None:
                at = next(i for i, c in enumerate(components) if c["type"] == "Text") + 1
                components.insert(at, {"type": "LocalizedText", "fields": key})
            if grows is not None:
                components.append({"type": "GrowsWithText", "fields": grows} if grows else {"type": "GrowsWithText"})
            obj["components"] = components
        for child in obj.get("children", []):
            visit(child, f"{path}/{child['name']}" if path else child["name"])
    for child in level["children"]:
        visit(child, child["name"])


def build(layout, content, tutorial):
    if layout.get("gameType", "GENERAL") != "GENERAL":
        return build_minigame(layout)
    zoom = [2.5, widest_view(layout, 7)]
    children = scene_base(layout, zoom[1], start_low=True)
    seen = {}
    for o in layout["objects"]:
        kind = o["kind"]
        seen[kind] = seen.get(kind, 0) + 1
        label = layout["kinds"][kind]["label"]
        name = label if seen[kind] == 1 else f"{label} {seen[kind]}"
        collider = outline(layout["colliders"][kind])
        hidden = {"id": f"kinds/{kind}.json", "guid": ""}
        # Kept apart from the objects, by the name the object gets in the scene, so that
        # moving an object never touches its other spots.
        if layout.get("spots", {}).get(name):
            hidden["spots"] = [hiding_spot(layout, spot, collider) for spot in layout["spots"][name]]
        children.append(picture(layout, name, layout["kinds"][kind]["sprite"], o["position"], o["sorting"],
                                o.get("scale", 1), o.get("rotation", 0), [
                                    {"type": "PolygonCollider2D", "fields": {"paths": [collider]}},
                                    {"type": "HiddenObject", "fields": hidden},
                                ]))
        kind_asset(content, kind, layout["kinds"][kind])
    children.append(canvas(tutorial))

    components = [
        {"type": "GameLevelInstaller", "fields": {"mainCamVirtual": ref("Level/VirtualCamera", "VirtualCamera")}},
        {"type": "GameLevel", "fields": {"confinerCollider": ref("Level/Confiner", "PolygonCollider2D")}},
        {"type": "SavingService"},
        {"type": "SaveHandler"},
        {"type": "LevelTimeCounter", "fields": {"guid": ""}},
        # The last find lands in the list and the completion has its moment before the curtain.
        {"type": "HiddenObjectsSearchService", "fields": {"levelCompletedDelay": 3}},
        {"type": "CameraService", "fields": {"ZoomClamp": zoom, "ZoomSpeed": 0.6, "MoveSpeed": 20}},
        {"type": "UiService", "fields": {
            "elementPrototype": ref("Level/Canvas/List/Viewport/Content/Entry", "SearchTargetUiElement"),
            "m_searchService": ref("Level", "HiddenObjectsSearchService"),
            "m_imagePrefab": "prefabs/FlyingPicture.json",
            "m_canvas": ref("Level/Canvas", "RectTransform"),
            "scrollRect": ref("Level/Canvas/List", "ScrollRect"),
            "counter": ref("Level/Canvas/Counter", "GeneralCounter"),
            "duration": 0.6}},
    ]
    components += feel_components(layout)
    if tutorial:
        components.append({"type": "Tutorial", "fields": {"tutorialObject": ref("Level/Canvas/TutorialOverlay")}})
    level = {"name": "Level", "components": components, "children": children}
    add_hints(level)
    add_adverts(level, finds_before=len(layout["objects"]))
    add_banner_safe_area(level)
    add_ui_debug_utils(level)
    add_object_shading(level, layout)
    add_texts(level, SEARCH_TEXTS)
    return {"objects": [level]}


def add_object_shading(level, layout):
    """Objects shaded like their surroundings: a layout object's "tint" (red, green, blue)
    multiplies its picture's colours in the scene; the search list keeps the kind's own."""
    hidden = [c for c in level["children"] if any(x["type"] == "HiddenObject" for x in c.get("components", []))]
    for child, placed in zip(hidden, layout["objects"]):
        if "tint" in placed:
            renderer = next(x for x in child["components"] if x["type"] == "SpriteRenderer")
            renderer["fields"]["color"] = list(placed["tint"]) + [1]


def level_root(game_type, zoom):
    """The level root's components that every minigame level holds."""
    return [
        {"type": "GameLevelInstaller", "fields": {"mainCamVirtual": ref("Level/VirtualCamera", "VirtualCamera"),
                                                  "gameType": game_type}},
        {"type": "GameLevel", "fields": {"confinerCollider": ref("Level/Confiner", "PolygonCollider2D")}},
        {"type": "LevelTimeCounter", "fields": {"guid": ""}},
        {"type": "CameraService", "fields": {"ZoomClamp": zoom, "ZoomSpeed": 0.6, "MoveSpeed": 20}},
    ]


def text(name, position, size, value, font, color, anchor=(0.5, 0.5), alignment="MiddleCenter"):
    return {"name": name,
            "rectTransform": rect(anchorMin=list(anchor), anchorMax=list(anchor), anchoredPosition=list(position),
                                  sizeDelta=list(size)),
            "components": [{"type": "Text", "fields": {"text": value, "fontSize": font, "alignment": alignment,
                                                        "color": color, "raycastTarget": False}}]}


def image(name, position, size, color, sprite=None, anchor=(0.5, 0.5), scale=None, extra=None, children=None):
    fields = {"color": color, "raycastTarget": False}
    if sprite:
        fields["sprite"] = sprite
        fields["preserveAspect"] = True
    r = rect(anchorMin=list(anchor), anchorMax=list(anchor), anchoredPosition=list(position), sizeDelta=list(size))
    entry = {"name": name, "rectTransform": r, "components": [{"type": "Image", "fields": fields}] + (extra or [])}
    if scale is not None:
        entry["rectTransform"]["scale"] = scale
    if children:
        entry["children"] = children
    return entry


INK = [0.2, 0.13, 0.08, 1]
CREAM = [0.98, 0.94, 0.84, 1]
GOLD = [1, 0.92, 0.7, 1]


def minigame_hud(counter_text, target_item):
    """The top bar: the clock, the count, and the progress bar whose stars mark 1/6, 1/2 and 5/6.
    It spans the screen's width but for the menu button's corner, the clock and picture held
    to its left end and the count to its right, so it fits any screen from 4:3 to 19.5:9."""
    base = "Level/Canvas/Hud"
    bar_width = 320
    stars = []
    for i, fraction in enumerate([1 / 6, 1 / 2, 5 / 6]):
        x = -bar_width / 2 + bar_width * fraction
        stars.append(image(f"Slot{i + 1}", [x, 0], [44, 44], [1, 1, 1, 1], "sprites/ui/star_slot.svg", children=[
            image("Star", [0, 0], [44, 44], [1, 1, 1, 1], "sprites/ui/star.svg", scale=[0, 0, 1])]))
    clock_x = 170 if target_item else 90
    children = [
        image("Clock", [clock_x, 0], [150, 64], [0.3, 0.2, 0.12, 1], anchor=(0, 0.5), children=[
            text("Label", [0, 0], [150, 60], "01:00", 40, GOLD)]),
        image("BarBack", [0, 0], [bar_width, 30], [0.35, 0.25, 0.15, 1], children=[
            {"name": "Bar", "rectTransform": rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-6, -6]),
             "components": [{"type": "Image", "fields": {"color": [0.98, 0.76, 0.24, 1], "type": "Filled",
                                                         "fillAmount": 0, "raycastTarget": False}}]},
        ] + stars),
        image("Count", [-85, 0], [150, 64], [0.3, 0.2, 0.12, 1], anchor=(1, 0.5), children=[
            text("Label", [0, 0], [150, 60], counter_text, 38, GOLD)]),
    ]
    if target_item:
        children.append(image("Target", [46, 0], [76, 76], CREAM, anchor=(0, 0.5), children=[
            image("Item", [0, 0], [66, 66], [1, 1, 1, 1])]))
    hud = {"name": "Hud",
           "rectTransform": rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[-45, -8],
                                 sizeDelta=[-130, 84]),
           "components": [{"type": "Image", "fields": {"color": [0.16, 0.1, 0.06, 0.95], "raycastTarget": False}}],
           "children": children}
    refs = {"bar": ref(base + "/BarBack/Bar", "Image"), "clock": ref(base + "/Clock/Label", "Text"),
            "count": ref(base + "/Count/Label", "Text"),
            "stars": [ref(f"{base}/BarBack/Slot{i + 1}/Star", "Image") for i in range(3)]}
    if target_item:
        refs["target"] = ref(base + "/Target/Item", "Image")
    return hud, refs


def button(name, position, size, label, path):
    return {"name": name, "rectTransform": rect(anchoredPosition=list(position), sizeDelta=list(size)),
            "components": [{"type": "Image", "fields": {"color": [0.86, 0.45, 0.12, 1]}},
                           {"type": "Button", "fields": {"targetGraphic": ref(path, "Image")}}],
            "children": [text("Label", [0, 0], list(size), label, 32, [1, 1, 1, 1])]}


def minigame_tutorial(title, lines):
    """The panel shown before the game; its button closes it and starts the clock."""
    base = "Level/Canvas/Tutorial"
    card = [text("Title", [0, 110], [780, 60], title, 42, [0.35, 0.16, 0.06, 1])]
    for i, line in enumerate(lines):
        card.append(text(f"Line{i + 1}", [0, 45 - 40 * i], [780, 36], line, 24, INK))
    start = button("Start", [0, -115], [220, 64], "Start", base + "/Card/Start")
    start["components"].append({"type": "HideOnClick", "fields": {"target": ref(base)}})
    card.append(start)
    panel = {"name": "Tutorial", "rectTransform": rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
             "components": [{"type": "Image", "fields": {"color": [0.05, 0.03, 0.02, 0.6]}},
                            {"type": "CanvasGroup", "fields": {"alpha": 0}}],
             "children": [image("Card", [0, 0], [820, 340], CREAM, children=card)]}
    return panel, {"group": ref(base, "CanvasGroup"), "button": ref(base + "/Card/Start", "Button")}


def minigame_result():
    """The result screen: words that follow the stars earned (the game writes them), the stars,
    the hint uses won and the continue button, shown last."""
    base = "Level/Canvas/Result"
    card = [text("Title", [0, 150], [640, 60], "Well done!", 46, [0.35, 0.16, 0.06, 1])]
    for i in range(3):
        card.append(image(f"Slot{i + 1}", [-130 + 130 * i, 60], [110, 110], [1, 1, 1, 1], "sprites/ui/star_slot.svg",
                          children=[image("Star", [0, 0], [110, 110], [1, 1, 1, 1], "sprites/ui/star.svg", scale=[0, 0, 1])]))
    card.append(text("Won", [0, -30], [640, 36], "Hint uses won", 26, INK))
    for i, hint in enumerate(["Map", "Eye", "Hand"]):
        x = -180 + 180 * i
        card.append(text(hint, [x - 25, -80], [110, 40], hint, 28, INK))
        card.append(text(hint + "Bonus", [x + 45, -80], [50, 40], "0", 30, [0.7, 0.36, 0.08, 1]))
    card.append(button("Continue", [0, -160], [260, 66], "Continue", base + "/Card/Continue"))
    panel = {"name": "Result", "active": False,
             "rectTransform": rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
             "components": [{"type": "Image", "fields": {"color": [0.05, 0.03, 0.02, 0.6]}},
                            {"type": "CanvasGroup", "fields": {"alpha": 0, "interactable": False, "blocksRaycasts": False}}],
             "children": [image("Card", [0, 0], [700, 420], CREAM, children=card)]}
    refs = {"group": ref(base, "CanvasGroup"), "button": ref(base + "/Card/Continue", "Button"),
            "title": ref(base + "/Card/Title", "Text"),
            "stars": [ref(f"{base}/Card/Slot{i + 1}/Star", "Image") for i in range(3)],
            "map": ref(base + "/Card/MapBonus", "Text"), "eye": ref(base + "/Card/EyeBonus", "Text"),
            "hand": ref(base + "/Card/HandBonus", "Text")}
    return panel, refs


def minigame_canvas(hud, tutorial, result):
    return {"name": "Canvas", "rectTransform": {}, "components": [scaled_canvas(), {"type": "HandedLayout"}],
            "children": [hud, tutorial, result]}


def balloon_crowd(layout):
    """The character pivots: each sways on a random idle clip and holds the character that releases balloons."""
    pivots = []
    for i, position in enumerate(layout["pivots"]):
        x, y = world(layout, *position)
        pivots.append({"name": f"Pivot{i + 1}", "transform": {"position": [x, y, 0]},
                       "components": [{"type": "ClipPlayer"},
                                      {"type": "AnimationRandomer", "fields": {
                                          "target": ref(f"Level/Crowd/Pivot{i + 1}", "ClipPlayer"), "clips": layout["clips"]}}],
                       "children": [{"name": "Holder"}]})
    return {"name": "Crowd",
            "components": [{"type": "CharactersSceneSetter", "fields": {"charactersPrefabs": layout["characters"]}}],
            "children": pivots}


def balloon_services(layout, hud, tutorial, result):
    return [
        {"type": "BalloonGameService", "fields": {"maxCollectedBalloons": layout.get("aim", 100),
                                                  "bonusLevelDuration": layout.get("duration", 60)}},
        {"type": "BalloonsPool", "fields": {"objectsToPool": layout["balloons"], "amountToPool": layout["balloonCount"]}},
        {"type": "BalloonUiService", "fields": {
            "tutorialGroup": tutorial["group"], "tutorialFinishButton": tutorial["button"],
            "progressBar": hud["bar"], "timerUI": hud["clock"], "balloonsCountUi": hud["count"], "stars": hud["stars"],
            "congratsScreen": result["group"], "continueButton": result["button"], "congratsScreenStar": result["stars"],
            "mapBonus": result["map"], "eyeBonus": result["eye"], "handBonus": result["hand"],
            "resultTitle": result["title"],
            "numberPrefab": "prefabs/FloatingNumber.json"}},
    ]


def one_item_places(layout):
    """The places where copies of the item may be hidden; those in the top band are never used."""
    places = []
    for i, position in enumerate(layout["places"]):
        x, y = world(layout, *position)
        places.append({"name": f"Place{i + 1}", "transform": {"position": [x, y, 0]}})
    return {"name": "Places", "children": places}


def one_item_services(layout, hud, tutorial, result):
    return [
        # The general search service is bound for this game type; the one-item game takes its taps.
        {"type": "HiddenObjectsSearchService"},
        {"type": "OneItemGameService", "fields": {"objectPrefabs": layout["items"], "countOfObjects": layout["count"],
                                                  "pivotContainer": ref("Level/Places"),
                                                  "bonusLevelDuration": layout.get("duration", 60)}},
        {"type": "OneItemUiService", "fields": {
            "targetItem": hud["target"], "tutorialGroup": tutorial["group"], "tutorialFinishButton": tutorial["button"],
            "progressBar": hud["bar"], "timeUi": hud["clock"], "objectsCounter": hud["count"], "stars": hud["stars"],
            "congratsScreen": result["group"], "continueButton": result["button"], "congratsScreenStars": result["stars"],
            "mapBonus": result["map"], "eyeBonus": result["eye"], "handBonus": result["hand"],
            "resultTitle": result["title"],
            "numberPrefab": "prefabs/FloatingNumber.json"}},
    ]


def build_minigame(layout):
    game_type = layout["gameType"]
    zoom = [layout["zoom"][0], widest_view(layout, layout["zoom"][1])]
    children = scene_base(layout, zoom[1])
    components = level_root(game_type, zoom)
    result, result_refs = minigame_result()
    if game_type == "BALLOON":
        hud, hud_refs = minigame_hud("0", target_item=False)
        tutorial, tutorial_refs = minigame_tutorial("Balloon festival!", [
            "Pop as many balloons as you can before the clock runs out.",
            "Each star on the bar gives every hint one more use."])
        children.append(balloon_crowd(layout))
        components += balloon_services(layout, hud_refs, tutorial_refs, result_refs)
    elif game_type == "ONEITEM":
        hud, hud_refs = minigame_hud("0/0", target_item=True)
        tutorial, tutorial_refs = minigame_tutorial("Sharp eyes!", [
            "Find as many of the item shown at the top left",
            "as you can before the clock runs out.",
            "Each star on the bar gives every hint one more use."])
        children.append(one_item_places(layout))
        components += one_item_services(layout, hud_refs, tutorial_refs, result_refs)
    else:
        sys.exit(f"unknown game type {game_type}")
    components += feel_components(layout)
    children.append(minigame_canvas(hud, tutorial, result))
    level = {"name": "Level", "components": components, "children": children}
    # No find brings an advert into a game against the clock: more finds are allowed than
    # a one-item game hides. The time still paces one while the tutorial or result waits.
    add_adverts(level, finds_before=layout.get("count", 0))
    add_banner_safe_area(level)
    add_ui_debug_utils(level)
    add_texts(level, MINIGAME_TEXTS | tutorial_texts(game_type))
    return {"objects": [level]}


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    layout_path, scene_path = argv[1], argv[2]
    tutorial = "--tutorial" in argv[3:]
    if os.path.exists(scene_path) and "--replace" not in argv[3:]:
        sys.exit(f"layout_to_scene: {scene_path} exists and may hold edits made since it was built; "
                 "change it in the editor (hog --edit), or pass --replace to build it from the layout again "
                 "and lose those edits")
    content = os.path.dirname(os.path.dirname(os.path.abspath(scene_path)))
    with open(layout_path) as f:
        layout = json.load(f)
    scene = build(layout, content, tutorial)
    if os.path.exists(scene_path):
        with open(scene_path) as f:
            old = {}
            for obj in json.load(f)["objects"]:
                old.update(guids_by_path(obj))
        for obj in scene["objects"]:
            keep_guids(obj, old)
    with open(scene_path, "w") as out:
        out.write(json.dumps(scene, indent=2) + "\n")


if __name__ == "__main__":
    main(sys.argv)
