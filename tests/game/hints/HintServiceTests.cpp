/*
 * Checks the use counts of the hand, map and eye hints on their way from the HINTS record to the
 * live buttons and back. Most tests load a level with a chosen record through StartHints, press
 * buttons or call HintService, and then compare live counts, labels and the record. The record is
 * the shared state: IncreaseAllBonusesCount adds to it and the live hints take their counts from
 * it again. A label follows its count only on a later frame, so each test steps before it reads
 * one.
 */
#include "platform/scene/SceneLoader.h"
#include "testing/game/HintFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using test::HintLevelFile;

class HintFramework : public test::HintFixture {};

TEST_F(HintFramework, FirstStartReadsX0OnEveryButtonAndStoresNothing) {
    StartHints();
    Step();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"x0", "x0", "x0"}));
    // Reading a missing record as zero uses must not create the record.
    EXPECT_FALSE(StoredSettings::HasKey("HINTS"));
}

TEST_F(HintFramework, IncreaseAllBonusesCountAddsToTheStoredRecordAndTheLiveButtonsFollow) {
    struct Case {
        std::optional<std::string> stored;
        std::string written;
        std::vector<std::string> labels;
    };
    // The amount goes on top of each field by itself: 1, 0 and 2 become 4, 3 and 5. Without a
    // record each field starts from 0.
    for (const Case& c : {Case{std::nullopt, R"({"HandCount":3,"MapCount":3,"EyeCount":3})", {"x3", "x3", "x3"}},
                          Case{R"({"HandCount":1,"MapCount":0,"EyeCount":2})",
                               R"({"HandCount":4,"MapCount":3,"EyeCount":5})",
                               {"x4", "x3", "x5"}}}) {
        SCOPED_TRACE(c.written);
        StartHints(DefaultFile(), c.stored);
        Step();
        HintService::IncreaseAllBonusesCount(3);
        EXPECT_EQ(Stored(), c.written);
        Step();
        EXPECT_EQ(Labels(), c.labels);
    }
}

TEST_F(HintFramework, IncreaseAllBonusesCountWithoutALevelChangesOnlyTheRecordTheNextLevelReads) {
    // The level file is written but not loaded yet, so no live hint can take part in the increase.
    // Only the record carries the 2 uses into the level loaded below.
    DefaultFile().Write(content, "scenes/Level.json");
    InstallRecorders();
    LogCapture log;
    Log::SetDevelopmentBuild(true);
    HintService::IncreaseAllBonusesCount(2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Increasing all bonuses. Amount: 2"));
    EXPECT_EQ(Stored(), R"({"HandCount":2,"MapCount":2,"EyeCount":2})");
    LoadHints();
    Step();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"x2", "x2", "x2"}));
}

TEST_F(HintFramework, ALiveCountChangedWithoutASaveIsOverwrittenByIncreaseAllBonusesCount) {
    StartHints(DefaultFile(), R"({"HandCount":1,"MapCount":1,"EyeCount":1})");
    // Neither call here saves. The live counts are 9 and 1 + 4 = 5 while the record still says 1,
    // so the increase makes it 2 and both hints reload that 2.
    Hint<HandHint>().SetAvailableCount(9);
    Hint<MapHint>().IncreaseAmount(4);
    HintService::IncreaseAllBonusesCount(1);
    EXPECT_EQ(Hint<HandHint>().AvailableCount(), 2);
    EXPECT_EQ(Hint<MapHint>().AvailableCount(), 2);
}

// Follows one record through three kinds of change and looks at the committed text after each: the
// increase gives 2, 1, 2, the press takes one eye use, and the last call adds one map use.
TEST_F(HintFramework, EveryChangeOfTheCountsIsOnDiskBeforeTheGameGoesOn) {
    StartHints(DefaultFile(), R"({"HandCount":1,"MapCount":0,"EyeCount":1})");
    HintService::IncreaseAllBonusesCount(1);
    EXPECT_EQ(Committed(), R"({"HandCount":2,"MapCount":1,"EyeCount":2})");
    Press("Eye");
    EXPECT_EQ(Committed(), R"({"HandCount":2,"MapCount":1,"EyeCount":1})");
    // Unlike SetAvailableCount and IncreaseAmount, this call stores the new count by itself.
    Hint<MapHint>().IncrementAvailableCount();
    EXPECT_EQ(Committed(), R"({"HandCount":2,"MapCount":2,"EyeCount":1})");
}

TEST_F(HintFramework, ADamagedStoredValueIsReportedOnceAndReadAsFarAsItGoes) {
    struct Case {
        std::string stored;
        std::vector<std::string> labels;
        // The number of errors for the whole case, so the reload and the increase further down
        // must not add to it.
        size_t errors;
        std::string afterIncrease;
    };
    // Damage is judged field by field once the text parses to an object. A missing field reads as
    // 0 without an error, while a string, a fraction, a negative or a number beyond int reads as 0
    // and its sound neighbours keep their values. However many fields are bad, one error is
    // logged. The largest int stays where it is when increased instead of wrapping to a negative
    // count.
    for (const Case& c : {
             // Text that doesn't parse, or is not an object, gives three zeros and one error. The
             // value with 100000 nested arrays must be refused too, without using up the stack.
             Case{"{HandCount:2", {"x0", "x0", "x0"}, 1, R"({"HandCount":1,"MapCount":1,"EyeCount":1})"},
             Case{"", {"x0", "x0", "x0"}, 1, R"({"HandCount":1,"MapCount":1,"EyeCount":1})"},
             Case{"[4,4,4]", {"x0", "x0", "x0"}, 1, R"({"HandCount":1,"MapCount":1,"EyeCount":1})"},
             Case{std::string(100000, '[') + std::string(100000, ']'),
                  {"x0", "x0", "x0"},
                  1,
                  R"({"HandCount":1,"MapCount":1,"EyeCount":1})"},
             Case{R"({"HandCount":2})", {"x2", "x0", "x0"}, 0, R"({"HandCount":3,"MapCount":1,"EyeCount":1})"},
             Case{R"({"HandCount":"2","MapCount":4,"EyeCount":1.5})",
                  {"x0", "x4", "x0"},
                  1,
                  R"({"HandCount":1,"MapCount":5,"EyeCount":1})"},
             Case{R"({"HandCount":2147483647,"MapCount":-3,"EyeCount":4294967296})",
                  {"x2147483647", "x0", "x0"},
                  1,
                  R"({"HandCount":2147483647,"MapCount":1,"EyeCount":1})"},
             Case{R"({"HandCount":-1,"MapCount":2,"EyeCount":-2147483648})",
                  {"x0", "x2", "x0"},
                  1,
                  R"({"HandCount":1,"MapCount":3,"EyeCount":1})"},
         }) {
        // Cut to 80 characters because one case is 200000 characters long.
        SCOPED_TRACE(c.stored.substr(0, 80));
        LogCapture log;
        StartHints(DefaultFile(), c.stored);
        Step();
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
        // The next visit of a search level reads the same damage without a second report.
        LoadHints();
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
        // The increase writes a whole record again: fields that could not be read count as 0 and
        // end as 1.
        HintService::IncreaseAllBonusesCount(1);
        EXPECT_EQ(Stored(), c.afterIncrease);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    }
}

TEST_F(HintFramework, AUseSpendsOneStoresItAndRunsTheHint) {
    StartHints(DefaultFile(), R"({"HandCount":2,"MapCount":2,"EyeCount":2})");
    Press("Eye");
    EXPECT_EQ(Hint<EyeHint>().AvailableCount(), 1);
    EXPECT_TRUE(Hint<EyeHint>().IsActive());
    EXPECT_EQ(Stored(), R"({"HandCount":2,"MapCount":2,"EyeCount":1})");
    Press("Hand");
    Press("Map");
    EXPECT_EQ(Stored(), R"({"HandCount":1,"MapCount":1,"EyeCount":1})");
    // Each hint still had a use to spend, so no press asked for a video.
    EXPECT_TRUE(rvRequests.empty());
}

TEST_F(HintFramework, PressingARunningTimedHintChangesNothing) {
    StartHints(DefaultFile(), R"({"HandCount":2,"MapCount":0,"EyeCount":2})");
    for (const char* kind : {"Eye", "Hand"}) {
        SCOPED_TRACE(kind);
        // The first press takes one use, 2 to 1, and starts the hint; the second finds it running
        // and must not take another.
        Press(kind);
        Press(kind);
    }
    EXPECT_EQ(Hint<EyeHint>().AvailableCount(), 1);
    EXPECT_EQ(Hint<HandHint>().AvailableCount(), 1);
    EXPECT_EQ(Stored(), R"({"HandCount":1,"MapCount":0,"EyeCount":1})");
    // One entry for each hint that started, none for the repeated presses.
    EXPECT_EQ(blocking.size(), 2u);
}

TEST_F(HintFramework, WithNoUseLeftAPressAsksForOneRewardedVideoAndTheRewardAddsAStoredUse) {
    StartHints();
    Press("Eye");
    ASSERT_EQ(rvRequests.size(), 1u);
    EXPECT_FALSE(Hint<EyeHint>().IsActive());
    EXPECT_TRUE(blocking.empty());
    EXPECT_FALSE(StoredSettings::HasKey("HINTS"));
    // Calling the recorded callback stands in for a video watched to its end.
    rvRequests[0]();
    EXPECT_EQ(Hint<EyeHint>().AvailableCount(), 1);
    EXPECT_EQ(Committed(), R"({"HandCount":0,"MapCount":0,"EyeCount":1})");
    Step();
    EXPECT_EQ(Label("Eye"), "x1");
    // The reward only refills: the hint runs when the player presses again.
    EXPECT_FALSE(Hint<EyeHint>().IsActive());
}

TEST_F(HintFramework, ARewardThatArrivesAfterItsLevelIsGoneChangesNothing) {
    StartHints();
    Press("Map");
    ASSERT_EQ(rvRequests.size(), 1u);
    // Copied, so that the callback can still be called once LoadHints has replaced the level it
    // came from.
    auto reward = rvRequests[0];
    LoadHints();
    // The hint that asked is gone. The callback must neither reach into it nor credit the map hint
    // of the new level.
    reward();
    EXPECT_EQ(Hint<MapHint>().AvailableCount(), 0);
    EXPECT_FALSE(StoredSettings::HasKey("HINTS"));
}

TEST_F(HintFramework, AFailedSaveIsLoggedAndTheUseStillHappens) {
    StartHints(DefaultFile(), R"({"HandCount":0,"MapCount":0,"EyeCount":1})");
    // The throwing handler plays a full disk. The press has to catch the exception and log it,
    // since the player's hint should run even when its cost could not be saved.
    HintService::OnSaveForced().Add([] { throw std::runtime_error("disk full"); });
    LogCapture log;
    Press("Eye");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "disk full"));
    EXPECT_TRUE(Hint<EyeHint>().IsActive());
    EXPECT_EQ(Hint<EyeHint>().AvailableCount(), 0);
}

TEST_F(HintFramework, ARunningHintShowsItsTimeThenTheReducedCount) {
    StartHints(DefaultFile(), R"({"HandCount":0,"MapCount":0,"EyeCount":3})");
    Step();
    EXPECT_EQ(Label("Eye"), "x3");
    Press("Eye");
    // Two frames in, a little of the time has passed and the dropped fraction makes the label read
    // 00:04. Sixty frames later it reads one second less.
    Step(2);
    EXPECT_EQ(Label("Eye"), "00:04");
    Step(60);
    EXPECT_EQ(Label("Eye"), "00:03");
    // By now 302 frames have passed since the press and the hint has ended. The label returns to
    // the count on the next frame, 3 - 1 = 2.
    Step(4 * 60);
    EXPECT_FALSE(Hint<EyeHint>().IsActive());
    Step();
    EXPECT_EQ(Label("Eye"), "x2");
    // Written once when the hint ends, then left alone until the count changes again.
    Text& label = *engine->ActiveScene().FindByPath(HintLevelFile::ButtonPath("Eye") + "/Label")->GetComponent<Text>();
    label.SetText("drawn over");
    Step(3);
    EXPECT_EQ(label.GetText(), "drawn over");
}

TEST_F(HintFramework, TheCountLabelIsWrittenOnlyWhenTheCountChanges) {
    StartHints();
    Step();
    Text& label = *engine->ActiveScene().FindByPath(HintLevelFile::ButtonPath("Map") + "/Label")->GetComponent<Text>();
    // Foreign text works as a probe: a button that redrew its label every frame would replace it.
    label.SetText("drawn over");
    Step();
    EXPECT_EQ(label.GetText(), "drawn over");
    Hint<MapHint>().SetAvailableCount(4);
    Step();
    EXPECT_EQ(label.GetText(), "x4");
}

TEST_F(HintFramework, AnUnloadedLevelLeavesNoOneToSaveOrReload) {
    StartHints(DefaultFile(), R"({"HandCount":1,"MapCount":1,"EyeCount":1})");
    EXPECT_TRUE(HintService::OnSaveForced().HasHandlers());
    EXPECT_TRUE(HintService::OnSavedCountModified().HasHandlers());
    // Loading another level destroys the hints. A handler left behind on these static events would
    // be called for an object that no longer exists.
    test::GameContent::WriteEmptyLevel(content, "scenes/Empty.json");
    SceneLoader::Current().LoadSceneNow("scenes/Empty.json");
    EXPECT_FALSE(HintService::OnSaveForced().HasHandlers());
    EXPECT_FALSE(HintService::OnSavedCountModified().HasHandlers());
    // With no handler left this changes nothing, so the increase below still finds 1 in each field
    // and writes 2.
    HintService::ForceSave();
    HintService::IncreaseAllBonusesCount(1);
    EXPECT_EQ(Stored(), R"({"HandCount":2,"MapCount":2,"EyeCount":2})");
}

TEST(HintButtonTime, ShowsMinutesAndSecondsWithTheFractionDropped) {
    // Seconds are cut, not rounded: 59.99 stays 00:59, and 605.2 is 10 * 60 + 5, shown as 10:05. A
    // time slightly below zero shows 00:00 without a minus sign.
    for (auto [seconds, shown] : {std::pair{29.5f, "00:29"}, std::pair{0.0f, "00:00"}, std::pair{59.99f, "00:59"},
                                  std::pair{60.0f, "01:00"}, std::pair{605.2f, "10:05"}, std::pair{-0.2f, "00:00"}}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(HintButton::FormatRemainingTime(seconds), shown);
    }
}

} // namespace
} // namespace hog
