/*
 * Builds the JSON scene files of two minigames, popping balloons and finding one kind of item, and
 * writes them with their assets into a test's content directory. A test sets the plain data
 * members and then calls one of the two public writers. Each writer puts down the shared assets
 * and its own prefab, gathers the level root's components and children, and passes both to the
 * private writer at the end. Components refer to scene objects by path strings such as
 * "Level/Canvas/Result/Map", so renaming a widget or moving it under another parent means changing
 * the matching paths too.
 */
#pragma once

#include "testing/ShippedTexts.h"
#include "testing/TempDirectory.h"
#include "testing/game/LevelStage.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace hog::test {

// Minigame level files for tests, on the level stage. The screen's widgets sit where the tests tap them: the tutorial's
// Start button and the result's Continue button at the screen's centre. The result's hint labels start as
// "-", so that a test sees whether the screen wrote them.
struct MinigameLevelFile : LevelStage {
    using json = nlohmann::ordered_json;

    // Both kinds of minigame level carry this same guid on their time counter, and it differs from
    // the one a search level uses.
    static constexpr const char* TimeCounterGuid = "bbbbbbbb-0000-4000-8000-000000000001";

    // --- balloon level
    struct Pivot {
        // Becomes part of the path "Level/Crowd/<Name>", through which the pivot's
        // AnimationRandomer refers to the ClipPlayer beside it. Two pivots of one name would
        // therefore produce the same reference.
        std::string Name;
        float X = 0, Y = 0;
        // When false the pivot still gets its "Holder" child, but the holder has no "Character"
        // under it.
        bool WithCharacter = true;
    };
    // Left empty, the level still has a "Crowd" object, with no children.
    std::vector<Pivot> Pivots;
    int MaxCollectedBalloons = 100;
    // Used by the one-item level as well: both writers store it as bonusLevelDuration.
    float Duration = 60;
    // The amount given to the pool, next to a list that names a single balloon prefab.
    int Balloons = 10;

    // --- one-item level
    struct Place {
        float X = 0, Y = 0;
    };
    // The entry at index i becomes the object "Place<i>" under "Level/Places", so the order here
    // decides the names.
    std::vector<Place> Places;
    // Written as it stands and not compared with the number of Places. A test that fills in ten
    // places and leaves this at 20 gets a file with exactly those two figures.
    int CountOfObjects = 20;
    float TopOffset = 5;

    // Governs the canvas and the UI service together, because the service's fields are paths into
    // that canvas. When false the level has neither, and there are no tutorial or result buttons
    // to tap.
    bool WithScreen = true;

    // With no component name the "component" key is left out and the reference names the object
    // itself, as HideOnClick's target and the pivot container need. Otherwise it names one
    // component on that object.
    static json Ref(const std::string& object, const std::string& component = {}) {
        json r = {{"object", object}};
        if (!component.empty()) r["component"] = component;
        return r;
    }
    // Sets no anchors or pivot. Panels that stretch over their parent spell out their own rect
    // instead of using this.
    static json Rect(std::vector<float> position, std::vector<float> size) {
        return {{"anchoredPosition", position}, {"sizeDelta", size}};
    }
    // The "children" key is left out when there are none, so a leaf widget has no empty array in
    // the file.
    static json Widget(const std::string& name, json rect, json components, json children = json::array()) {
        json o = {{"name", name}, {"rectTransform", rect}, {"components", components}};
        if (!children.empty()) o["children"] = children;
        return o;
    }
    static json Label(const std::string& name, const std::string& text, std::vector<float> position = {0, 0}) {
        // Labels are not raycast targets, so that text lying over a panel or button does not take
        // the tap meant for it.
        return Widget(name, Rect(position, {100, 30}),
                      {{{"type", "Text"}, {"fields", {{"text", text}, {"raycastTarget", false}}}}});
    }
    // Hidden until the screen shows it, as the designer leaves the result's stars.
    static json StarImage(const std::string& name, float x, float y) {
        json rect = Rect({x, y}, {20, 20});
        // Zero in x and y leaves the 20 by 20 image no area, while its object stays active and can
        // be referred to.
        rect["scale"] = {0, 0, 1};
        return Widget(name, rect, {{{"type", "Image"}, {"fields", {{"raycastTarget", false}}}}});
    }
    // The path must be the button's own full path from the level root, since targetGraphic points
    // back at the Image on the same object. Position (0, 0) with size 200 by 60 puts it around the
    // centre of its parent.
    static json ButtonWidget(const std::string& name, const std::string& path, json extra = json::array()) {
        json components = {{{"type", "Image"}},
                           {{"type", "Button"}, {"fields", {{"targetGraphic", Ref(path, "Image")}}}}};
        // Iterating a JSON object visits its values, so extra has to be an array of components
        // even when there is just one to add.
        for (auto& e : extra) components.push_back(e);
        return Widget(name, Rect({0, 0}, {200, 60}), components);
    }

    // The canvas both screens use, and the fields that point into it.
    static json Canvas(bool targetItem) {
        // These widgets become direct children of the canvas, which is why their paths read
        // "Level/Canvas/Clock" with no level between. Measured from the centre of a 720 pixel high
        // screen, y = 320 lies 40 pixels below the top edge, well away from the centre where the
        // buttons are tapped.
        json hud =
            json::array({Label("Clock", "", {-300, 320}), Label("Count", "", {300, 320}),
                         Widget("Bar", Rect({0, 320}, {300, 20}),
                                {{{"type", "Image"}, {"fields", {{"type", "Filled"}, {"raycastTarget", false}}}}}),
                         StarImage("Star1", -100, 300), StarImage("Star2", 0, 300), StarImage("Star3", 100, 300)});
        // The one-item UI service has a targetItem field that needs this image. The balloon
        // service has no such field, so its canvas goes without.
        if (targetItem)
            hud.push_back(Widget("Target", Rect({-500, 320}, {60, 60}),
                                 {{{"type", "Image"}, {"fields", {{"raycastTarget", false}}}}}));
        // Anchors from (0, 0) to (1, 1) with a zero sizeDelta stretch the panel over the whole
        // canvas. It starts active, and its Start button carries a HideOnClick aimed at the panel,
        // so the button's own path and the target path both depend on the name "Tutorial".
        json tutorial = Widget("Tutorial", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                               {{{"type", "Image"}}, {{"type", "CanvasGroup"}}},
                               // A list of one built by json::array: clang makes {object} a copy of the object.
                               json::array({ButtonWidget("Start", "Level/Canvas/Tutorial/Start",
                                                         {{{"type", "HideOnClick"},
                                                           {"fields", {{"target", Ref("Level/Canvas/Tutorial")}}}}})}));
        // Starts with alpha 0 and without blocking raycasts, so that it neither shows nor takes
        // taps before the result is due. Its stars repeat the names of those in the HUD, and the
        // "Result" part of the path is what tells them apart.
        json result = Widget(
            "Result", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
            {{{"type", "Image"}}, {{"type", "CanvasGroup"}, {"fields", {{"alpha", 0}, {"blocksRaycasts", false}}}}},
            {StarImage("Star1", -100, 100), StarImage("Star2", 0, 100), StarImage("Star3", 100, 100),
             Label("Map", "-", {-100, -100}), Label("Eye", "-", {0, -100}), Label("Hand", "-", {100, -100}),
             Label("Title", "-", {0, 200}), ButtonWidget("Continue", "Level/Canvas/Result/Continue")});
        // The object is also switched off, so showing the result takes activating it as well as
        // raising the group's alpha.
        result["active"] = false;
        json children = hud;
        // The full-screen panels come after the HUD widgets among the canvas's children, and the
        // result after the tutorial. Keep that order if a widget is added.
        children.push_back(tutorial);
        children.push_back(result);
        return {{"name", "Canvas"},
                {"rectTransform", json::object()},
                {"components", {{{"type", "Canvas"}}}},
                {"children", children}};
    }
    // Holds the fields that have the same name in both UI services. Fields named differently, such
    // as the clock's timerUI and timeUi, are added by each writer. The numberPrefab path has to
    // match the prefab that WriteShared writes.
    static json ScreenFields() {
        return {{"tutorialGroup", Ref("Level/Canvas/Tutorial", "CanvasGroup")},
                {"tutorialFinishButton", Ref("Level/Canvas/Tutorial/Start", "Button")},
                {"progressBar", Ref("Level/Canvas/Bar", "Image")},
                {"stars",
                 {Ref("Level/Canvas/Star1", "Image"), Ref("Level/Canvas/Star2", "Image"),
                  Ref("Level/Canvas/Star3", "Image")}},
                {"congratsScreen", Ref("Level/Canvas/Result", "CanvasGroup")},
                {"continueButton", Ref("Level/Canvas/Result/Continue", "Button")},
                {"mapBonus", Ref("Level/Canvas/Result/Map", "Text")},
                {"eyeBonus", Ref("Level/Canvas/Result/Eye", "Text")},
                {"handBonus", Ref("Level/Canvas/Result/Hand", "Text")},
                {"resultTitle", Ref("Level/Canvas/Result/Title", "Text")},
                {"numberPrefab", "prefabs/Number.json"}};
    }
    // Kept apart from ScreenFields because one service calls this field congratsScreenStar and the
    // other congratsScreenStars.
    static json ResultStars() {
        return {Ref("Level/Canvas/Result/Star1", "Image"), Ref("Level/Canvas/Result/Star2", "Image"),
                Ref("Level/Canvas/Result/Star3", "Image")};
    }

    static json RootComponents(const std::string& gameType) {
        json components = StageComponents(gameType);
        components.push_back({{"type", "LevelTimeCounter"}, {"fields", {{"guid", TimeCounterGuid}}}});
        return components;
    }

    // Both writers call this first, so a one-item level also gets the idle clip, which the balloon
    // crowd alone refers to.
    static void WriteShared(const TempDirectory& content) {
        WriteShippedTexts(content);
        content.Write(
            "sprites/square.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100"><rect width="100" height="100" fill="#c33"/></svg>)");
        content.Write(
            "animations/idle.json",
            R"({"name": "Idle", "length": 2, "loop": true, "curves": {"rotation": {"keys": [{"time": 0, "value": 0}, {"time": 2, "value": 10}]}}})");
        // At z = -2 the number stands between the camera at z = -10 and the level's objects at z =
        // 0.
        content.Write("prefabs/Number.json",
                      json{{"objects",
                            {{{"name", "Number"},
                              {"transform", {{"position", {0, 0, -2}}}},
                              {"components", {{{"type", "WorldText"}, {"fields", {{"text", "+1"}}}}}}}}}}
                          .dump(2));
    }

    void WriteBalloons(const TempDirectory& content, const std::string& path) const {
        WriteShared(content);
        // Rises one unit a second from the start, so a test knows where it is.
        content.Write(
            "prefabs/TestBalloon.json",
            json{
                {"objects",
                 {{{"name", "Balloon"},
                   {"components",
                    {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "sprites/square.svg"}, {"sortingOrder", 50}}}},
                     {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.5}}}},
                     {{"type", "Balloon"},
                      {"fields",
                       {{"maxSpeedLifetime", 1},
                        {"speedCurve", {{"keys", {{{"time", 0}, {"value", 1}}, {{"time", 1}, {"value", 1}}}}}}}}}}}}}}}
                .dump(2));
        json children = StageChildren();
        json crowd = json::array();
        // Each pivot is an object with a ClipPlayer and an AnimationRandomer that has the idle
        // clip as its one choice, so chance cannot change which clip is named.
        for (const Pivot& pivot : Pivots) {
            json holder = {{"name", "Holder"}};
            if (pivot.WithCharacter)
                holder["children"] = {{{"name", "Character"}, {"components", {{{"type", "CharacterCreator"}}}}}};
            crowd.push_back({{"name", pivot.Name},
                             {"transform", {{"position", {pivot.X, pivot.Y, 0}}}},
                             {"components",
                              {{{"type", "ClipPlayer"}},
                               {{"type", "AnimationRandomer"},
                                {"fields",
                                 {{"target", Ref("Level/Crowd/" + pivot.Name, "ClipPlayer")},
                                  {"clips", {"animations/idle.json"}}}}}}},
                             {"children", {holder}}});
        }
        children.push_back({{"name", "Crowd"}, {"children", crowd}});
        json components = RootComponents("BALLOON");
        components.push_back(
            {{"type", "BalloonGameService"},
             {"fields", {{"maxCollectedBalloons", MaxCollectedBalloons}, {"bonusLevelDuration", Duration}}}});
        components.push_back(
            {{"type", "BalloonsPool"},
             {"fields", {{"objectsToPool", {"prefabs/TestBalloon.json"}}, {"amountToPool", Balloons}}}});
        // The clock and count widgets are the same in both minigames, and each writer ties them to
        // its own service's field names.
        if (WithScreen) {
            json fields = ScreenFields();
            fields["timerUI"] = Ref("Level/Canvas/Clock", "Text");
            fields["balloonsCountUi"] = Ref("Level/Canvas/Count", "Text");
            fields["congratsScreenStar"] = ResultStars();
            components.push_back({{"type", "BalloonUiService"}, {"fields", fields}});
            children.push_back(Canvas(false));
        }
        Write(content, path, components, children);
    }

    void WriteOneItem(const TempDirectory& content, const std::string& path) const {
        WriteShared(content);
        content.Write(
            "kinds/item.json",
            R"({"type": "HiddenObjectId", "fields": {"Label": "Item", "ObjectSprite": "sprites/square.svg"}})");
        content.Write("prefabs/TestItem.json",
                      json{{"objects",
                            {{{"name", "Item"},
                              {"components",
                               {{{"type", "SpriteRenderer"},
                                 {"fields", {{"sprite", "sprites/square.svg"}, {"sortingOrder", 20}}}},
                                {{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}},
                                {{"type", "HiddenObject"}, {"fields", {{"id", "kinds/item.json"}}}}}}}}}}
                          .dump(2));
        json children = StageChildren();
        json places = json::array();
        for (size_t i = 0; i < Places.size(); ++i)
            places.push_back(
                {{"name", "Place" + std::to_string(i)}, {"transform", {{"position", {Places[i].X, Places[i].Y, 0}}}}});
        children.push_back({{"name", "Places"}, {"children", places}});
        json components = RootComponents("ONEITEM");
        // The items are HiddenObject components as in a search level, so the root carries the
        // search service too, placed ahead of the game service.
        components.push_back({{"type", "HiddenObjectsSearchService"}});
        components.push_back({{"type", "OneItemGameService"},
                              {"fields",
                               {{"objectPrefabs", {"prefabs/TestItem.json"}},
                                {"countOfObjects", CountOfObjects},
                                {"pivotContainer", Ref("Level/Places")},
                                {"topOffset", TopOffset},
                                {"bonusLevelDuration", Duration}}}});
        if (WithScreen) {
            json fields = ScreenFields();
            fields["targetItem"] = Ref("Level/Canvas/Target", "Image");
            fields["timeUi"] = Ref("Level/Canvas/Clock", "Text");
            fields["objectsCounter"] = Ref("Level/Canvas/Count", "Text");
            fields["congratsScreenStars"] = ResultStars();
            components.push_back({{"type", "OneItemUiService"}, {"fields", fields}});
            children.push_back(Canvas(true));
        }
        Write(content, path, components, children);
    }

    // A grid of places one unit square apart from (x0, y0), rows going up.
    static std::vector<Place> Grid(int count, float x0 = -9, float y0 = -5, int perRow = 10) {
        // Column is i % perRow and row is i / perRow, each two units apart, which leaves a
        // one-unit gap between items with one-unit colliders. With the defaults, i = 13 is column
        // 3, row 1, at (-3, -3). A full row spans x from -9 to 9, inside the 20-unit playing area,
        // and the sixth row reaches y = 5; a seventh would lie outside at y = 7. perRow must not
        // be 0.
        std::vector<Place> places;
        for (int i = 0; i < count; ++i)
            places.push_back({x0 + 2 * static_cast<float>(i % perRow), y0 + 2 * static_cast<float>(i / perRow)});
        return places;
    }

private:
    static void Write(const TempDirectory& content, const std::string& path, const json& components,
                      const json& children) {
        // "Level" is the first part of the paths used above, so the root's name cannot change
        // alone.
        json level = {{"name", "Level"}, {"components", components}, {"children", children}};
        content.Write(path, json{{"objects", {level}}}.dump(2) + "\n");
    }
};

} // namespace hog::test
