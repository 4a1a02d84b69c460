/*
 * Checks that a damaged file is renamed out of the way, under a name that sorts the copies by age,
 * and that old copies are pruned. Each round writes a fresh file and moves it aside, numbering its
 * text so that the surviving copies can be told apart by content. The copies are then read back
 * oldest first.
 */
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"
#include "platform/files/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <system_error>

namespace hog {
namespace {

TEST(MoveAside, KeepsEveryDamagedCopyUnderItsOwnNameWithTheTimeAndACounter) {
    ScratchDirectory directory;
    const auto file = directory / "progress.json";
    // The single capture group is the trailing counter, which the loop compares with its own round
    // number. Rounds may fall within the same second, so the counter is what keeps their names
    // distinct.
    const std::regex named(R"(progress\.json\.corrupt-\d{8}T\d{6}Z-(\d+))");
    for (int i = 1; i <= 3; ++i) {
        AtomicReplace(file, "damage " + std::to_string(i));
        const auto aside = MoveAside(file);
        std::smatch parts;
        const std::string name = aside.filename().string();
        ASSERT_TRUE(std::regex_match(name, parts, named)) << name;
        EXPECT_EQ(parts[1], std::to_string(i));
        EXPECT_EQ(aside.parent_path(), directory.Path());
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    const auto copies = DamagedCopiesOf(file);
    ASSERT_EQ(copies.size(), 3u);
    for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(ReadFileText(copies[i]), "damage " + std::to_string(i + 1));
}

TEST(MoveAside, OnlyTheNewestCopiesAreKeptWithTheirCompanions) {
    ScratchDirectory directory;
    const auto file = directory / "settings.db";
    // Shares the prefix of a real copy but lacks the time and counter, so neither the listing nor
    // the pruning may touch it.
    AtomicReplace(directory / "settings.db.corrupt-notacopy", "left alone");
    // Two rounds more than are kept, so the copies numbered 1 and 2 must be dropped. The oldest
    // survivor, at index 0, is therefore number 3, which is where the i + 3 below comes from.
    for (size_t i = 1; i <= KeptDamagedCopies + 2; ++i) {
        AtomicReplace(file, "damage " + std::to_string(i));
        AtomicReplace(file.string() + "-journal", "journal " + std::to_string(i));
        MoveAside(file, {"-journal"});
    }
    const auto copies = DamagedCopiesOf(file);
    ASSERT_EQ(copies.size(), KeptDamagedCopies);
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(ReadFileText(copies[i]), "damage " + std::to_string(i + 3));
        EXPECT_EQ(ReadFileText(copies[i].string() + "-journal"), "journal " + std::to_string(i + 3));
    }
    size_t journals = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path()))
        journals += entry.path().string().ends_with("-journal");
    EXPECT_EQ(journals, KeptDamagedCopies) << "the journals of dropped copies go with them";
    EXPECT_EQ(ReadFileText(directory / "settings.db.corrupt-notacopy"), "left alone");
}

TEST(MoveAside, AMissingFileIsAnErrorNamingIt) {
    ScratchDirectory directory;
    try {
        MoveAside(directory / "absent.json");
        // Reached only if MoveAside returned normally. An exception of another type isn't caught
        // here and fails the test as well.
        FAIL() << "no error";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find("absent.json"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace hog
