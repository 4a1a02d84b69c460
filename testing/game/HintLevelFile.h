/*
 * Builds a level with hints by letting SearchLevelFile write its scene, parsing that file back,
 * adding the hint objects to the JSON tree and writing it again to the same path. The components
 * refer to each other by object path, so the names given to objects and the paths in the fields
 * have to agree. The ring sprite and its prefab, which MapHint points to, are written last.
 */
#pragma once

#include "testing/game/SearchLevelFile.h"

#include <nlohmann/json.hpp>

#include <string>

namespace hog::test {

// A search level (see SearchLevelFile) with the three hints on a "Hints" object, their
// buttons along the left edge of the canvas, the hand in the middle of the screen
// (640, 360) and a ring marker prefab.
struct HintLevelFile {
    SearchLevelFile Search;
    float EyeDuration = 5;
    float HandDuration = 5;
    // When false, the hints and buttons are still there but no HintService connects them.
    bool WithService = true;

    // Gives "Level/Canvas/HandButton" for "Hand", which is distinct from the hand image at
    // "Level/Canvas/Hand".
    static std::string ButtonPath(const std::string& kind) { return "Level/Canvas/" + kind + "Button"; }

    void Write(const TempDirectory& content, const std::string& path) const {
        using nlohmann::ordered_json;
        // Has to come first, as the next step reads this file back.
        Search.Write(content, path);
        ordered_json scene = ordered_json::parse(content.Read(path));
        // A reference into the tree, so changes to it end up in the scene; the level must be the
        // first object in the file.
        ordered_json& level = scene["objects"][0];
        ordered_json& canvas = FindChild(level, "Canvas");
        // Eye lands at 600, Hand at 490 and Map at 380. HintFixture::Press taps these same
        // heights, so both must change together.
        float y = 600;
        for (const char* kind : {"Eye", "Hand", "Map"}) {
            canvas["children"].push_back(Button(kind, y));
            y -= 110;
        }
        // All additions to the canvas are made before "Hints" joins the level's children: that
        // push_back may move the array's elements and leave the canvas reference dangling.
        canvas["children"].push_back({{"name", "Hand"},
                                      {"rectTransform", {{"sizeDelta", {80, 80}}}},
                                      {"components", {{{"type", "Image"}, {"fields", {{"raycastTarget", false}}}}}}});
        // A braced list whose items are all pairs starting with a string becomes a JSON object;
        // other lists become arrays. That makes this an array of objects, and an extra or lacking
        // brace changes the shape of the file.
        ordered_json components = {
            {{"type", "EyeHint"}, {"fields", {{"duration", EyeDuration}}}},
            {{"type", "HandHint"},
             {"fields",
              {{"duration", HandDuration},
               {"handRect", {{"object", "Level/Canvas/Hand"}, {"component", "RectTransform"}}}}}},
            {{"type", "MapHint"}, {"fields", {{"hintPrefab", "prefabs/Ring.json"}}}}};
        // Appended before components is copied into the "Hints" object below; a later addition
        // would not reach the scene.
        if (WithService)
            components.push_back({{"type", "HintService"},
                                  {"fields",
                                   {{"mapHint", {{"object", "Level/Hints"}, {"component", "MapHint"}}},
                                    {"handHint", {{"object", "Level/Hints"}, {"component", "HandHint"}}},
                                    {"eyeHint", {{"object", "Level/Hints"}, {"component", "EyeHint"}}},
                                    {"mapButton", {{"object", ButtonPath("Map")}, {"component", "HintButton"}}},
                                    {"handButton", {{"object", ButtonPath("Hand")}, {"component", "HintButton"}}},
                                    {"eyeButton", {{"object", ButtonPath("Eye")}, {"component", "HintButton"}}}}}});
        level["children"].push_back({{"name", "Hints"}, {"components", components}});
        content.Write(path, scene.dump(2) + "\n");
        content.Write(
            "sprites/ring.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="500" height="500" viewBox="0 0 500 500"><circle cx="250" cy="250" r="220" fill="none" stroke="#fc3" stroke-width="30"/></svg>)");
        content.Write("prefabs/Ring.json", R"({
  "objects": [
    {
      "name": "Ring",
      "transform": { "position": [0, 0, -0.5] },
      "components": [
        { "type": "SpriteRenderer", "fields": { "sprite": "sprites/ring.svg", "sortingOrder": 40 } }
      ]
    }
  ]
}
)");
    }

    // A 100-pixel button at the left edge, y pixels up, with its count label and its
    // rewarded-video badge.
    static nlohmann::ordered_json Button(const std::string& kind, float y) {
        // Must equal the place where Write puts the button, since its own fields find the button,
        // label, badge and icon through it.
        std::string path = ButtonPath(kind);
        return {
            {"name", kind + "Button"},
            {"rectTransform",
             {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"anchoredPosition", {60, y}}, {"sizeDelta", {100, 100}}}},
            {"components",
             {{{"type", "Image"}},
              {{"type", "Button"}},
              {{"type", "HintButton"},
               {"fields",
                {{"button", {{"object", path}, {"component", "Button"}}},
                 {"label", {{"object", path + "/Label"}, {"component", "Text"}}},
                 {"rvHint", {{"object", path + "/Badge"}}},
                 {"icon", {{"object", path}, {"component", "Image"}}}}}}}},
            {"children",
             {{{"name", "Label"},
               {"rectTransform", {{"anchoredPosition", {0, -40}}, {"sizeDelta", {100, 24}}}},
               {"components", {{{"type", "Text"}, {"fields", {{"raycastTarget", false}}}}}}},
              {{"name", "Badge"},
               {"active", false},
               {"rectTransform", {{"anchoredPosition", {40, 40}}, {"sizeDelta", {30, 30}}}},
               {"components", {{{"type", "Image"}, {"fields", {{"raycastTarget", false}}}}}}}}}};
    }

    // Returns a reference into the given tree, so the caller can edit the child in place. With
    // duplicate names the first one wins.
    static nlohmann::ordered_json& FindChild(nlohmann::ordered_json& object, const std::string& name) {
        for (auto& child : object["children"])
            if (child["name"] == name) return child;
        // Stops the test at once if the search level has no such child, instead of writing a scene
        // without the buttons.
        throw std::runtime_error("no child " + name);
    }
};

} // namespace hog::test
