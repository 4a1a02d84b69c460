/*
 * Checks which hiding spot an object is shown in, first by calling ChooseSpot with plain numbers
 * and then in a game started on a small project that the fixture writes. Launch stores a level
 * number and brings the game up to that level, and Leave shuts it down but keeps the data
 * directory, so that a second Launch shows what carries over. The objects seen in the level are
 * compared with the same description that was written to the scene file. The last tests need no
 * level in play: they save, reread and refuse the scene file itself.
 */
#include "game/level/GameLevel.h"
#include "game/search/HiddenObject.h"
#include "game/search/HidingSpot.h"
#include "game/shell/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/StoredSettings.h"
#include "testing/game/GameContent.h"
#include "testing/game/LevelFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace hog {
namespace {

using test::SearchLevelFile;

// Fixed ids, so that the choice made from them is the same on each run. The first two differ in
// their last digit only, the others in most of their digits.
const std::vector<std::string> Guids = {"30000000-0000-4000-8000-000000000001", "30000000-0000-4000-8000-000000000002",
                                        "0c2c39f5-7586-4235-83da-03e6aeeef362", "08e46f0c-be68-41e9-be86-ac3cacfe6530",
                                        "5b1d1c9e-0000-4000-8000-00000000abcd", "ffffffff-ffff-4fff-bfff-ffffffffffff"};

TEST(ChooseSpot, TheFirstRoundAndAnObjectWithOneSpotShowSpotZero) {
    struct Case {
        int Level, RoundLength;
        size_t Spots;
    };
    // Level 15 in rounds of 16 is still in round 0, since 15 / 16 is 0, and so is level 1 in
    // rounds of 2. Levels 16 and 400 belong to later rounds, but with one spot there is nothing to
    // choose. A round length of 0 has to give spot 0 as well.
    for (const std::string& guid : Guids)
        for (Case c : {Case{0, 16, 3}, Case{7, 16, 3}, Case{15, 16, 4}, Case{16, 16, 1}, Case{400, 16, 1},
                       Case{5, 0, 3}, Case{1, 2, 2}}) {
            SCOPED_TRACE(fmt::format("{} level {} of rounds of {}, {} spots", guid, c.Level, c.RoundLength, c.Spots));
            EXPECT_EQ(ChooseSpot(c.Level, c.RoundLength, guid, c.Spots), 0u);
        }
}

TEST(ChooseSpot, EachLaterRoundShowsAnotherSpotThanTheRoundBeforeAndInTimeEveryOne) {
    for (const std::string& guid : Guids)
        for (size_t spots : {2u, 3u, 5u}) {
            SCOPED_TRACE(fmt::format("{} with {} spots", guid, spots));
            std::set<size_t> shown;
            // Starts with round 1, so that level - 16 never goes below 0, and ends with level 959,
            // the last of round 59.
            for (int level = 16; level < 16 * 60; ++level) {
                size_t spot = ChooseSpot(level, 16, guid, spots);
                // Fatal checks, so that a wrong choice is reported once and not again for each of
                // the 944 levels.
                ASSERT_LT(spot, spots) << "level " << level;
                ASSERT_NE(spot, ChooseSpot(level - 16, 16, guid, spots)) << "level " << level;
                shown.insert(spot);
            }
            // With two spots this follows from the check above, as the object can only alternate.
            // With three or five it could still swing between two of them for ever, which the set
            // of spots seen would show.
            EXPECT_EQ(shown.size(), spots);
        }
}

TEST(ChooseSpot, ObjectsOfOnePlaceDoNotAllMoveInStep) {
    for (int level : {16, 37, 200}) {
        std::set<size_t> spots;
        // Same level and same number of spots for all six, so the guid is the only thing that can
        // make the choices differ.
        for (const std::string& guid : Guids) spots.insert(ChooseSpot(level, 16, guid, 4));
        EXPECT_GT(spots.size(), 1u) << "level " << level;
    }
}

TEST(ChooseSpot, TheLargestLevelNumberStaysInRange) {
    // INT_MAX / 2^30 is 1, so this is round 1, and the level one round earlier, 2^30 - 1, is in
    // round 0. Adding the round length to this level would overflow an int, so the choice has to
    // get by without such a sum.
    EXPECT_LT(ChooseSpot(INT_MAX, 1 << 30, Guids[0], 3), 3u);
    EXPECT_NE(ChooseSpot(INT_MAX, 1 << 30, Guids[0], 3), ChooseSpot(INT_MAX - (1 << 30), 1 << 30, Guids[0], 3));
}

// Two places played in turn, so each comes round again at levels 2 and 3. The apple has
// four spots, the bell two (the second lying on its side under a cover), the cup only the
// one it was authored in.
class HidingSpots : public test::LevelFixture {
protected:
    // Shared by the scene file and the save written by hand below: found state is matched to an
    // object by guid, so the two must agree.
    static constexpr const char* AppleGuid = "30000000-0000-4000-8000-000000000001";
    static constexpr const char* BellGuid = "30000000-0000-4000-8000-000000000002";

    // Builds a new description on each call, so a test may change its copy and still compare with
    // an unchanged one.
    static SearchLevelFile Place() {
        SearchLevelFile file;
        // The third number is the sorting order. It differs from spot to spot and from the
        // authored 20, so the renderer's order tells which spot was applied.
        nlohmann::ordered_json appleSpots = {SearchLevelFile::Spot(-6, 3, 24), SearchLevelFile::Spot(5, 3, 25),
                                             SearchLevelFile::Spot(2, -2, 26)};
        nlohmann::ordered_json coveredBell = SearchLevelFile::Spot(-5, -1, 22);
        // Two units wide and one high around the bell's own origin, which puts the point (-5.8,
        // -1) inside it while the bell is at (-5, -1).
        coveredBell["paths"] = {{{-1, -0.5}, {1, -0.5}, {1, 0.5}, {-1, 0.5}}}; // lying on its side there
        coveredBell["cover"] = {{"sprite", "sprites/board.svg"},
                                {"position", {-5, -1.4, 0}},
                                {"rotation", 0},
                                {"scale", {1, 0.3, 1}},
                                {"sortingOrder", 33}};
        // Tests index this list: 0 is the apple, 1 the bell, 2 the cup. A new object belongs at
        // the end.
        file.Objects = {{"Apple", "apple", -3, 1, AppleGuid, 1, true, "", appleSpots},
                        {"Bell", "bell", 0, 2, BellGuid, 1, true, "", nlohmann::ordered_json::array({coveredBell})},
                        {"Cup", "cup", 3, -1, "30000000-0000-4000-8000-000000000003"}};
        return file;
    }

    void SetUp() override {
        test::GameContent::WriteCurtainAndProject(content);
        test::GameContent::WriteBootstrap(content, "[1, 2]");
        Place().Write(content, "scenes/Place.json");
        content.Write("sprites/board.svg", SearchLevelFile::Picture("#530"));
        test::GameContent::WriteEmptyLevel(content, "scenes/Other.json");
        // The list [1, 2] given to the bootstrap picks from these scenes by index, counted from 0,
        // so even levels play Place and odd ones Other.
        test::GameContent::WriteBuild(content,
                                      R"(["scenes/Bootstrap.json", "scenes/Place.json", "scenes/Other.json"])");
    }

    // A run of the game on the same data directory at that level, up to the shell going idle.
    void Launch(int level) {
        StartEngine("prefabs/ProjectContext.json");
        InstallRecorders();
        // Stored before the bootstrap scene loads, so that the level number is already there when
        // the game comes up.
        StoredSettings::SetInt("CURRENT_LEVEL", level);
        StoredSettings::Save();
        SceneLoader::Current().LoadSceneNow("scenes/Bootstrap.json");
        App& app = *engine->FindObjectOfType<App>();
        ASSERT_GT(StepUntil([&] { return !app.IsLoading(); }), 0);
        Watch();
    }
    // Everything the engine held is gone afterwards, so objects must be looked up again. The
    // recorded messages are emptied too, so that the next run's list starts with its own.
    void Leave() {
        engine->Quit();
        engine.reset();
        messages.clear();
    }

    Vector3 At(const std::string& name) { return Object(name).GetTransform().LocalPosition(); }
    // The cover stands beside its object under Level, as in "Level/Bell cover". The result is null
    // while no cover is shown, which the tests use as their check.
    GameObject* Cover(const std::string& name) {
        return Level().GetGameObject().GetScene().FindByPath("Level/" + name + " cover");
    }
    // Where the object is shown now, and what its spot says it should be.
    static Vector3 SpotPlace(const SearchLevelFile::Placed& placed, size_t spot) {
        // Spot 0 is the authored place and is not in the list, so spot n is entry n - 1: the
        // apple's spot 2 is Spots[1], at (5, 3).
        if (spot == 0) return {placed.X, placed.Y, 0};
        const auto& position = placed.Spots[spot - 1]["position"];
        return {position[0].get<float>(), position[1].get<float>(), 0};
    }
};

TEST_F(HidingSpots, TheFirstRoundShowsEveryObjectWhereItWasAuthored) {
    Launch(0);
    for (const auto& placed : Place().Objects) {
        SCOPED_TRACE(placed.Name);
        EXPECT_EQ(Object(placed.Name).CurrentSpot(), 0u);
        EXPECT_EQ(At(placed.Name), Vector3(placed.X, placed.Y, 0));
        EXPECT_EQ(Object(placed.Name).GetGameObject().GetComponent<SpriteRenderer>()->SortingOrder(), 20);
    }
    EXPECT_EQ(Cover("Bell"), nullptr) << "a spot's cover shows only while the object is in it";
    // Shows that the tap outline is at the authored place too, not just the picture.
    TapWorld(-3, 1);
    EXPECT_EQ(messages, (std::vector<std::string>{"found:Apple"}));
}

TEST_F(HidingSpots, ALaterRoundHidesEachObjectElsewhereAndAResumeShowsTheSameSpotsAndFinds) {
    Launch(2);
    const std::vector<SearchLevelFile::Placed> placed = Place().Objects;
    std::vector<size_t> shown;
    for (const auto& object : placed) {
        SCOPED_TRACE(object.Name);
        HiddenObject& hidden = Object(object.Name);
        shown.push_back(hidden.CurrentSpot());
        // Two places make a round of 2 levels, so level 2 is in round 1. SpotCount includes the
        // authored place: it is 2 for the bell, whose list has one entry.
        EXPECT_EQ(hidden.CurrentSpot(), ChooseSpot(2, 2, object.Guid, hidden.SpotCount()));
        EXPECT_EQ(At(object.Name), SpotPlace(object, hidden.CurrentSpot()));
    }
    EXPECT_NE(shown[0], 0u);
    EXPECT_EQ(shown[1], 1u) << "the bell's only other spot";
    EXPECT_EQ(shown[2], 0u) << "the cup has no other";
    // In round 1 the apple is in spot 1, 2 or 3, so the order expected here is 24, 25 or 26.
    const int appleOrder = placed[0].Spots[shown[0] - 1]["sortingOrder"].get<int>();
    EXPECT_EQ(Object("Apple").GetGameObject().GetComponent<SpriteRenderer>()->SortingOrder(), appleOrder);
    GameObject* cover = Cover("Bell");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->GetTransform().LocalPosition(), Vector3(-5, -1.4f, 0));
    EXPECT_EQ(cover->GetComponent<SpriteRenderer>()->SortingOrder(), 33);

    // The old place is empty; the tap outline went with the picture.
    TapWorld(-3, 1);
    TapWorld(0, 2);
    EXPECT_EQ(messages, (std::vector<std::string>{"miss", "miss"}));
    messages.clear();
    Vector3 bell = At("Bell");
    TapWorld(bell.x, bell.y);
    EXPECT_EQ(messages, (std::vector<std::string>{"found:Bell"}));
    Leave();

    // The same level on the same data: the spots must come out as before, and the bell's find must
    // have been saved.
    Launch(2);
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(placed[i].Name);
        EXPECT_EQ(Object(placed[i].Name).CurrentSpot(), shown[i]);
        EXPECT_EQ(At(placed[i].Name), SpotPlace(placed[i], shown[i]));
    }
    EXPECT_TRUE(Object("Bell").IsFound) << "found in the spot it was found in";
    EXPECT_FALSE(Object("Bell").GetGameObject().ActiveSelf());
    ASSERT_NE(Cover("Bell"), nullptr) << "the cover is part of the picture, found or not";
    EXPECT_TRUE(Cover("Bell")->ActiveSelf());
    // The apple was left unfound in the first run, so it must still answer to a tap where it is
    // shown now.
    Vector3 apple = At("Apple");
    TapWorld(apple.x, apple.y);
    EXPECT_EQ(messages, (std::vector<std::string>{"found:Apple"}));
}

TEST_F(HidingSpots, TheNextRoundOfAPlaceMovesItsObjectsOnAgain) {
    Launch(2);
    const size_t second = Object("Apple").CurrentSpot();
    Leave();
    // Levels 2 and 4 are rounds 1 and 2 of the same place, so the bell's spots run 0, 1, 0 over
    // the three rounds.
    Launch(4);
    EXPECT_NE(Object("Apple").CurrentSpot(), second);
    EXPECT_EQ(Object("Bell").CurrentSpot(), 0u) << "with two spots, the bell goes back";
    EXPECT_EQ(Cover("Bell"), nullptr);
}

// A save written before objects had spots holds only each one's found state by guid.
TEST_F(HidingSpots, ASaveFromBeforeSpotsLoadsIntoALaterRound) {
    // Doubled braces are fmt's way to write a single one; the two {} take the guids. The outer key
    // "2" is the level. The cup has no record here at all and has to load as not found.
    data.Write("save.txt", fmt::format(R"({{
  "$type": "hog.SaveData",
  "Data": {{
    "$type": "hog.SaveData.LevelMap",
    "2": {{
      "$type": "hog.SaveData.RecordMap",
      "{}": {{
        "$type": "hog.HiddenObject.HiddenObjectData",
        "IsFound": true
      }},
      "{}": {{
        "$type": "hog.HiddenObject.HiddenObjectData",
        "IsFound": false
      }}
    }}
  }}
}})",
                                       AppleGuid, BellGuid));
    Launch(2);
    EXPECT_TRUE(Object("Apple").IsFound);
    EXPECT_FALSE(Object("Bell").IsFound);
    EXPECT_FALSE(Object("Cup").IsFound);
    // Only a record with IsFound true counts as a find; the bell's record says false.
    EXPECT_EQ(Search().FoundObjectsCount, 1);
    EXPECT_EQ(Object("Bell").CurrentSpot(), 1u);
    Vector3 bell = At("Bell");
    TapWorld(bell.x, bell.y);
    EXPECT_EQ(messages, (std::vector<std::string>{"found:Bell"}));
}

TEST_F(HidingSpots, ShowingASpotMovesTheOutlineAndSwapsTheCover) {
    Launch(0);
    HiddenObject& bell = Object("Bell");
    bell.ShowSpot(1);
    auto* outline = bell.GetGameObject().GetComponent<PolygonCollider2D>();
    // This point is 0.8 from the bell's centre, inside the outline that lies on its side but too
    // far out for the upright one, as the check at (0.8, 2) below shows. It tells an exchanged
    // outline from one that was merely moved along.
    EXPECT_TRUE(outline->OverlapPoint({-5.8f, -1}));
    EXPECT_FALSE(outline->OverlapPoint({0, 2}));
    ASSERT_NE(Cover("Bell"), nullptr);
    bell.ShowSpot(0);
    EXPECT_EQ(At("Bell"), Vector3(0, 2, 0));
    EXPECT_EQ(bell.GetGameObject().GetComponent<SpriteRenderer>()->SortingOrder(), 20);
    EXPECT_TRUE(outline->OverlapPoint({0, 2}));
    EXPECT_FALSE(outline->OverlapPoint({0.8f, 2}));
    EXPECT_EQ(Cover("Bell"), nullptr);
    // Moved while in spot 0, as a designer would, it comes back to where it was moved.
    bell.GetTransform().SetLocalPosition({1, 1, 0});
    // Going to another spot must not lose the place the bell was moved to: the return gives (1,
    // 1), not the authored (0, 2).
    bell.ShowSpot(1);
    bell.ShowSpot(0);
    EXPECT_EQ(At("Bell"), Vector3(1, 1, 0));
    // The bell has spots 0 and 1, so 2 is the first number past the end.
    EXPECT_THROW(bell.ShowSpot(2), std::out_of_range);
}

// Written in canonical form and read back, a scene keeps every spot, with or without its cover.
TEST_F(HidingSpots, SpotsComeBackFromTheCanonicalFileAsTheyWere) {
    StartEngine();
    auto load = [&](const std::string& path) -> Scene& {
        ParsedSceneFile parsed = ReadSceneFile(engine->ContentDirectory(), path);
        EXPECT_EQ(parsed.Error, "");
        Scene& scene = engine->NewScene(path);
        LoadSceneFile(scene, parsed);
        return scene;
    };
    // The first save brings the handwritten file into canonical form, and a second pass must give
    // the same text. A field lost in the first save would be missing from both, which is why
    // single fields are checked further down.
    const std::string written = SaveSceneFile(load("scenes/Place.json"));
    content.Write("scenes/Again.json", written);
    EXPECT_EQ(SaveSceneFile(load("scenes/Again.json")), written);

    const nlohmann::ordered_json level = nlohmann::ordered_json::parse(written)["objects"][0];
    // Reads the third component of the named child, so it depends on the order in which components
    // are written. The result is null when the child or its spots field is absent.
    auto spotsOf = [&](const std::string& name) {
        for (const auto& child : level["children"])
            if (child["name"] == name) return child["components"][2]["fields"].value("spots", nlohmann::ordered_json());
        return nlohmann::ordered_json();
    };
    ASSERT_EQ(spotsOf("Apple").size(), 3u);
    EXPECT_EQ(spotsOf("Apple")[1]["position"], nlohmann::ordered_json({5, 3, 0}));
    EXPECT_EQ(spotsOf("Apple")[1]["sortingOrder"], 25);
    // Indexing a JSON object that is not const gives null for an absent key, so this holds whether
    // the cover is left out or written as null.
    EXPECT_TRUE(spotsOf("Apple")[1]["cover"].is_null());
    ASSERT_EQ(spotsOf("Bell").size(), 1u);
    EXPECT_EQ(spotsOf("Bell")[0]["cover"]["sprite"], "sprites/board.svg");
    EXPECT_EQ(spotsOf("Bell")[0]["cover"]["scale"], nlohmann::ordered_json({1, 0.3, 1}));
    EXPECT_TRUE(spotsOf("Cup").is_null()) << "an object without spots is written as before";
}

TEST_F(HidingSpots, AMalformedSpotIsRefusedWithItsPlaceInTheFile) {
    SearchLevelFile file = Place();
    // Two faults, each tried alone below: a position of two numbers, and a cover whose picture was
    // not written to the content directory.
    file.Objects[0].Spots[1]["position"] = {5, 3};
    file.Objects[1].Spots[0]["cover"]["sprite"] = "sprites/missing.svg";
    for (int broken = 0; broken < 2; ++broken) {
        SearchLevelFile one = Place();
        // Only one object is exchanged per pass. Loading ends at the first exception, so a file
        // with both faults would test just one of them.
        one.Objects[broken] = file.Objects[broken];
        one.Write(content, "scenes/Place.json");
        StartEngine();
        ParsedSceneFile parsed = ReadSceneFile(engine->ContentDirectory(), "scenes/Place.json");
        try {
            LoadSceneFile(engine->NewScene("scenes/Place.json"), parsed);
            // Reached only if loading did not throw. It records a failure without throwing, so the
            // handler below is not entered.
            ADD_FAILURE() << "loaded";
        } catch (const SceneFormatError& e) {
            // The message must name the path of the field, counted by list entry and not by spot
            // number: spots[1] is the apple's spot 2.
            EXPECT_NE(std::string(e.what()).find(broken == 0
                                                     ? "fields.spots[1].position: expected an array of 3 numbers"
                                                     : "fields.spots[0].cover.sprite"),
                      std::string::npos)
                << e.what();
        }
    }
}

} // namespace
} // namespace hog
