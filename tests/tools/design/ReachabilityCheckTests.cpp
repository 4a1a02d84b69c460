#include "testing/game/SearchLevelFile.h"
#include "tools/design/ContentCheck.h"
#include "platform/core/Engine.h"
#include "testing/TempDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <sstream>

namespace hog {
namespace {

// The content check's lines about objects that cannot be panned clear, one a line.
std::string Unreachable(const std::filesystem::path& content) {
    test::TempDirectory data;
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = content;
    Engine engine(std::move(options));
    std::string text;
    for (auto& line : ContentCheck::Run(engine))
        if (line.find("panned") != std::string::npos) text += line + "\n";
    return text;
}

// The test level: a 20 × 12 area, a view that starts at size 5 (72 pixels a unit on a
// 1280 × 720 screen, 720 pixels high on 960 × 720 too), so the lowest view spans y -6 to 4
// and the list (600 × 120 pixels, centred at the bottom) ends at y -4.333 there.
class Reachability : public ::testing::Test {
protected:
    std::string Check(std::vector<test::SearchLevelFile::Placed> objects, float startSize = 5) {
        test::SearchLevelFile file;
        file.Objects = std::move(objects);
        file.Write(content, "scenes/Level.json");
        std::string scene = content.Read("scenes/Level.json");
        scene = std::regex_replace(scene, std::regex(R"("VirtualCamera",\s*"fields": \{\s*"orthographicSize": 5)"),
                                   "\"VirtualCamera\", \"fields\": {\"orthographicSize\": " + std::to_string(startSize));
        content.Write("scenes/Level.json", scene);
        content.Write("build.json", R"({"scenes": ["scenes/Level.json"]})");
        return Unreachable(content.Path());
    }
    static test::SearchLevelFile::Placed At(const char* name, float x, float y) {
        return {name, "apple", x, y, std::string("11111111-0000-4000-8000-00000000000") + name[0]};
    }
    test::TempDirectory content;
};

TEST_F(Reachability, ObjectsThatClearTheListPass) {
    // In the middle; just above the list's top at the lowest view; in a bottom corner,
    // beside the list on either screen.
    EXPECT_EQ(Check({At("1Middle", 0, 0), At("2High", 0, -3.7f), At("3Corner", -9.5f, -5.5f)}), "");
}

TEST_F(Reachability, AnObjectThatStaysUnderTheListIsNamedWithTheShortfall) {
    std::string text = Check({At("1Low", 0, -4)});
    // Its foot, y -4.5, stays 12 pixels under the list's top edge (y -4.333) on both screens.
    EXPECT_NE(text.find("scenes/Level.json: Level/1Low: cannot be panned whole into view clear of the list and the "
                        "buttons at the default zoom on a 16:9 screen (its foot stays 12 px under the list's top edge)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Level/1Low: cannot be panned whole into view clear of the list and the buttons at the default "
                        "zoom on a 4:3 screen"),
              std::string::npos)
        << text;
}

TEST_F(Reachability, EachScreenIsProvedOnItsOwn) {
    // At the bottom, 3 units left of the middle: a 16:9 view pans only 1.1 units either way
    // and leaves it over the list; a 4:3 view pans 3.3 units and brings it beside the list.
    std::string text = Check({At("1Side", -3, -5.5f)});
    EXPECT_EQ(text.find("4:3"), std::string::npos) << text;
    EXPECT_NE(text.find("Level/1Side: cannot be panned whole into view clear of the list and the buttons at the "
                        "default zoom on a 16:9 screen"),
              std::string::npos)
        << text;
}

TEST_F(Reachability, TheViewsStartingSizeDecides) {
    // Starting closer (size 3), the lowest view reaches y -6 and the list ends at -5.
    EXPECT_EQ(Check({At("1Low", 0, -4)}, 3), "");
}

// The shipped first place with one object moved into a corner of the playing area, where a
// piece of the UI over the scene stands; the UI of the shipped bootstrap scene is there too.
class ShippedPlace : public ::testing::Test {
protected:
    ShippedPlace() {
        std::filesystem::copy(HOG_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
        content.Write("build.json", R"({"scenes": ["scenes/Bootstrap.json", "scenes/Library.json"]})");
    }
    void Move(const std::string& name, float x, float y) {
        auto scene = nlohmann::ordered_json::parse(content.Read("scenes/Library.json"));
        for (auto& child : scene["objects"][0]["children"])
            if (child["name"] == name) child["transform"]["position"] = {x, y, 0};
        content.Write("scenes/Library.json", scene.dump(2));
    }
    void PutOverlayOnTheRight() {
        std::string bootstrap = content.Read("scenes/Bootstrap.json");
        bootstrap = std::regex_replace(bootstrap, std::regex(R"("overlayPadding": 80)"), R"("overlaySide": "right", "overlayPadding": 80)");
        content.Write("scenes/Bootstrap.json", bootstrap);
    }
    std::string Unreachable() const { return hog::Unreachable(content.Path()); }
    test::TempDirectory content;
};

TEST_F(ShippedPlace, AnObjectUnderAPieceOfTheUiIsNamedOnTheSmallAndTheWideScreen) {
    struct Case {
        const char* Under;
        const char* Object;
        float X, Y;
    } cases[] = {
        {"the level label", "Key", -12.2f, 7.6f},
        {"the menu button", "Bell", 12.4f, 7.3f},
        {"the hint buttons", "Compass", 12.3f, -4.9f},
        {"the studio overlay's card", "Key", -12.2f, 6.35f},
    };
    EXPECT_EQ(Unreachable(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Under);
        std::filesystem::copy_file(std::filesystem::path(HOG_CONTENT_DIR) / "scenes/Library.json",
                                   content.Path() / "scenes/Library.json", std::filesystem::copy_options::overwrite_existing);
        Move(c.Object, c.X, c.Y);
        std::string text = Unreachable();
        for (const char* screen : {"16:9", "20:9"})
            EXPECT_NE(text.find(fmt::format("scenes/Library.json: Level/{}: cannot be panned whole into view clear of the "
                                            "list and the buttons at the default zoom on a {} screen\n",
                                            c.Object, screen)),
                      std::string::npos)
                << text;
    }
}

TEST_F(ShippedPlace, AnObjectUnderTheHintButtonsOfTheLeftHandedLayoutIsNamedForThatLayoutOnly) {
    Move("Compass", -12.3f, -4.9f);
    std::string text = Unreachable();
    for (const char* screen : {"16:9", "20:9"})
        EXPECT_NE(text.find(fmt::format("scenes/Library.json: Level/Compass: cannot be panned whole into view clear of the "
                                        "list and the buttons at the default zoom on a {} screen in the left-handed layout\n",
                                        screen)),
                  std::string::npos)
            << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.ends_with(" in the left-handed layout")) << "the right-handed layout leaves it clear: " << line;
}

TEST_F(ShippedPlace, TheOverlaysCardIsProvedOnTheSideItIsOn) {
    Move("Key", -12.2f, 6.35f);
    PutOverlayOnTheRight();
    EXPECT_EQ(Unreachable(), "");
}

} // namespace
} // namespace hog
