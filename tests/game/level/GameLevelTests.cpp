/*
 * Checks how the level root groups its hidden objects by kind, when it gathers them, and what it
 * reports on completion. The tests write a level file, load it and step two frames, after which
 * the level holds its table; the search service gets the same rows. Scene changes made between
 * loading and the first step still count, later ones show only in a newly built table.
 */
#include "game/level/GameLevel.h"
#include "game/search/HiddenObjectId.h"
#include "game/shell/LevelTimeCounter.h"
#include "platform/core/Log.h"
#include "platform/settings/StoredSettings.h"
#include "testing/game/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hog {
namespace {

using test::SearchLevelFile;

// Kinds and their objects' names, in the table's order.
using Rows = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Turns the table into plain names that can be compared and printed, keeping the order of the
// kinds and of the objects within each.
Rows RowsOf(const HiddenObjectTable& table) {
    Rows rows;
    for (auto& [kind, list] : table) {
        std::vector<std::string> names;
        for (HiddenObject* object : list) names.push_back(object->GetGameObject().Name());
        rows.push_back({kind->Label, names});
    }
    return rows;
}

// Two kinds interleaved in the scene, and an inactive object of each.
SearchLevelFile Interleaved() {
    SearchLevelFile file;
    // B1 comes first, so bell leads although apple sorts before it. A0 and C0 are inactive; cup
    // has no other object and therefore gets no row at all.
    file.Objects = {{"B1", "bell", -6, 1, "00000000-0000-4000-8000-000000000001"},
                    {"A1", "apple", -3, 1, "00000000-0000-4000-8000-000000000002"},
                    {"A0", "apple", -3, -2, "00000000-0000-4000-8000-000000000003", 1, false},
                    {"B2", "bell", 0, 1, "00000000-0000-4000-8000-000000000004"},
                    {"A2", "apple", 3, 1, "00000000-0000-4000-8000-000000000005"},
                    {"C0", "cup", 6, -2, "00000000-0000-4000-8000-000000000006", 1, false}};
    file.WithList = false;
    return file;
}

class LevelRoot : public test::LevelFixture {};

TEST_F(LevelRoot, TableHoldsKindsInTheOrderOfTheirFirstObjectAndEachListInSceneOrder) {
    StartLevel(Interleaved());
    EXPECT_EQ(RowsOf(Level().HiddenObjects()), (Rows{{"bell", {"B1", "B2"}}, {"apple", {"A1", "A2"}}}))
        << "inactive objects are not part of the level";
    EXPECT_EQ(RowsOf(*Search().SearchObjects()), RowsOf(Level().HiddenObjects()))
        << "the search service gets the level's table";
}

TEST_F(LevelRoot, AnObjectSwitchedOffOrDestroyedBeforeTheLevelStartsIsLeftOut) {
    SearchLevelFile file = Interleaved();
    // The save handler keeps what it gathered at creation, a destroyed object too.
    file.WithSave = false;
    PrepareLevel(file);
    // Loads without stepping a frame, so the two changes below happen before the level gathers its
    // objects.
    LoadLevel();
    Object("B2").GetGameObject().SetActive(false);
    engine->DestroyImmediate(Object("A1").GetGameObject());
    Step(2);
    EXPECT_EQ(RowsOf(Level().HiddenObjects()), (Rows{{"bell", {"B1"}}, {"apple", {"A2"}}}));
}

TEST_F(LevelRoot, GetAllHiddenObjectsBuildsANewTableAndKeepsTheOneTheLevelStartedWith) {
    StartLevel(Interleaved());
    TapWorld(-6, 1);
    ASSERT_TRUE(Object("B1").IsFound);
    // With B1 switched off, A1 is the first active object in the scene, so apple now comes before
    // bell. The table from the start keeps its old order and B1.
    EXPECT_EQ(RowsOf(Level().GetAllHiddenObjects()), (Rows{{"apple", {"A1", "A2"}}, {"bell", {"B2"}}}))
        << "a found object is switched off";
    EXPECT_EQ(RowsOf(Level().HiddenObjects()), (Rows{{"bell", {"B1", "B2"}}, {"apple", {"A1", "A2"}}}));
}

TEST_F(LevelRoot, CompletionReportsTheTimeOfTheActiveCounterForTheCurrentLevel) {
    struct Case {
        const char* Name;
        bool CounterActive;
        std::vector<std::string> Events;
        bool Error;
    };
    for (const Case& c :
         {Case{"active counter", true, {"LEVEL_TIME_4"}, false}, Case{"counter switched off", false, {}, true}}) {
        SCOPED_TRACE(c.Name);
        PrepareLevel(Interleaved());
        // Stored before the level loads; the 4 comes back in the name of the event.
        StoredSettings::SetInt("CURRENT_LEVEL", 4);
        LoadLevel();
        Step(2);
        GameLevel& level = Level();
        // Fetched while the level root is still active, before the line below may switch it off.
        LevelTimeCounter& counter = *engine->FindObjectOfType<LevelTimeCounter>();
        counter.LevelTime = 12.5f;
        // The counter sits on the level root.
        counter.GetGameObject().SetActive(c.CounterActive);
        LogCapture log;
        // The message still reaches the level when its root is switched off: it then logs an error
        // and sends no event instead of a wrong time.
        level.MessageBus().Publish(GameMessages::LevelCompleted{0});
        EXPECT_EQ(DesignEvents(), c.Events);
        if (!c.Events.empty()) {
            EXPECT_EQ(analytics->Calls.back().Value, 12.5f);
        }
        EXPECT_EQ(log.Contains(LogLevel::Error, "no LevelTimeCounter in the level"), c.Error);
        // Each case ends its engine here, so the next one starts without this level and its
        // subscriptions.
        engine->Quit();
        engine.reset();
    }
}

} // namespace
} // namespace hog
