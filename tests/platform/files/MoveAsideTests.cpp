/*
 * Checks that MoveAside renames a damaged file to a free name beside it and reports a missing one,
 * using AtomicReplace to write the files and ReadFileText to read them back.
 */
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"
#include "platform/files/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <system_error>

namespace hog {
namespace {

TEST(MoveAside, KeepsEveryDamagedCopyUnderItsOwnName) {
    ScratchDirectory directory;
    const auto file = directory / "progress.json";
    AtomicReplace(file, "first damage");
    EXPECT_EQ(MoveAside(file), directory / "progress.json.corrupt");
    // The file is written again after each move, so the next MoveAside meets a name already taken.
    // The suffix then counts from 2: .corrupt, .corrupt-2, .corrupt-3.
    AtomicReplace(file, "second damage");
    EXPECT_EQ(MoveAside(file), directory / "progress.json.corrupt-2");
    AtomicReplace(file, "third damage");
    EXPECT_EQ(MoveAside(file), directory / "progress.json.corrupt-3");

    EXPECT_FALSE(std::filesystem::exists(file));
    // The copies are read after the last move, so a later move that overwrote an earlier copy
    // would show up here.
    EXPECT_EQ(ReadFileText(directory / "progress.json.corrupt"), "first damage");
    EXPECT_EQ(ReadFileText(directory / "progress.json.corrupt-2"), "second damage");
    EXPECT_EQ(ReadFileText(directory / "progress.json.corrupt-3"), "third damage");
}

TEST(MoveAside, AMissingFileIsAnErrorNamingIt) {
    ScratchDirectory directory;
    try {
        MoveAside(directory / "absent.json");
        FAIL() << "no error";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find("absent.json"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace hog
