/*
 * Runs the content check over the game's own content and over small levels broken on purpose, and
 * compares the lines it returns. The broken levels are written into a fixture's temporary
 * directory, together with a build.json that names the scene to check. A fresh engine on a
 * throwaway data directory then reads them from disk, so a level must be complete there before the
 * check runs. Most expectations look for one line by its text, because a test level gives other
 * complaints too. The last test covers the guids that the scene filler hands out.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "testing/TempDirectory.h"
#include "testing/game/MinigameLevelFile.h"
#include "testing/game/SearchLevelFile.h"
#include "tools/design/ContentCheck.h"
#include "tools/design/SceneFiller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>
#include <set>

namespace hog {
namespace {

// The data directory is declared before the engine, so it is destroyed after it and outlives
// everything the engine may do there.
std::vector<std::string> CheckContent(const std::filesystem::path& contentDirectory) {
    test::TempDirectory data;
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = contentDirectory;
    Engine engine(std::move(options));
    return ContentCheck::Run(engine);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (auto& line : lines) text += line + "\n";
    return text;
}

// The game's own content: a designer who breaks a level learns it here, with the file
// and the object named.
TEST(ContentCheck, ShippedContentHoldsTogether) {
    auto problems = CheckContent(HOG_CONTENT_DIR);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Each test gets a new fixture object, and with it an empty content directory: nothing written by
// one test reaches the next.
class BrokenContent : public ::testing::Test {
protected:
    // The check follows build.json, so the level is listed there as well as written.
    void WriteLevel(test::SearchLevelFile file) {
        file.Write(content, "scenes/Level.json");
        content.Write("build.json", R"({"scenes": ["scenes/Level.json"]})");
    }
    test::TempDirectory content;
};

TEST_F(BrokenContent, NamesTheFileAndTheObjectOfEveryProblem) {
    test::SearchLevelFile file;
    // The twins share a guid; the complaint goes to the second and names the first. Outside has
    // its centre within the area, whose right edge is at x 10, so at 9.8 it is the collider that
    // sticks out and not the position.
    file.Objects = {{"Twin1", "apple", 0, 0, "11111111-0000-4000-8000-000000000001"},
                    {"Twin2", "apple", 2, 0, "11111111-0000-4000-8000-000000000001"},
                    {"Nameless", "bell", -2, 0, ""},
                    {"Outside", "bell", 9.8f, 0, "11111111-0000-4000-8000-000000000003"}};
    WriteLevel(file);
    auto problems = CheckContent(content.Path());
    std::string text = Joined(problems);
    EXPECT_NE(
        text.find(
            "scenes/Level.json: Level/Twin2: guid 11111111-0000-4000-8000-000000000001 is also used by Level/Twin1"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("scenes/Level.json: Level/Nameless: no guid"), std::string::npos) << text;
    EXPECT_NE(text.find("scenes/Level.json: Level/Outside: collider lies outside the playing area"), std::string::npos)
        << text;
    // The kinds of the test level have no pictures of their own.
    EXPECT_NE(text.find("scenes/Level.json: Level/Twin1: kind kinds/apple.json has no picture"), std::string::npos)
        << text;
}

TEST_F(BrokenContent, ViewWiderThanThePlayingAreaIsReported) {
    test::SearchLevelFile file;
    file.Objects = {{"Only", "apple", 0, 0, "11111111-0000-4000-8000-000000000009"}};
    WriteLevel(file);
    // Kept as first written: every call of widest replaces the clamp in this text. Reading the
    // file again would find a clamp already changed, which the pattern would no longer match.
    const std::string level = content.Read("scenes/Level.json");
    auto widest = [&](const char* size) {
        // The clamp holds half heights, so an upper end of 3.9 is a view 7.8 units high. A pattern
        // that matches nothing leaves the level unchanged without an error.
        content.Write("scenes/Level.json", std::regex_replace(level, std::regex(R"("ZoomClamp": \[\s*2,\s*5\s*\])"),
                                                              std::string(R"("ZoomClamp": [2, )") + size + "]"));
        return Joined(CheckContent(content.Path()));
    };
    // The test level's area is 20 by 12: a view 7.8 units high fits it even at 20:9 under a
    // phone's banner (125 of its 1080 pixels).
    auto text = widest("3.9");
    // A 2400 by 1080 screen keeps 955 pixels of height above the banner: 7.8 × 2400 / 955 is 19.6
    // units, within the area's 20.
    EXPECT_EQ(text.find("does not fit"), std::string::npos) << text;
    // At 8 units only the widest screen, with the banner taking the foot of its height, shows past the area.
    text = widest("4");
    // 8 × 2400 / 955 is 20.1 units, just over 20. Without the banner it is 8 × 20 / 9, or 17.8,
    // which fits.
    EXPECT_NE(
        text.find(
            "Level: the widest view (8 units high) does not fit the playing area on a 20:9 screen with the banner"),
        std::string::npos)
        << text;
    // The line end in the pattern picks out the complaint without the banner's suffix.
    EXPECT_EQ(text.find("20:9 screen\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("19.5:9"), std::string::npos) << text;
    EXPECT_EQ(text.find("16:9"), std::string::npos) << text;
    // 13 units is more than the area's height of 12, and 13 × 16 / 9 is 23.1 units wide, so no
    // banner is needed for the refusal.
    text = widest("6.5");
    EXPECT_NE(
        text.find(
            "scenes/Level.json: Level: the widest view (13 units high) does not fit the playing area on a 16:9 screen"),
        std::string::npos)
        << text;
}

// Mended: a balloon level where no character can release a balloon would leave its
// player a minute of empty sky.
TEST_F(BrokenContent, ABalloonLevelWithoutACharacterInsideThePlayingAreaIsRefused) {
    test::MinigameLevelFile file;
    // One character inside is enough, whatever stands outside at x 15.
    file.Pivots = {{"Inside", -3, -4}, {"Outside", 15, -4}};
    file.WriteBalloons(content, "scenes/Level.json");
    content.Write("build.json", R"({"scenes": ["scenes/Level.json"]})");
    const std::string refusal =
        "scenes/Level.json: Level: no character on an animated pivot inside the playing area releases balloons";
    EXPECT_EQ(Joined(CheckContent(content.Path())).find(refusal), std::string::npos);
    // The two ways to fail are tried apart: a pivot beyond the area, and one inside it, at the
    // passing pivot's position, whose last value is false.
    for (auto pivots : {std::vector<test::MinigameLevelFile::Pivot>{{"Outside", 15, -4}},
                        std::vector<test::MinigameLevelFile::Pivot>{{"Empty", -3, -4, false}}}) {
        file.Pivots = pivots;
        file.WriteBalloons(content, "scenes/Level.json");
        std::string text = Joined(CheckContent(content.Path()));
        EXPECT_NE(text.find(refusal), std::string::npos) << text;
    }
}

TEST_F(BrokenContent, EachHidingSpotIsCheckedAndAFailingOneIsNamedWithItsNumber) {
    using test::SearchLevelFile;
    // A usual spot with its outline emptied, to reach the complaint about having nothing to tap.
    nlohmann::ordered_json bare = SearchLevelFile::Spot(2, 2);
    bare["paths"] = nlohmann::ordered_json::array();
    test::SearchLevelFile file;
    file.Objects = {{"Good", "apple", 0, 0, "11111111-0000-4000-8000-000000000001", 1, true, "",
                     nlohmann::ordered_json::array({SearchLevelFile::Spot(3, 2)})},
                    {"Stray",
                     "bell",
                     -3,
                     1,
                     "11111111-0000-4000-8000-000000000002",
                     1,
                     true,
                     "",
                     // Past the area's right edge; under the list at every view; nothing to tap.
                     {SearchLevelFile::Spot(9.8f, 0), SearchLevelFile::Spot(0, -5), bare,
                      SearchLevelFile::Spot(-3, 3)}}};
    WriteLevel(file);
    // The same complaint comes back for several screens. Cutting each line before its zoom or view
    // part makes the repeats equal, and the set keeps one. A line with neither phrase stays whole,
    // since npos is the larger value for min and substr takes it as the rest.
    std::set<std::string> spotLines;
    for (const std::string& line : CheckContent(content.Path()))
        if (line.find(", spot ") != std::string::npos)
            spotLines.insert(
                line.substr(0, std::min(line.find(" at the default zoom"), line.find(" at the starting view"))));
    // Spots count from 1. Good's spot and Stray's fourth are absent because they pass. Spot 2 is
    // centred on the starting view's foot at y -5: half of it is out of sight and the visible half
    // is under the list, hence 50%.
    EXPECT_EQ(spotLines, (std::set<std::string>{
                             "scenes/Level.json: Level/Stray, spot 1: collider lies outside the playing area",
                             "scenes/Level.json: Level/Stray, spot 1: cannot be panned whole into view clear of the "
                             "list and the buttons",
                             "scenes/Level.json: Level/Stray, spot 2: cannot be panned whole into view clear of the "
                             "list and the buttons",
                             "scenes/Level.json: Level/Stray, spot 2: starts 50% covered by the list",
                             "scenes/Level.json: Level/Stray, spot 3: no outline to tap in that spot",
                         }));
}

TEST_F(BrokenContent, AFileThatDoesNotLoadIsReportedWithItsReason) {
    content.Write("build.json", R"({"scenes": ["scenes/Missing.json"]})");
    auto problems = CheckContent(content.Path());
    // Stops here on any other count, as the next line indexes the first problem. A failed load
    // comes back as a line, not as an exception.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("scenes/Missing.json"), std::string::npos) << problems[0];
}

TEST(SceneFiller, GuidsAreCanonicalAndDistinct) {
    // The fixed 4 and the digit from 8 to b are the version and variant marks of a random UUID.
    std::regex canonical("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string guid = SceneFiller::NewGuid();
        EXPECT_TRUE(std::regex_match(guid, canonical)) << guid;
        seen.insert(guid);
    }
    // A repeated guid would leave the set smaller than the number of draws.
    EXPECT_EQ(seen.size(), 200u);
}

} // namespace
} // namespace hog
