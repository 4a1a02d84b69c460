/*
 * Drives AnalyticsJournal through files that end in the middle of a line, bytes that are not
 * UTF-8, failed writes and a size limit, then reads the result back line by line. The rule behind
 * the tests is that a new event starts on a line of its own, so a fragment left by an earlier
 * write costs that line and not the event after it. Several tests read the file while the journal
 * is still open, so Append must have put the event there by the time it returns.
 */
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileSizeLimit.h"
#include "platform/files/ScratchDirectory.h"
#include "platform/sdk/local/AnalyticsJournal.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace hog {
namespace {

// No text from ReadFileText gives no lines. getline also returns a last line that lacks its
// newline, so a torn tail counts as a line, while a final newline adds no empty one.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::istringstream text(ReadFileText(file).value_or(""));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

nlohmann::json ParsedEvent(const std::string& line) { return nlohmann::json::parse(line); }

TEST(AnalyticsJournal, ALastLineWithoutItsEndIsEndedBeforeTheNextEvent) {
    ScratchDirectory directory;
    const auto file = directory / "analytics.jsonl";
    AtomicReplace(file, "{\"sdk\":\"a\",\"kind\":\"whole\"}\n{\"sdk\":\"a\",\"ki");
    {
        AnalyticsJournal journal(file);
        journal.Append("a", "next", {});
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "{\"sdk\":\"a\",\"ki");
    EXPECT_EQ(ParsedEvent(lines[2])["kind"], "next");
}

TEST(AnalyticsJournal, BytesThatAreNotTextCostNoEvent) {
    ScratchDirectory directory;
    const auto file = directory / "analytics.jsonl";
    LogCapture log;
    AnalyticsJournal journal(file);
    // The byte 0xff occurs nowhere in UTF-8, so this text cannot go into JSON as it is. The
    // journal writes U+FFFD, the bytes EF BF BD, in its place.
    EXPECT_NO_THROW(journal.Append("a", "start", {{"player", std::string(36, '\xff')}}));
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(ParsedEvent(lines[0])["player"].get<std::string>().substr(0, 3), "\xef\xbf\xbd");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(AnalyticsJournal, AFailedWriteIsSaidOnceAndTheTornLineIsEndedWhenWritesSucceedAgain) {
    ScratchDirectory directory;
    const auto file = directory / "analytics.jsonl";
    LogCapture log;
    AnalyticsJournal journal(file);
    journal.Append("a", "first", {});
    const auto firstSize = std::filesystem::file_size(file);
    {
        // Room for part of the next line only.
        FileSizeLimit limit(firstSize + 10);
        // Ten bytes of this line fit under the limit and the next event finds no room at all, yet
        // the two failures together log one error.
        journal.Append("a", "torn", {{"padding", std::string(100, 'p')}});
        journal.Append("a", "lost", {{"padding", std::string(100, 'p')}});
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    journal.Append("a", "after", {});
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].size(), 10u) << "the fragment the limit let through";
    EXPECT_EQ(ParsedEvent(lines[0])["kind"], "first");
    EXPECT_EQ(ParsedEvent(lines[2])["kind"], "after");
}

TEST(AnalyticsJournal, AFullJournalIsRenamedBetweenLinesKeepingOnePreviousFile) {
    ScratchDirectory directory;
    const auto file = directory / "analytics.jsonl";
    const auto previous = AnalyticsJournal::PreviousFile(file);
    AnalyticsJournal journal(file, 200);
    for (int i = 0; i < 12; ++i) journal.Append("a", "event", {{"n", i}, {"padding", std::string(40, 'p')}});
    EXPECT_LE(std::filesystem::file_size(file), 200u + 100u);
    const auto before = Lines(previous);
    const auto now = Lines(file);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(now.empty());
    // Whole lines in both, and the newest events in order across them.
    for (const auto& line : before) EXPECT_NO_THROW(ParsedEvent(line)) << line;
    for (const auto& line : now) EXPECT_NO_THROW(ParsedEvent(line)) << line;
    EXPECT_EQ(ParsedEvent(now.back())["n"], 11);
    // No event is lost at the rename: if the previous file ends with n = 7, the current one must
    // start with 8.
    EXPECT_EQ(ParsedEvent(before.back())["n"].get<int>() + 1, ParsedEvent(now.front())["n"].get<int>());
    EXPECT_LT(before.size() + now.size(), 12u) << "older files are not kept";
}

TEST(AnalyticsJournal, AFullJournalEndingInATornLineIsEndedBeforeItIsRenamed) {
    ScratchDirectory directory;
    const auto file = directory / "analytics.jsonl";
    AtomicReplace(file, std::string(300, 'x'));
    {
        AnalyticsJournal journal(file, 200);
        journal.Append("a", "next", {});
        journal.Append("a", "after", {});
    }
    const auto previous = ReadFileText(AnalyticsJournal::PreviousFile(file));
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->back(), '\n');
    // The newline that ends the 300 bytes is byte 301 and goes in before the rename. Comparing
    // only that prefix allows for a line after it.
    EXPECT_EQ(previous->substr(0, 301), std::string(300, 'x') + "\n");
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(ParsedEvent(lines[0])["kind"], "after");
}

} // namespace
} // namespace hog
