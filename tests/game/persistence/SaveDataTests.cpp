/*
 * Pins down the text format of the save store and what reading accepts. Records are set under a
 * level key and a guid, written by Serialize as tagged JSON and rebuilt by Deserialize, which
 * restores the record types from their tags and throws on the malformed texts listed here. Writing
 * is strict too: a time without a JSON form makes Serialize throw. Everything runs in memory, with
 * no files and no engine.
 */
#include "game/persistence/SaveData.h"
#include "game/search/HiddenObject.h"
#include "game/shell/LevelTimeCounter.h"
#include "testing/game/SaveRecords.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace hog {
namespace {

using test::Found;
using HiddenObjectData = HiddenObject::HiddenObjectData;
using LevelTimeData = LevelTimeCounter::LevelTimeData;

// Both values are repeated in the expected text of the format test and must change together with
// it.
constexpr const char* Guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* CounterGuid = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

TEST(SaveData, FileFormatHasTypeTagsFirstMembersInOrderAndTwoSpaceIndentation) {
    SaveData store;
    store.SetSaveData("3", Guid, Found(true));
    LevelTimeData time;
    time.LevelTime = 41.5f;
    store.SetSaveData("3", CounterGuid, time);
    // Compared as a whole text: a renamed tag or a moved member is a change of the file format and
    // fails here.
    EXPECT_EQ(store.Serialize(), R"({
  "$type": "hog.SaveData",
  "Data": {
    "$type": "hog.SaveData.LevelMap",
    "3": {
      "$type": "hog.SaveData.RecordMap",
      "0f8fad5b-d9cb-469f-a165-70867728950e": {
        "$type": "hog.HiddenObject.HiddenObjectData",
        "IsFound": true
      },
      "7c9e6679-7425-40de-944b-e07fc1f90ae7": {
        "$type": "hog.LevelTimeCounter.LevelTimeData",
        "LevelTime": 41.5
      }
    }
  }
})");
}

TEST(SaveData, RecordsComeBackAsTheirOwnTypes) {
    SaveData store;
    store.SetSaveData("0", Guid, Found(true));
    LevelTimeData time;
    time.LevelTime = 12.25f;
    store.SetSaveData("0", CounterGuid, time);
    SaveData read = SaveData::Deserialize(store.Serialize());
    ASSERT_TRUE(read.GetSaveData<HiddenObjectData>("0", Guid));
    EXPECT_TRUE(read.GetSaveData<HiddenObjectData>("0", Guid)->IsFound);
    EXPECT_EQ(read.GetSaveData<LevelTimeData>("0", CounterGuid)->LevelTime, 12.25f);
    // A record of another type, or missing keys, give nothing.
    EXPECT_FALSE(read.GetSaveData<LevelTimeData>("0", Guid));
    EXPECT_FALSE(read.GetSaveData<HiddenObjectData>("1", Guid));
    EXPECT_FALSE(read.GetSaveData<HiddenObjectData>("0", "other"));
}

TEST(SaveData, SetReplacesTheRecordUnderTheSameKeys) {
    SaveData store;
    store.SetSaveData("2", Guid, Found(false));
    store.SetSaveData("2", Guid, Found(true));
    EXPECT_TRUE(store.GetSaveData<HiddenObjectData>("2", Guid)->IsFound);
    EXPECT_EQ(SaveData::Deserialize(store.Serialize()).FirstKeys(), (std::vector<std::string>{"2"}));
}

TEST(SaveData, FloatsKeepTheirShortestText) {
    SaveData store;
    LevelTimeData time;
    // 0.1f widened to double would print as 0.10000000149011612; the newline in the searched text
    // makes sure that the number ends after 0.1.
    time.LevelTime = 0.1f;
    store.SetSaveData("0", CounterGuid, time);
    EXPECT_NE(store.Serialize().find("\"LevelTime\": 0.1\n"), std::string::npos);
}

// Name becomes the end of the test's name, so it must be unique and free of spaces and
// punctuation.
struct BadFileCase {
    const char* Name;
    const char* Text;
};

class UnreadableSave : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(UnreadableSave, IsRefused) { EXPECT_ANY_THROW(SaveData::Deserialize(GetParam().Text)); }

// The cases go from broken text through missing or unknown tags to bad values. 0.6e308 fits a
// double but no float, and -3.4028236e38 lies just past the lowest float, about -3.4028235e38;
// both would become infinite as floats.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSave,
    ::testing::Values(
        BadFileCase{"NotJson", "{ not json"}, BadFileCase{"Empty", ""}, BadFileCase{"NoTag", R"({"Data":{}})"},
        BadFileCase{"WrongRootTag", R"({"$type":"Other","Data":{"$type":"hog.SaveData.LevelMap"}})"},
        BadFileCase{
            "UnknownRecordTag",
            R"({"$type":"hog.SaveData","Data":{"$type":"hog.SaveData.LevelMap","0":{"$type":"hog.SaveData.RecordMap","g":{"$type":"Nope"}}}})"},
        BadFileCase{
            "RecordMissingMember",
            R"({"$type":"hog.SaveData","Data":{"$type":"hog.SaveData.LevelMap","0":{"$type":"hog.SaveData.RecordMap","g":{"$type":"hog.HiddenObject.HiddenObjectData"}}}})"},
        BadFileCase{
            "TimeBeyondFloatRange",
            R"({"$type":"hog.SaveData","Data":{"$type":"hog.SaveData.LevelMap","":{"$type": "hog.SaveData.RecordMap","":{"$type":"hog.LevelTimeCounter.LevelTimeData","LevelTime":0.6e308}}}})"},
        BadFileCase{
            "TimeJustBeyondFloatRange",
            R"({"$type":"hog.SaveData","Data":{"$type":"hog.SaveData.LevelMap","0":{"$type":"hog.SaveData.RecordMap","g":{"$type":"hog.LevelTimeCounter.LevelTimeData","LevelTime":-3.4028236e38}}}})"},
        BadFileCase{
            "TimeAsText",
            R"({"$type":"hog.SaveData","Data":{"$type":"hog.SaveData.LevelMap","0":{"$type":"hog.SaveData.RecordMap","g":{"$type":"hog.LevelTimeCounter.LevelTimeData","LevelTime":"5"}}}})"},
        BadFileCase{
            "TimeAsNull",
            R"({"$type":"hog.SaveData","Data":{"$type":"hog.SaveData.LevelMap","0":{"$type":"hog.SaveData.RecordMap","g":{"$type":"hog.LevelTimeCounter.LevelTimeData","LevelTime":null}}}})"}),
    [](const auto& testCase) { return testCase.param.Name; });

TEST(SaveData, ADeeplyNestedFileIsRefusedBeforeItIsParsed) {
    // The brackets balance, so the text is well-formed JSON. A parser that recursed once per
    // bracket would need 100,000 nested calls.
    std::string text =
        R"({"Data":)" + std::string(100'000, '[') + std::string(100'000, ']') + R"(,"$type":"hog.SaveData"})";
    EXPECT_ANY_THROW(SaveData::Deserialize(text));
}

TEST(SaveData, ATimeThatCannotBeReadBackIsNeverWritten) {
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        SaveData store;
        LevelTimeData time;
        time.LevelTime = bad;
        // SetSaveData takes the value as it is; the refusal comes from Serialize, since JSON has
        // no number for infinity or NaN.
        store.SetSaveData("0", CounterGuid, time);
        EXPECT_ANY_THROW(store.Serialize()) << bad;
    }
    SaveData store;
    LevelTimeData time;
    // The largest finite float is the edge that must still pass, both when written and when read.
    time.LevelTime = std::numeric_limits<float>::max();
    store.SetSaveData("0", CounterGuid, time);
    EXPECT_EQ(SaveData::Deserialize(store.Serialize()).GetSaveData<LevelTimeData>("0", CounterGuid)->LevelTime,
              std::numeric_limits<float>::max());
}

TEST(SaveData, ManyLevelsAndRecordsReadBackInTheirOrder) {
    SaveData store;
    // Eleven levels, 30 down to 0, get 40 records each. As 7 and 40 share no factor, record * 7 %
    // 40 runs through 0, 7, 14, 21, 28, 35, 2 and on without a repeat, so no record replaces
    // another and the keys are not set in sorted order.
    for (int level = 30; level >= 0; level -= 3)
        for (int record = 0; record < 40; ++record)
            store.SetSaveData(std::to_string(level), "guid-" + std::to_string(record * 7 % 40), Found(record % 2 == 0));
    std::string text = store.Serialize();
    SaveData read = SaveData::Deserialize(text);
    EXPECT_EQ(read.FirstKeys(), store.FirstKeys());
    // Equal text means that the order of the records survived too, which the level keys alone do
    // not show.
    EXPECT_EQ(read.Serialize(), text);
}

TEST(SaveData, DropLevelsBelowKeepsTheCurrentAndLaterLevels) {
    SaveData store;
    for (const char* level : {"0", "4", "5", "12"}) store.SetSaveData(level, Guid, Found(true));
    // The keys are compared as numbers: as text, "12" sorts before "5" and would be dropped.
    store.DropLevelsBelow(5);
    EXPECT_EQ(store.FirstKeys(), (std::vector<std::string>{"5", "12"}));
}

} // namespace
} // namespace hog
