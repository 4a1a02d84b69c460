/*
 * Tests that a file is replaced as a whole or not at all, and that reading one back tells a
 * missing file from an unreadable or oversized one. Stray temporary files are looked for in the
 * directory listing after success and after failure, so each case gets a directory of its own. In
 * the kill test a child process writes ever newer versions and the parent checks the one left on
 * disk. The leftover test relies on temporary names that carry the writer's pid.
 */
#include "platform/files/AtomicFile.h"

#include "platform/files/FileSizeLimit.h"
#include "platform/files/ScratchDirectory.h"
#include "testing/KilledChild.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

namespace hog {
namespace {

// Writes in place, to set up what a test finds on disk. The stream is a temporary object, so the
// file is flushed and closed by the end of the statement.
void WriteFile(const std::filesystem::path& path, std::string_view contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

TEST(AtomicReplaceTest, ReplacesTheContentsAndLeavesNoTemporaryFile) {
    struct Case {
        const char* Name;
        std::optional<std::string> Before;
        std::string After;
    };
    // An empty Before means that the file does not exist yet. The binary case passes the length 5
    // explicitly, since a string built from the literal alone would end at the zero byte after
    // "a".
    const std::vector<Case> cases = {
        {"new file", std::nullopt, "first"},
        {"longer file shortened", std::string(10000, 'x'), "short"},
        {"emptied", "something", ""},
        {"binary bytes", "old", std::string("a\0b\xff\n", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScratchDirectory directory;
        const auto file = directory / "data.bin";
        if (c.Before) WriteFile(file, *c.Before);

        AtomicReplace(file, c.After);

        EXPECT_EQ(ReadFileText(file), c.After);
        EXPECT_EQ(directory.FileNames(), std::vector<std::string>{"data.bin"});
    }
}

// The working directory belongs to the whole process, so the destructor puts the previous one
// back, even when the code in between throws.
class WorkingDirectoryChange {
public:
    explicit WorkingDirectoryChange(const std::filesystem::path& directory)
        : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    ~WorkingDirectoryChange() { std::filesystem::current_path(previous); }
    // A copy would restore the directory a second time, at the end of its own life.
    WorkingDirectoryChange(const WorkingDirectoryChange&) = delete;
    WorkingDirectoryChange& operator=(const WorkingDirectoryChange&) = delete;

private:
    std::filesystem::path previous;
};

TEST(AtomicReplaceTest, WritesIntoTheWorkingDirectoryForABareName) {
    ScratchDirectory directory;
    {
        WorkingDirectoryChange change(directory.Path());
        // The name has no directory part, so its parent path is empty, and the writer must take
        // that to mean the current directory.
        AtomicReplace("bare.txt", "here");
    }
    EXPECT_EQ(ReadFileText(directory / "bare.txt"), "here");
    EXPECT_EQ(directory.FileNames(), std::vector<std::string>{"bare.txt"});
}

TEST(AtomicReplaceTest, AFailureThrowsNamingTheFileAndKeepsTheOldOne) {
    struct Case {
        const char* Name;
        // Prepares the directory and returns the path to replace.
        std::function<std::filesystem::path(const ScratchDirectory&)> Prepare;
        std::string Reason;
        bool LimitFileSize = false;
    };
    const std::vector<Case> cases = {
        {"missing directory", [](const ScratchDirectory& d) { return d / "missing" / "data.bin"; },
         "No such file or directory"},
        {"a folder's path",
         [](const ScratchDirectory& d) { return std::filesystem::path((d / "missing").string() + "/"); },
         "names a folder"},
        {"write fails part way",
         [](const ScratchDirectory& d) {
             WriteFile(d / "data.bin", "old contents");
             return d / "data.bin";
         },
         "File too large", true},
        {"target is a directory",
         [](const ScratchDirectory& d) {
             std::filesystem::create_directories(d / "data.bin" / "inside");
             return d / "data.bin";
         },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScratchDirectory directory;
        const auto file = c.Prepare(directory);
        const auto before = directory.FileNames();
        // Stays empty for a missing file or a directory, so the contents are compared later only
        // where there was a file to keep.
        const auto oldContents = std::filesystem::is_regular_file(file) ? ReadFileText(file) : std::nullopt;

        // Remains empty if nothing is thrown, and then the searches for the path and the reason
        // both fail.
        std::string message;
        try {
            // The 256 KiB to be written are far over the limit of 4096 bytes, so the write fails
            // after it has begun. The limit object is local to the try block and is destroyed
            // before the checks read the directory again.
            std::optional<FileSizeLimit> limit;
            if (c.LimitFileSize) limit.emplace(4096);
            AtomicReplace(file, std::string(256 * 1024, 'n'));
        } catch (const std::system_error& error) {
            message = error.what();
        }

        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
        EXPECT_EQ(directory.FileNames(), before);
        if (oldContents) {
            EXPECT_EQ(ReadFileText(file), oldContents);
        }
    }
}

// The body letter repeats every 26 versions: 1 and 27 both use 'b', while 2 uses 'c'. The numbers
// in the markers tell such versions apart.
std::string VersionContents(int version) {
    // Markers at both ends around a body that differs from the neighbouring versions, so
    // that neither a cut nor a mix of two versions reads as a whole one.
    return fmt::format("BEGIN {}\n{}END {}\n", version, std::string(512 * 1024, static_cast<char>('a' + version % 26)),
                       version);
}

// Gives -1 when the header cannot be read. That is below any value of lastSeen, so the kill test
// fails on such a text.
int VersionOf(const std::string& text) {
    int version = -1;
    return std::sscanf(text.c_str(), "BEGIN %d\n", &version) == 1 ? version : -1;
}

TEST(AtomicReplaceTest, AWriterKilledAtAnyMomentLeavesOneWholeVersion) {
    ScratchDirectory directory;
    const auto file = directory / "save.dat";
    AtomicReplace(file, VersionContents(0));
    int lastSeen = 0;
    for (int round = 0; round < 30; ++round) {
        // The delay differs by round, with 0 for round 0, 2779 microseconds for round 7 and 176
        // for round 8, so that the kills land at different points of a replacement.
        const bool killed = RunChildAndKill(
            [&](const std::function<void()>& ready) {
                // Continues after the version the parent saw last, so a file left over from an
                // earlier round cannot pass for progress in this one.
                for (int version = lastSeen + 1;; ++version) {
                    AtomicReplace(file, VersionContents(version));
                    ready();
                }
            },
            std::chrono::microseconds((round * 397) % 3000));
        ASSERT_TRUE(killed) << "round " << round << ": the writer ended on its own";

        const auto text = ReadFileText(file);
        ASSERT_TRUE(text.has_value());
        const int version = VersionOf(*text);
        // The writer had finished lastSeen + 1 before it could be killed.
        ASSERT_GT(version, lastSeen) << "round " << round;
        // Uses == inside ASSERT_TRUE so that a failure does not print two texts of half a megabyte
        // each.
        ASSERT_TRUE(*text == VersionContents(version)) << "round " << round << ": version " << version << " is torn";
        lastSeen = version;
    }
}

TEST(AtomicReplaceTest, TakesAwayWhatAKilledWriterLeftButNotALiveWritersFile) {
    ScratchDirectory directory;
    const auto file = directory / "save.txt";
    // A process that has ended: its pid names no process any more.
    const pid_t ended = ::fork();
    // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent, so
    // the child adds nothing to the test's output.
    if (ended == 0) ::_exit(0);
    // An ended child stays a zombie and keeps its pid until it is waited for, so without the wait
    // the pid would still name a process.
    int status = 0;
    ::waitpid(ended, &status, 0);
    const std::string deadLeftover = fmt::format(".save.txt.tmp-{}-1", ended);
    // The test's own parent serves as the live writer: it is still running, and its pid differs
    // from that of the process calling AtomicReplace.
    const std::string liveLeftover = fmt::format(".save.txt.tmp-{}-1", ::getppid());
    WriteFile(directory / deadLeftover, "half a sa");
    WriteFile(directory / liveLeftover, "being written");
    WriteFile(directory / ".other.txt.tmp-1-1", "another file's");

    AtomicReplace(file, "whole");
    const auto names = directory.FileNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), deadLeftover), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), liveLeftover), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), ".other.txt.tmp-1-1"), 1);
    EXPECT_EQ(ReadFileText(file), "whole");
}

TEST(ReadFileTextTest, GivesNothingForAMissingFileAndThrowsForAnUnreadableOne) {
    ScratchDirectory directory;
    EXPECT_EQ(ReadFileText(directory / "absent.txt"), std::nullopt);

    std::string message;
    try {
        // On Linux a directory can be opened for reading and the error comes only from the read
        // itself, so a check at the open alone would not be enough.
        ReadFileText(directory.Path());
    } catch (const FileUnreadable& error) {
        message = error.what();
    }
    EXPECT_NE(message.find(directory.Path().string()), std::string::npos) << message;
    EXPECT_NE(message.find("Is a directory"), std::string::npos) << message;
}

TEST(ReadFileTextTest, AFileLargerThanTheBoundIsRefusedAsTooLarge) {
    ScratchDirectory directory;
    const auto file = directory / "big.txt";
    AtomicReplace(file, std::string(1000, 'x'));
    EXPECT_EQ(ReadFileText(file, 1000)->size(), 1000u) << "at the bound it is read";
    try {
        ReadFileText(file, 999);
        ADD_FAILURE() << "read a file over the bound";
    } catch (const FileTooLarge& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
}

// A device file reports no size, so only what is read can hold it to the bound.
TEST(ReadFileTextTest, AFileThatReportsNoSizeIsHeldToTheBoundAsItIsRead) {
    // /dev/zero has no end, so the read must stop by itself once it passes 1 << 20 bytes (1 MiB).
    // A reader that waits for the end would not return.
    EXPECT_THROW(ReadFileText("/dev/zero", 1 << 20), FileTooLarge);
}

} // namespace
} // namespace hog
