/*
 * Turns a short description of placed objects into a complete search level on disk: the scene, a
 * kind file and picture for each distinct kind, and the prefab of the flying image. A test fills
 * in the objects and switches and has Write do the rest, usually through the fixture that then
 * loads the level. Write makes one pass over the objects, building their scene entries while
 * collecting the kinds, then adds the list and root components, and writes the kinds' files last.
 * The small static builders supply outlines, spots, pictures and the canvas. UI references are
 * path strings, so the canvas names and the paths in Write have to agree.
 */
#pragma once

#include "testing/TempDirectory.h"
#include "testing/game/LevelStage.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace hog::test {

// A search level file for tests, on the level stage: hidden objects of one unit square and
// the search list along the bottom. Kinds are "kinds/<kind>.json" with a picture
// "sprites/<kind>.svg".
struct SearchLevelFile : LevelStage {
    struct Placed {
        // The fixture looks objects up by this name and returns the first match, so two objects
        // sharing a name cannot be told apart there.
        std::string Name;
        // Objects with the same kind share one id file, which is written once.
        std::string Kind;
        float X = 0, Y = 0;
        // Copied as it is into the HiddenObject's fields. Nothing here fills it in or checks that
        // it is unique.
        std::string Guid;
        // Applies to x and y while z stays 1. The collider's size is written as one unit
        // regardless, so the transform alone carries the scaling.
        float Scale = 1;
        bool Active = true;
        // The picture's name under sprites/; the kind's when empty.
        std::string Sprite;
        // Its other hiding spots, as the scene holds them; with them its collider is the
        // same unit square as a polygon, which the spots' outlines replace.
        nlohmann::ordered_json Spots = nlohmann::ordered_json::array();

        // An object of kind "key" with no Sprite shows sprites/key.svg; with Sprite "old" it shows
        // sprites/old.svg and still counts as a "key".
        std::string SpriteName() const { return Sprite.empty() ? Kind : Sprite; }
    };

    std::vector<Placed> Objects;
    // Governs the canvas and the UiService together, since the service's fields point into the
    // canvas.
    bool WithList = true;
    bool WithTimeCounter = true;
    // Without it the level saves nothing: a find's cost without the disk.
    bool WithSave = true;
    // Further components of the level root, as scene JSON.
    std::vector<nlohmann::ordered_json> RootComponents;

    static constexpr const char* TimeCounterGuid = "aaaaaaaa-0000-4000-8000-000000000001";

    void Write(const TempDirectory& content, const std::string& path) const {
        using nlohmann::ordered_json;
        // The distinct kinds in order of first use, so that three objects of one kind lead to one
        // kind file and one picture.
        std::vector<std::string> kinds;
        ordered_json children = StageChildren();
        for (const Placed& o : Objects) {
            if (std::find(kinds.begin(), kinds.end(), o.Kind) == kinds.end()) kinds.push_back(o.Kind);
            // An object's own picture is blue and a kind's is red, which tells the two apart on
            // screen.
            if (!o.Sprite.empty()) content.Write("sprites/" + o.Sprite + ".svg", Picture("#36c"));
            // The id is the path of the kind file, which is written further down, so the two path
            // patterns have to stay the same.
            ordered_json hidden = {{"id", "kinds/" + o.Kind + ".json"}, {"guid", o.Guid}};
            ordered_json collider = {{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}};
            // The "spots" key appears only when there are spots. The collider must then be a
            // polygon, because each spot brings an outline in "paths", which a box does not have.
            if (!o.Spots.empty()) {
                hidden["spots"] = o.Spots;
                collider = {{"type", "PolygonCollider2D"}, {"fields", {{"paths", {UnitSquare()}}}}};
            }
            children.push_back(
                {{"name", o.Name},
                 {"active", o.Active},
                 {"transform", {{"position", {o.X, o.Y, 0}}, {"scale", {o.Scale, o.Scale, 1}}}},
                 {"components",
                  {{{"type", "SpriteRenderer"},
                    {"fields", {{"sprite", "sprites/" + o.SpriteName() + ".svg"}, {"sortingOrder", 20}}}},
                   collider,
                   {{"type", "HiddenObject"}, {"fields", hidden}}}}});
        }
        if (WithList) children.push_back(ListCanvas());

        ordered_json components = StageComponents("GENERAL");
        // The two saving components are added or left out as a pair.
        if (WithSave) {
            components.push_back({{"type", "SavingService"}});
            components.push_back({{"type", "SaveHandler"}});
        }
        if (WithTimeCounter)
            components.push_back({{"type", "LevelTimeCounter"}, {"fields", {{"guid", TimeCounterGuid}}}});
        components.push_back({{"type", "HiddenObjectsSearchService"}});
        // The stage's camera starts at orthographic size 5, the upper end of this range, so the
        // level opens zoomed out as far as the clamp lets it.
        components.push_back({{"type", "CameraService"}, {"fields", {{"ZoomClamp", {2, 5}}}}});
        if (WithList) {
            components.push_back(
                {{"type", "UiService"},
                 {"fields",
                  {{"elementPrototype",
                    {{"object", "Level/Canvas/List/Viewport/Content/Entry"}, {"component", "SearchTargetUiElement"}}},
                   {"m_searchService", {{"object", "Level"}, {"component", "HiddenObjectsSearchService"}}},
                   {"m_imagePrefab", "prefabs/Flying.json"},
                   {"m_canvas", {{"object", "Level/Canvas"}, {"component", "RectTransform"}}},
                   {"scrollRect", {{"object", "Level/Canvas/List"}, {"component", "ScrollRect"}}},
                   {"counter", {{"object", "Level/Canvas/Counter"}, {"component", "GeneralCounter"}}},
                   {"duration", 0.5}}}});
        }
        // A test's own components go last, after the built-in ones, in the order the test gave
        // them.
        for (const ordered_json& component : RootComponents) components.push_back(component);
        ordered_json level = {{"name", "Level"}, {"components", components}, {"children", children}};
        content.Write(path, ordered_json{{"objects", {level}}}.dump(2) + "\n");

        // A kind's picture is written even if all its objects bring their own Sprite. The kind
        // file holds just a label equal to the kind's name; the objects reach the picture through
        // their SpriteRenderer.
        for (const std::string& kind : kinds) {
            content.Write("sprites/" + kind + ".svg", Picture("#c33"));
            content.Write("kinds/" + kind + ".json",
                          ordered_json{{"type", "HiddenObjectId"}, {"fields", {{"Label", kind}}}}.dump(2) + "\n");
        }
        // Written even without the list, though the UiService alone names it. The references
        // inside start at the prefab's own root, "Flying", not at "Level". The image is no raycast
        // target, so that it does not take taps while it crosses the screen.
        content.Write("prefabs/Flying.json", R"({
  "objects": [
    {
      "name": "Flying",
      "rectTransform": { "sizeDelta": [80, 80] },
      "components": [
        { "type": "Image", "fields": { "raycastTarget": false } },
        { "type": "ImageToSpriteSync", "fields": {
          "SelfRect": { "object": "Flying", "component": "RectTransform" },
          "SelfRenderer": { "object": "Flying", "component": "Image" } } }
      ]
    }
  ]
}
)");
    }

    // The outline of a one-unit square about its centre.
    static nlohmann::ordered_json UnitSquare() { return {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}; }

    // A hiding spot at (x, y) of the object's own size and outline, as the scene holds it.
    static nlohmann::ordered_json Spot(float x, float y, int sortingOrder = 20) {
        // The scale is fixed at 1 and the default sorting order equals the 20 that Write gives
        // each object's renderer, so a spot matches an object whose Scale was left at 1.
        return {{"position", {x, y, 0}},
                {"rotation", 0},
                {"scale", {1, 1, 1}},
                {"sortingOrder", sortingOrder},
                {"paths", {UnitSquare()}}};
    }

    // A square picture of 100 pixels in one colour.
    static std::string Picture(const std::string& colour) {
        // The first literal stops just inside the fill attribute's opening quote, so the colour
        // lands between the quotes unescaped. It has to be a plain SVG colour such as "#c33".
        return R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100"><rect width="100" height="100" fill=")" +
               colour + R"("/></svg>)";
    }

    // A list 600 pixels wide along the bottom of the screen, entries of 100 pixels, and
    // the general counter to its right.
    static nlohmann::ordered_json ListCanvas() {
        using nlohmann::ordered_json;
        // The prototype that UiService's elementPrototype refers to. It is built first but ends up
        // four levels below the canvas, so its icon and count are named by their full paths from
        // "Level".
        ordered_json entry = {
            {"name", "Entry"},
            {"rectTransform", {{"anchorMin", {0, 0.5}}, {"anchorMax", {0, 0.5}}, {"sizeDelta", {100, 100}}}},
            {"components",
             {{{"type", "SearchTargetUiElement"},
               {"fields",
                {{"IconRenderer",
                  {{"object", "Level/Canvas/List/Viewport/Content/Entry/Icon"}, {"component", "Image"}}},
                 {"CountLabel",
                  {{"object", "Level/Canvas/List/Viewport/Content/Entry/Count"}, {"component", "Text"}}}}}}}},
            {"children",
             {{{"name", "Icon"},
               {"rectTransform", {{"sizeDelta", {80, 80}}}},
               {"components", {{{"type", "Image"}, {"fields", {{"raycastTarget", false}}}}}}},
              {{"name", "Count"},
               {"rectTransform", {{"anchoredPosition", {0, -40}}, {"sizeDelta", {100, 24}}}},
               {"components", {{{"type", "Text"}, {"fields", {{"text", "0/0"}}}}}}}}}};
        // Anchored and pivoted at the bottom centre, the list covers x from 340 to 940 on the 1280
        // pixel screen and the lowest 120 pixels. Content is pinned to the viewport's left edge
        // and starts with no width. With entries of 100 and gaps of 10, five take 540 pixels and
        // fit, while six need 650 and run past the edge.
        ordered_json list = {
            {"name", "List"},
            {"rectTransform",
             {{"anchorMin", {0.5, 0}}, {"anchorMax", {0.5, 0}}, {"pivot", {0.5, 0}}, {"sizeDelta", {600, 120}}}},
            {"components",
             {{{"type", "Image"}, {"fields", {{"color", {0, 0, 0, 0.5}}}}},
              {{"type", "ScrollRect"},
               {"fields",
                {{"content", {{"object", "Level/Canvas/List/Viewport/Content"}, {"component", "RectTransform"}}},
                 {"viewport", {{"object", "Level/Canvas/List/Viewport"}, {"component", "RectTransform"}}},
                 {"vertical", false}}}}}},
            {"children",
             {{{"name", "Viewport"},
               {"rectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
               {"components", {{{"type", "RectMask"}}}},
               {"children",
                {{{"name", "Content"},
                  {"rectTransform",
                   {{"anchorMin", {0, 0}}, {"anchorMax", {0, 1}}, {"pivot", {0, 0.5}}, {"sizeDelta", {0, 0}}}},
                  {"components", {{{"type", "HorizontalLayoutGroup"}, {"fields", {{"spacing", 10}}}}}},
                  {"children", {entry}}}}}}}}};
        // Its centre lies 400 pixels right of the screen's middle and it is 120 wide, so it begins
        // at 340, 40 pixels beyond the list's right edge at 300. A height of 60 lines it up with
        // the middle of the list. The bar starts unfilled.
        ordered_json counter = {
            {"name", "Counter"},
            {"rectTransform",
             {{"anchorMin", {0.5, 0}},
              {"anchorMax", {0.5, 0}},
              {"anchoredPosition", {400, 60}},
              {"sizeDelta", {120, 40}}}},
            {"components",
             {{{"type", "GeneralCounter"},
               {"fields",
                {{"CounterText", {{"object", "Level/Canvas/Counter/Label"}, {"component", "Text"}}},
                 {"ProggressBar", {{"object", "Level/Canvas/Counter/Bar"}, {"component", "Image"}}}}}}}},
            {"children",
             {{{"name", "Label"}, {"rectTransform", {{"sizeDelta", {120, 24}}}}, {"components", {{{"type", "Text"}}}}},
              {{"name", "Bar"},
               {"rectTransform", {{"anchoredPosition", {0, -20}}, {"sizeDelta", {120, 8}}}},
               {"components",
                {{{"type", "Image"},
                  {"fields", {{"type", "Filled"}, {"fillAmount", 0}, {"raycastTarget", false}}}}}}}}}};
        return {{"name", "Canvas"},
                {"rectTransform", ordered_json::object()},
                {"components", {{{"type", "Canvas"}}}},
                {"children", {list, counter}}};
    }
};

} // namespace hog::test
