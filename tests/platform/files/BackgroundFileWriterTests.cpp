/*
 * Hands file replacements to a background writer and checks what is on disk once it has finished.
 * Finish or the destructor has to run before the files are read, because writes may still be
 * waiting until then. A failed write does not surface at Replace: it is kept in the writer until
 * TakeFailures hands it over and clears it.
 */
#include "platform/files/BackgroundFileWriter.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/ScratchDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace hog {
namespace {

TEST(BackgroundFileWriterTest, EveryFileEndsWithTheLastContentsAskedAndNoTemporaryFile) {
    ScratchDirectory directory;
    BackgroundFileWriter writer;
    for (int round = 1; round <= 50; ++round) {
        writer.Replace(directory / "save.txt", fmt::format("round {}", round));
        // Asks for other.txt in rounds 10, 20, 30, 40 and 50, so requests for two files interleave
        // and each file must still end with its own latest contents.
        if (round % 10 == 0) writer.Replace(directory / "other.txt", fmt::format("other {}", round));
    }
    writer.Finish();
    EXPECT_TRUE(writer.Idle());
    EXPECT_EQ(ReadFileText(directory / "save.txt"), "round 50");
    EXPECT_EQ(ReadFileText(directory / "other.txt"), "other 50");
    EXPECT_EQ(directory.FileNames(), (std::vector<std::string>{"other.txt", "save.txt"}));
    EXPECT_TRUE(writer.TakeFailures().empty());
}

TEST(BackgroundFileWriterTest, AFailedWriteIsReportedOnceWithItsFileAndTheWritesAfterItStillLand) {
    ScratchDirectory directory;
    BackgroundFileWriter writer;
    const auto unwritable = directory / "missing" / "save.txt";
    // The folder does not exist, so this write fails. It is asked for first to show that the next
    // one still goes through.
    writer.Replace(unwritable, "lost");
    writer.Replace(directory / "save.txt", "kept");
    writer.Finish();
    auto failures = writer.TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].Path, unwritable);
    EXPECT_NE(failures[0].Reason.find(unwritable.string()), std::string::npos) << failures[0].Reason;
    EXPECT_EQ(ReadFileText(directory / "save.txt"), "kept");
    EXPECT_TRUE(writer.TakeFailures().empty()) << "reported once";
}

TEST(BackgroundFileWriterTest, DestroyedWithWritesWaitingItFinishesThemFirst) {
    ScratchDirectory directory;
    {
        // Finish is not called here: leaving the block destroys the writer, and that alone must
        // get all 20 files written before they are read.
        BackgroundFileWriter writer;
        for (int i = 0; i < 20; ++i)
            writer.Replace(directory / fmt::format("file{}.txt", i), fmt::format("contents {}", i));
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ReadFileText(directory / fmt::format("file{}.txt", i)), fmt::format("contents {}", i));
}

TEST(BackgroundFileWriterTest, AWriterThatNeverWroteIsIdleAndFinishesAtOnce) {
    BackgroundFileWriter writer;
    EXPECT_TRUE(writer.Idle());
    // With nothing asked for, Finish must return instead of waiting for work that does not come.
    writer.Finish();
    EXPECT_TRUE(writer.TakeFailures().empty());
}

} // namespace
} // namespace hog
