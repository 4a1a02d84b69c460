/*
 * Drives the search with taps at world positions, the N key and direct calls, then compares the
 * effects: the fixture's message list, the counts per kind, the log and the analytics events. The
 * message list runs from the level's start, so each full expectation opens with "force-ui", and
 * its order is part of what is checked. Most tests share a level of two apples and one bell, with
 * a bell between the apples in file order.
 */
#include "game/search/HiddenObjectId.h"
#include "game/shell/LevelTimeCounter.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "testing/game/LevelFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace hog {
namespace {

using test::SearchLevelFile;

SearchLevelFile TwoKinds() {
    SearchLevelFile file;
    file.Objects = {{"A1", "apple", -3, 1, "00000000-0000-4000-8000-00000000000a"},
                    {"B1", "bell", 0, 1, "00000000-0000-4000-8000-00000000000b"},
                    {"A2", "apple", 3, 1, "00000000-0000-4000-8000-00000000000c"}};
    return file;
}

using Counts = HiddenObjectsSearchService::Counts;

// Flattens the table into label and {found, total} pairs, keeping its iteration order. Expected
// rows therefore fix the order of the kinds too: apple, then bell.
std::vector<std::pair<std::string, std::pair<int, int>>> CountsByKind(const HiddenObjectsSearchService& search) {
    std::vector<std::pair<std::string, std::pair<int, int>>> result;
    for (auto& [kind, counts] : search.FoundObjectsData()) result.push_back({kind->Label, {counts.x, counts.y}});
    return result;
}

class SearchService : public test::LevelFixture {};

TEST_F(SearchService, CountsFindsPerKindAndCompletesAfterTheLastFind) {
    StartLevel(TwoKinds());
    using Row = std::pair<std::string, std::pair<int, int>>;
    EXPECT_EQ(CountsByKind(Search()), (std::vector<Row>{{"apple", {0, 2}}, {"bell", {0, 1}}}));
    EXPECT_EQ(Search().AllObjectsCount(), 3);

    LogCapture log;
    // The find goes out before the progress line and the analytics event.
    std::vector<std::string> seenByTheFind;
    // The handler notes the event count and the log as they stand while the find is being
    // delivered, an order the final state could not show.
    Level().MessageBus().Subscribe<GameMessages::HiddenObjectFound>([&](auto) {
        seenByTheFind.push_back(
            fmt::format("events {}, progress logged {}", DesignEvents().size(), log.Contains("Level progress")));
    });
    LevelTimeCounter& counter = *engine->FindObjectOfType<LevelTimeCounter>();
    // A start value of 40 lets the event's value be bracketed: above 40 because time runs on
    // during the tap, and no more than the counter reads afterwards.
    counter.LevelTime = 40;
    TapWorld(-3, 1);
    EXPECT_EQ(seenByTheFind, (std::vector<std::string>{"events 0, progress logged false"}));
    ASSERT_EQ(analytics->Calls.back().Kind, "design");
    EXPECT_GT(analytics->Calls.back().Value, 40.0f) << "the level's time at the find";
    EXPECT_LE(analytics->Calls.back().Value, counter.LevelTime);
    EXPECT_EQ(CountsByKind(Search()), (std::vector<Row>{{"apple", {1, 2}}, {"bell", {0, 1}}}));
    EXPECT_EQ(Search().FoundObjectsCount, 1);
    EXPECT_TRUE(log.Contains("Level progress: 1/3"));
    EXPECT_FALSE(Object("A1").GetGameObject().ActiveSelf());
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"OBJECT_FOUND_0_1"}));

    TapWorld(0, 1);
    TapWorld(3, 1);
    EXPECT_EQ(messages,
              (std::vector<std::string>{"force-ui", "found:A1", "found:B1", "found:A2", "completed:0.000000"}));
    // The level root reports the level's time once the level is complete.
    EXPECT_EQ(DesignEvents(),
              (std::vector<std::string>{"OBJECT_FOUND_0_1", "OBJECT_FOUND_0_2", "OBJECT_FOUND_0_3", "LEVEL_TIME_0"}));
}

TEST_F(SearchService, TappingAFoundObjectsPlaceAgainIsAMiss) {
    StartLevel(TwoKinds());
    TapWorld(-3, 1);
    TapWorld(-3, 1);
    // No object lies at this point, so it gives the same "miss" as the second tap on A1's place.
    TapWorld(5, -2);
    EXPECT_EQ(messages, (std::vector<std::string>{"force-ui", "found:A1", "miss", "miss"}));
    EXPECT_EQ(Search().FoundObjectsCount, 1);
}

TEST_F(SearchService, TapOnTheListIsNeitherAFindNorAMiss) {
    SearchLevelFile file = TwoKinds();
    // Under the list along the bottom of the screen.
    file.Objects.push_back({"Hidden", "apple", 0, -4.3f, "00000000-0000-4000-8000-00000000000d"});
    StartLevel(file);
    TapWorld(0, -4.3f);
    // A find would add "found:Hidden" and a miss would add "miss", so the lone opening message
    // rules out both.
    EXPECT_EQ(messages, (std::vector<std::string>{"force-ui"}));
    EXPECT_FALSE(Object("Hidden").IsFound);
}

TEST_F(SearchService, KeyNFindsEveryRemainingObjectInTableOrderAndCompletesOnce) {
    StartLevel(TwoKinds());
    // Finding the bell first leaves A1 and A2 for the key, and "found:B1" must not appear a second
    // time.
    TapWorld(0, 1);
    InputFrame keyN;
    keyN.KeysDown = {"N"};
    engine->QueueInput(keyN);
    Step();
    EXPECT_EQ(messages,
              (std::vector<std::string>{"force-ui", "found:B1", "found:A1", "found:A2", "completed:0.000000"}));
    Search().FindAll();
    // The five are "force-ui", three finds and one completion; a repeated find or completion would
    // raise the number.
    EXPECT_EQ(messages.size(), 5u) << "finding all again does nothing";
}

TEST_F(SearchService, AnObjectOutsideTheTableIsIgnoredWithoutCounting) {
    SearchLevelFile file = TwoKinds();
    file.Objects.push_back({"Late", "bell", 6, -1, "00000000-0000-4000-8000-00000000000e"});
    file.Write(content, "scenes/Level.json");
    // Switched off before the level root gathers its table, switched on afterwards.
    StartEngine();
    Sdks::Install(std::make_unique<RecordingAnalyticsSdk>());
    SceneLoader::Current().LoadSceneNow("scenes/Level.json");
    // This has to come before the first step after the load. Had Late been gathered, the total
    // below would be 4 instead of 3.
    Object("Late").GetGameObject().SetActive(false);
    Watch();
    Step(2);
    Object("Late").GetGameObject().SetActive(true);
    TapWorld(6, -1);
    EXPECT_EQ(Search().FoundObjectsCount, 0);
    EXPECT_EQ(Search().AllObjectsCount(), 3);
    // The tap on Late, active again by now, leaves neither a find nor a miss in the list.
    EXPECT_EQ(messages, (std::vector<std::string>{"force-ui"}));
}

TEST_F(SearchService, WithoutATimeCounterTheFindStillCompletesTheLevel) {
    SearchLevelFile file;
    file.WithTimeCounter = false;
    // With a single object the first find is also the last, so one tap reaches both the missing
    // counter's error and the completion.
    file.Objects = {{"Only", "apple", 0, 0, "00000000-0000-4000-8000-00000000000f"}};
    StartLevel(file);
    LogCapture log;
    TapWorld(0, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no LevelTimeCounter"));
    EXPECT_EQ(messages.back(), "completed:0.000000");
}

} // namespace
} // namespace hog
