#include "testing/game/SearchLevelFile.h"
#include "tools/design/ContentCheck.h"
#include "platform/core/Engine.h"
#include "testing/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>

namespace hog {
namespace {

std::string Covered(const std::filesystem::path& content) {
    test::TempDirectory data;
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = content;
    Engine engine(std::move(options));
    std::string text;
    for (auto& line : ContentCheck::StartingView(engine)) text += line + "\n";
    return text;
}

// The test level: a 20 × 12 area, a view of size 5 that starts at the origin, and a list
// 120 pixels high along the foot of the screen, on a canvas that does not scale. On the
// 720-pixel-high screens the list ends at y -3.33 without the banner; a phone's banner lifts
// its top to y -3.07 (16:9, 100 px) and -3.14 (4:3, 75 px). The objects are one unit square.
class StartingView : public ::testing::Test {
protected:
    std::string Check(std::vector<test::SearchLevelFile::Placed> objects, float startY = 0) {
        test::SearchLevelFile file;
        file.Objects = std::move(objects);
        file.Write(content, "scenes/Level.json");
        auto scene = nlohmann::ordered_json::parse(content.Read("scenes/Level.json"));
        for (auto& child : scene["objects"][0]["children"])
            if (child["name"] == "VirtualCamera") child["transform"]["position"] = {0, startY, -10};
        content.Write("scenes/Level.json", scene.dump(2));
        content.Write("build.json", R"({"scenes": ["scenes/Level.json"]})");
        return Covered(content.Path());
    }
    static test::SearchLevelFile::Placed At(const char* name, float x, float y) {
        return {name, "apple", x, y, std::string("11111111-0000-4000-8000-00000000000") + name[0]};
    }
    test::TempDirectory content;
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
            EXPECT_NE(text.find(std::string("scenes/Level.json: Level/1Apple: ") + c.Covered), std::string::npos) << text;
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
    std::string text = Check({At("1Low", 0, -4.5f), At("2High", 0, -3.5f)}, 1);
    EXPECT_EQ(text.find("Level/1Low:"), std::string::npos) << text;
    EXPECT_NE(text.find("Level/2High: starts 100% covered by the list at the starting view on a 16:9 screen\n"),
              std::string::npos)
        << text;
    // One that starts below the area is held at its foot, as the camera service holds it:
    // the view spans y -6 to 4 there, and the list covers what the middle view leaves below.
    EXPECT_EQ(Check({At("1Low", 0, -5.4f)}), "");
    text = Check({At("1Low", 0, -5.4f)}, -20);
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

// The shipped first place with its compass moved under a piece of the interface as the level
// opens (its view spans y -8 to 2.2, 9.07 units either way on a 16:9 screen, 11.33 on 20:9),
// with the interface of the shipped bootstrap scene over it.
class ShippedStartingView : public ::testing::Test {
protected:
    ShippedStartingView() {
        std::filesystem::copy(HOG_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
        content.Write("build.json", R"({"scenes": ["scenes/Bootstrap.json", "scenes/Library.json"]})");
    }
    void Move(const std::string& name, float x, float y) {
        auto scene = nlohmann::ordered_json::parse(content.Read("scenes/Library.json"));
        for (auto& child : scene["objects"][0]["children"])
            if (child["name"] == name) child["transform"]["position"] = {x, y, 0};
        content.Write("scenes/Library.json", scene.dump(2));
    }
    test::TempDirectory content;
};

TEST_F(ShippedStartingView, AnObjectUnderThePiecesOverTheSceneIsNamedOnTheSmallAndTheWideScreen) {
    struct Case {
        const char* Under;
        const char* Screen;
        float X, Y;
    } cases[] = {
        {"the level label", "16:9", -7.5f, 1.63f},
        {"the level label", "20:9", -9.75f, 1.63f},
        {"the studio overlay's card", "16:9", -7.4f, 0.67f},
        {"the studio overlay's card", "20:9", -9.7f, 0.67f},
        {"the hint buttons", "16:9", 7.54f, -1.25f},
        {"the hint buttons", "20:9", 9.8f, -1.25f},
    };
    EXPECT_EQ(Covered(content.Path()).find("Level/Compass:"), std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Under) + " on " + c.Screen);
        Move("Compass", c.X, c.Y);
        std::string text = Covered(content.Path());
        std::regex line(std::string(R"(scenes/Library\.json: Level/Compass: starts \d+% covered by )") + c.Under +
                        " at the starting view on a " + c.Screen + " screen\n");
        EXPECT_TRUE(std::regex_search(text, line)) << text;
    }
}

} // namespace
} // namespace hog
