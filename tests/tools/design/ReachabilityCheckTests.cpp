#include "platform/core/Engine.h"
#include "testing/TempDirectory.h"
#include "testing/game/SearchLevelFile.h"
#include "tools/design/ContentCheck.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <sstream>

namespace hog {
namespace {

// A check's lines over the content that hold `containing`, each ended by a new line.
std::string Lines(const std::filesystem::path& content, std::vector<std::string> (*check)(Engine&),
                  const char* containing) {
    test::TempDirectory data;
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = content;
    Engine engine(std::move(options));
    std::string text;
    for (auto& line : check(engine))
        if (line.find(containing) != std::string::npos) text += line + "\n";
    return text;
}

// The content check's lines about objects that cannot be panned clear.
std::string Unreachable(const std::filesystem::path& content) { return Lines(content, ContentCheck::Run, "panned"); }
// The starting-view check's lines.
std::string Covered(const std::filesystem::path& content) { return Lines(content, ContentCheck::StartingView, ""); }

// The test level: a 20 × 12 area, a view that starts at size 5 (72 pixels a unit on a
// 1280 × 720 screen, 720 pixels high on 960 × 720 too), so the lowest view spans y -6 to 4
// and the list (600 × 120 pixels, centred at the bottom) ends at y -4.333 there.
class Reachability : public ::testing::Test {
protected:
    std::string Check(std::vector<test::SearchLevelFile::Placed> objects, float startSize = 5, float startY = 0) {
        test::SearchLevelFile file;
        file.Objects = std::move(objects);
        file.Write(content, "scenes/Level.json");
        auto scene = nlohmann::ordered_json::parse(content.Read("scenes/Level.json"));
        for (auto& child : scene["objects"][0]["children"])
            if (child["name"] == "VirtualCamera") {
                child["transform"]["position"] = {0, startY, -10};
                child["components"][0]["fields"]["orthographicSize"] = startSize;
            }
        content.Write("scenes/Level.json", scene.dump(2));
        content.Write("build.json", R"({"scenes": ["scenes/Level.json"]})");
        return lines(content.Path());
    }
    static test::SearchLevelFile::Placed At(const char* name, float x, float y) {
        return {name, "apple", x, y, std::string("11111111-0000-4000-8000-00000000000") + name[0]};
    }
    std::string (*lines)(const std::filesystem::path&) = Unreachable;
    test::TempDirectory content;
};

TEST_F(Reachability, ObjectsThatClearTheListPass) {
    // In the middle; just above the list's top at the lowest view under a phone's banner; in
    // a bottom corner, beside the list on either screen.
    EXPECT_EQ(Check({At("1Middle", 0, 0), At("2High", 0, -3.5f), At("3Corner", -9.5f, -5.5f)}), "");
}

TEST_F(Reachability, TheBannerIsAsTallAsOnAPhoneOfTheScreensDensity) {
    // Clear of the list by some pixels without the banner; a 720p phone draws the banner's
    // 50 dp at 320 dpi, 100 px, and the lowest view and the list above it leave the object's
    // foot under the list's top edge. A 50 px banner would have left it clear.
    std::string text = Check({At("1High", 0, -3.7f)});
    EXPECT_EQ(text.find("16:9 screen\n"), std::string::npos) << text;
    EXPECT_NE(text.find(
                  "Level/1High: cannot be panned whole into view clear of the list and the buttons at the default "
                  "zoom on a 16:9 screen with the banner (its foot stays 9 px under the list's top edge)"),
              std::string::npos)
        << text;
}

TEST_F(Reachability, AnObjectThatStaysUnderTheListIsNamedWithTheShortfall) {
    std::string text = Check({At("1Low", 0, -4)});
    // Its foot, y -4.5, stays 12 pixels under the list's top edge (y -4.333) on both screens.
    EXPECT_NE(text.find(
                  "scenes/Level.json: Level/1Low: cannot be panned whole into view clear of the list and the "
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

// The same level as it opens, the view at the origin; the list's canvas does not scale. On
// the 720-pixel-high screens the list ends at y -3.33 without the banner; a phone's banner
// lifts its top to y -3.07 (16:9, 100 px) and -3.14 (4:3, 75 px). The objects are one unit square.
class StartingView : public Reachability {
protected:
    StartingView() { lines = Covered; }
};

TEST_F(StartingView, AQuarterUnderTheListIsTheMost) {
    struct Case {
        float Y;
        const char* Covered; // the screens it is refused on, by the share of it under the list
    } cases[] = {
        {0, ""},
        // Its foot 0.2 units under the list's top under the 16:9 banner: 13 %.
        {-2.7f, ""},
        // 17 % under the list without the banner, 44 % under the 16:9 banner.
        {-3.0f, "starts 44% covered by the list at the starting view on a 16:9 screen with the banner\n"},
        {-4.5f, "starts 100% covered by the list at the starting view on a 16:9 screen\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Y);
        std::string text = Check({At("1Apple", 0, c.Y)});
        if (*c.Covered == 0)
            EXPECT_EQ(text, "");
        else
            EXPECT_NE(text.find(std::string("scenes/Level.json: Level/1Apple: ") + c.Covered), std::string::npos)
                << text;
    }
    // Without the banner the list covers 17 % of the third; under the banner 44 % and 35 %.
    std::string text = Check({At("1Apple", 0, -3.0f)});
    EXPECT_EQ(text.find("screen\n"), std::string::npos) << text;
    EXPECT_NE(text.find("starts 35% covered by the list at the starting view on a 4:3 screen with the banner\n"),
              std::string::npos)
        << text;
}

TEST_F(StartingView, TheStartingPositionDecides) {
    // A view that starts a unit higher leaves the low object below it and the list over the other.
    std::string text = Check({At("1Low", 0, -4.5f), At("2High", 0, -3.5f)}, 5, 1);
    EXPECT_EQ(text.find("Level/1Low:"), std::string::npos) << text;
    EXPECT_NE(text.find("Level/2High: starts 100% covered by the list at the starting view on a 16:9 screen\n"),
              std::string::npos)
        << text;
    // One that starts below the area is held at its foot, as the camera service holds it:
    // the view spans y -6 to 4 there, and the list covers what the middle view leaves below.
    EXPECT_EQ(Check({At("1Low", 0, -5.4f)}), "");
    text = Check({At("1Low", 0, -5.4f)}, 5, -20);
    EXPECT_NE(text.find("Level/1Low: starts 100% covered by the list at the starting view on a 16:9 screen\n"),
              std::string::npos)
        << text;
}

TEST_F(StartingView, AnObjectBesideTheListStaysClear) {
    // Without the banner the list spans 4.17 units either way of the middle on every screen;
    // the object's edge is 0.1 beyond it, and 0.1 within it the next time.
    std::string text = Check({At("1Side", -4.77f, -4.5f)});
    EXPECT_EQ(text.find("screen\n"), std::string::npos) << text;
    text = Check({At("1Side", -4.57f, -4.5f)});
    EXPECT_EQ(text.find("screen\n"), std::string::npos) << "a tenth is not a quarter: " << text;
    text = Check({At("1Side", -4.07f, -4.5f)});
    EXPECT_NE(text.find("Level/1Side: starts 60% covered by the list at the starting view on a 4:3 screen\n"),
              std::string::npos)
        << text;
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
    void MoveSpot(const std::string& name, size_t spot, float x, float y) {
        auto scene = nlohmann::ordered_json::parse(content.Read("scenes/Library.json"));
        for (auto& child : scene["objects"][0]["children"])
            if (child["name"] == name)
                for (auto& component : child["components"])
                    if (component["type"] == "HiddenObject")
                        component["fields"]["spots"][spot - 1]["position"] = {x, y, 0};
        content.Write("scenes/Library.json", scene.dump(2));
    }
    void PutOverlayOnTheRight() {
        std::string bootstrap = content.Read("scenes/Bootstrap.json");
        bootstrap = std::regex_replace(bootstrap, std::regex(R"("overlayPadding": 80)"),
                                       R"("overlaySide": "right", "overlayPadding": 80)");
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
                                   content.Path() / "scenes/Library.json",
                                   std::filesystem::copy_options::overwrite_existing);
        Move(c.Object, c.X, c.Y);
        std::string text = Unreachable();
        for (const char* screen : {"16:9", "20:9"})
            EXPECT_NE(text.find(
                          fmt::format("scenes/Library.json: Level/{}: cannot be panned whole into view clear of the "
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
        EXPECT_NE(text.find(
                      fmt::format("scenes/Library.json: Level/Compass: cannot be panned whole into view clear of the "
                                  "list and the buttons at the default zoom on a {} screen in the left-handed layout\n",
                                  screen)),
                  std::string::npos)
            << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.ends_with(" in the left-handed layout"))
            << "the right-handed layout leaves it clear: " << line;
}

TEST_F(ShippedPlace, TheOverlaysCardIsProvedOnTheSideItIsOn) {
    Move("Key", -12.2f, 6.35f);
    PutOverlayOnTheRight();
    // In the right-handed layout; the left-handed one puts other pieces in that corner.
    std::string text = Unreachable();
    EXPECT_FALSE(std::regex_search(text, std::regex("Level/Key: (?![^\n]*left-handed)"))) << text;
}

// The compass moved under a piece of the interface as the level opens: its view spans y -8 to
// 2.2, 9.07 units either way on a 16:9 screen, 11.33 on 20:9.
TEST_F(ShippedPlace, AnObjectUnderAPieceOfTheUiAsItOpensIsNamedOnTheSmallAndTheWideScreen) {
    struct Case {
        const char* Under;
        const char* Screen;
        float X, Y;
    } cases[] = {
        {"the level label", "16:9", -7.5f, 1.63f},           {"the level label", "20:9", -9.75f, 1.63f},
        {"the studio overlay's card", "16:9", -7.4f, 0.67f}, {"the studio overlay's card", "20:9", -9.7f, 0.67f},
        {"the hint buttons", "16:9", 7.54f, -1.25f},         {"the hint buttons", "20:9", 9.8f, -1.25f},
    };
    EXPECT_EQ(hog::Covered(content.Path()).find("Level/Compass:"), std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Under) + " on " + c.Screen);
        Move("Compass", c.X, c.Y);
        std::string text = hog::Covered(content.Path());
        std::regex line(std::string(R"(scenes/Library\.json: Level/Compass: starts \d+% covered by )") + c.Under +
                        " at the starting view on a " + c.Screen + " screen\n");
        EXPECT_TRUE(std::regex_search(text, line)) << text;
    }
}

// The suite's content check refuses it too, in whichever spot the place opens with it.
TEST_F(ShippedPlace, TheContentCheckRefusesAnObjectThatStartsUnderTheUiInAnySpot) {
    auto covered = [&] { return Lines(content.Path(), ContentCheck::Run, "at the starting view"); };
    EXPECT_EQ(covered(), "");
    Move("Compass", 7.54f, -1.25f);
    MoveSpot("Candle", 1, -9.75f, 1.63f);
    std::string text = covered();
    EXPECT_TRUE(std::regex_search(
        text,
        std::regex(
            R"(scenes/Library\.json: Level/Compass: starts \d+% covered by the hint buttons at the starting view on a 16:9 screen\n)")))
        << text;
    EXPECT_TRUE(std::regex_search(
        text,
        std::regex(
            R"(scenes/Library\.json: Level/Candle, spot 1: starts \d+% covered by the level label at the starting view on a 20:9 screen\n)")))
        << text;
    EXPECT_EQ(text.find("Level/Candle:"), std::string::npos) << "the candle's own spot stays clear: " << text;
}

} // namespace
} // namespace hog
