#!/usr/bin/env python3
"""Builds a search level's scene file from its layout manifest.

    python3 tools/layout_to_scene.py content/layouts/library.json content/scenes/Library.json [--tutorial]

The layout names the background, the decorations and the hidden objects in background
pixels (origin bottom left, y up) and each kind's collider in sprite pixels about the
sprite's centre. The scene gets everything a search level holds: the level root and its
services, the cameras, the playing-area outline, the pictures, the search list with its
counter and, with --tutorial, the first-play overlay. Kind assets (content/kinds/*.json)
are written for kinds that have none. Run tools/scenetool fill afterwards: it gives every
object its GUID and writes the file in canonical form.
"""
import json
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
            {"name": "Count", "rectTransform": rect(anchoredPosition=[0, -40], sizeDelta=[100, 26]),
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
    return {"name": "Canvas", "rectTransform": {}, "components": [scaled_canvas()], "children": children}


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


def add_adverts(level):
    """Interstitial pacing on the level root: an interstitial on the tenth find or after four
    minutes in the level, whichever comes first; the ads facade adds the three minutes of
    total play before the first one, and the kit half a minute between any two."""
    level["components"].append({"type": "AdvertismentManager", "fields": {
        "timeBetweenInterstitials": 240, "foundObjectsBeforeInterstitials": 9}})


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
    """The level's sounds, its place's music and its result on the closing curtain."""
    return [
        {"type": "LevelSounds", "fields": {
            "findSound": "sounds/find.wav",
            "kindCompleteSound": "sounds/kind_complete.wav",
            "missSound": "sounds/miss.wav",
            "levelCompleteSound": "sounds/level_complete.wav",
            "balloonPopSound": "sounds/balloon_pop.wav",
            "music": f"sounds/music/{place_name(layout)}.wav"}},
        {"type": "LevelResultCaption"},
    ]


def build(layout, content, tutorial):
    w, h = layout["sizePx"]
    hw, hh = w / 2 / PIXELS_PER_UNIT, h / 2 / PIXELS_PER_UNIT
    children = [
        {"name": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "fields": {"isMain": True, "orthographicSize": 6,
                                                      "backgroundColor": [0.08, 0.06, 0.05, 1]}}]},
        {"name": "VirtualCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "VirtualCamera", "fields": {"orthographicSize": 6}}]},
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
    seen = {}
    for o in layout["objects"]:
        kind = o["kind"]
        seen[kind] = seen.get(kind, 0) + 1
        label = layout["kinds"][kind]["label"]
        name = label if seen[kind] == 1 else f"{label} {seen[kind]}"
        collider = [[round(x / PIXELS_PER_UNIT, 4), round(y / PIXELS_PER_UNIT, 4)] for x, y in layout["colliders"][kind]]
        children.append(picture(layout, name, layout["kinds"][kind]["sprite"], o["position"], o["sorting"],
                                o.get("scale", 1), o.get("rotation", 0), [
                                    {"type": "PolygonCollider2D", "fields": {"paths": [collider]}},
                                    {"type": "HiddenObject", "fields": {"id": f"kinds/{kind}.json", "guid": ""}},
                                ]))
        kind_asset(content, kind, layout["kinds"][kind])
    children.append(canvas(tutorial))

    components = [
        {"type": "GameLevelInstaller", "fields": {"mainCamVirtual": ref("Level/VirtualCamera", "VirtualCamera")}},
        {"type": "GameLevel", "fields": {"confinerCollider": ref("Level/Confiner", "PolygonCollider2D")}},
        {"type": "SavingService"},
        {"type": "SaveHandler"},
        {"type": "LevelTimeCounter", "fields": {"guid": ""}},
        {"type": "HiddenObjectsSearchService"},
        {"type": "CameraService", "fields": {"ZoomClamp": [2.5, 7], "ZoomSpeed": 0.6, "MoveSpeed": 20}},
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
    add_adverts(level)
    add_banner_safe_area(level)
    add_ui_debug_utils(level)
    return {"objects": [level]}


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    layout_path, scene_path = argv[1], argv[2]
    tutorial = "--tutorial" in argv[3:]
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
