#include "ChildProcess.h"

#include "testing/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace hog::test {
namespace {

using nlohmann::json;

// The shipped game, headless, on the simulated ad network with every advert filled.
class ShippedGameAdverts : public ::testing::Test {
protected:
    void SetUp() override {
        settings.Write(
            "kit-settings.json",
            json{{"ZephtideAdvertisingManager",
                  {{"InterstitialAdUnitAndroid", "e2e-interstitial"},
                   {"RewardedVideoAdUnitAndroid", "e2e-rewarded"},
                   {"BannerAdUnitAndroid", "e2e-banner"},
                   {"InitializeByDefault", true},
                   // As the game ships: its banner comes through its own rules.
                   {"ShouldShowBannerAds", false},
                   {"sdkKey", "e2e-sdk-key"},
                   {"devKey", "e2e-dev-key"}}},
                 {"SimulatedAdNetwork",
                  {{"initializeAfterSeconds", 1}, {"fillRate", 1}, {"loadSeconds", 1}, {"interstitialSeconds", 5}}}}
                .dump());
        Start(settings.Path() / "kit-settings.json");
    }

    void Start(const std::filesystem::path& config) {
        hog.emplace(HOG_EXECUTABLE,
                    std::vector<std::string>{"--headless", "--control", "-", "--data-dir", data.Path().string(),
                                             "--content", HOG_CONTENT_DIR, "--config", config.string()},
                    errors.Path() / "stderr.txt");
    }

    json Answer(const json& command) {
        hog->WriteLine(command.dump());
        auto line = hog->ReadLine();
        if (!line) {
            ADD_FAILURE() << "no answer to " << command.dump();
            return json::object();
        }
        return json::parse(*line);
    }
    json Command(const json& command) {
        json answer = Answer(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump().substr(0, 300);
        return answer;
    }
    void Advance(double seconds) { Command({{"cmd", "advance"}, {"seconds", seconds}}); }
    // False also for an object that is not there (the ad network draws nothing before
    // its first advert).
    bool Active(const std::string& path) {
        json objects = Answer({{"cmd", "find"}, {"path", path}})["objects"];
        return objects.is_array() && !objects.empty() && objects[0]["active"].get<bool>();
    }
    json Fields(const std::string& path, const std::string& type) {
        json components = Command({{"cmd", "inspect"}, {"path", path}})["components"];
        for (const json& component : components)
            if (component["type"] == type) return component["fields"];
        ADD_FAILURE() << "no " << type << " on " << path;
        return json::object();
    }
    // Taps unfound objects clear of the list, the hint buttons and the banner until
    // `count` have been found, and when the view holds too few, pans it to the right once.
    int FindObjects(int count) {
        int found = TapShownObjects(count);
        if (found == count) return found;
        Command({{"cmd", "drag"}, {"from", {900, 420}}, {"to", {600, 420}}, {"seconds", 0.5}});
        Advance(1);
        return found + TapShownObjects(count - found);
    }
    int TapShownObjects(int count) {
        int found = 0;
        json objects = Command({{"cmd", "find"}, {"component", "HiddenObject"}})["objects"];
        for (const json& object : objects) {
            if (found == count) break;
            if (!object["active"].get<bool>() || object["screen"].is_null()) continue;
            float x = object["screen"][0], y = object["screen"][1];
            if (x < 20 || x > 1260 || y < 200 || y > 700) continue;
            // The hint buttons' column, 164 pixels from the right edge up to the eye's top,
            // and the menu button in the corner above it.
            bool hints = x > 1110 && y<600, menu = x> 1190 && y > 630;
            if (hints || menu) continue;
            Command({{"cmd", "tap"}, {"x", x}, {"y", y}});
            Command({{"cmd", "advance"}, {"frames", 2}});
            found += !Active(object["path"]);
        }
        return found;
    }
    std::string Log() const { return data.Read("hog.log"); }
    json State(const std::string& path, const std::string& type) {
        json components = Command({{"cmd", "inspect"}, {"path", path}})["components"];
        for (const json& component : components)
            if (component["type"] == type) return component["state"];
        ADD_FAILURE() << "no " << type << " on " << path;
        return json::object();
    }
    float LevelTime() { return State("Level", "LevelTimeCounter")["LevelTime"].get<float>(); }
    float Playtime() { return State("App", "App")["Playtime"].get<float>(); }

    TempDirectory data;
    TempDirectory settings;
    TempDirectory errors;
    // Declared last so that the child is destroyed before the directories it uses. It is optional
    // because it can start only once SetUp has written the settings.
    std::optional<ChildProcess> hog;
};

TEST_F(ShippedGameAdverts, AfterFourMinutesInALevelAnInterstitialComesAndTheBannerLiftsTheView) {
    Advance(3);
    // The first tap closes the first-play welcome card.
    Command({{"cmd", "tap"}, {"x", 640}, {"y", 360}});
    Advance(2);
    EXPECT_FALSE(Active("AdNetworkOverlay/Banner")) << "no banner in the first three minutes of play";
    EXPECT_EQ(Fields("Level/MainCamera", "Camera")["viewportRect"]["y"], 0);

    Advance(180);
    EXPECT_TRUE(Active("AdNetworkOverlay/Banner"));
    // 50 density-independent pixels at the headless screen's 96 dots per inch are 30 of
    // its 720 pixels.
    json viewport = Fields("Level/MainCamera", "Camera")["viewportRect"];
    EXPECT_NEAR(viewport["y"].get<double>(), 30.0 / 720, 1e-6) << viewport.dump();
    EXPECT_NEAR(Fields("Level/Canvas", "RectTransform")["anchorMin"][1].get<double>(), 30.0 / 720, 1e-6);

    // Finds never bring an interstitial; four minutes in the level do.
    ASSERT_EQ(FindObjects(10), 10);
    EXPECT_FALSE(Active("AdNetworkOverlay/Fullscreen"));
    Advance(50);
    EXPECT_FALSE(Active("AdNetworkOverlay/Fullscreen"));
    for (int second = 0; second < 30 && !Active("AdNetworkOverlay/Fullscreen"); ++second) Advance(1);
    EXPECT_TRUE(Active("AdNetworkOverlay/Fullscreen"));
    EXPECT_NE(Log().find("ShowInterstitial"), std::string::npos);

    // It plays its five seconds and closes by itself; the level goes on under the banner.
    Advance(5.5);
    EXPECT_FALSE(Active("AdNetworkOverlay/Fullscreen"));
    EXPECT_TRUE(Active("AdNetworkOverlay/Banner"));
    EXPECT_EQ(FindObjects(1), 1);
    EXPECT_FALSE(Active("AdNetworkOverlay/Fullscreen")) << "the next one waits another four minutes";

    // The keys are neither shown nor logged.
    json manager = Fields("Advertising", "ZephtideAdvertisingManager");
    EXPECT_EQ(manager["sdkKey"], "(hidden)");
    EXPECT_EQ(manager["devKey"], "(hidden)");
    EXPECT_EQ(manager["InterstitialAdUnitAndroid"], "e2e-interstitial");
    Command({{"cmd", "quit"}});
    EXPECT_EQ(hog->Wait(), 0);
    std::string log = Log();
    for (const char* key : {"e2e-sdk-key", "e2e-dev-key"}) EXPECT_EQ(log.find(key), std::string::npos) << key;
    std::string analytics = data.Read("analytics.jsonl");
    EXPECT_NE(analytics.find("\"ad-impression\""), std::string::npos) << analytics.substr(0, 2000);
}

// The shipped game with the shipped kit settings, as a player meets it.
class ShippedGamePacing : public ShippedGameAdverts {
protected:
    void SetUp() override { Start(std::filesystem::path(HOG_CONTENT_DIR) / "../config/kit-settings.json"); }

    // Plays second by second until `done`, noting when a full-screen advert comes up and
    // checking that the clocks of play stand still under it.
    void PlayUntil(const std::function<bool()>& done, int seconds) {
        for (int second = 0; second < seconds && !done(); ++second) {
            double time = Command({{"cmd", "advance"}, {"seconds", 1}})["time"];
            bool now = Active("AdNetworkOverlay/Fullscreen");
            float nowLevelTime = LevelTime(), nowPlaytime = Playtime();
            if (now && !showing) {
                shows.push_back(time);
                EXPECT_GE(nowLevelTime, 60) << "none in a level's first minute";
            }
            if (now && showing) {
                EXPECT_EQ(nowLevelTime, levelTime) << "the level clock stands still under an advert";
                EXPECT_EQ(nowPlaytime, playtime) << "and so does the play time";
            }
            showing = now;
            levelTime = nowLevelTime;
            playtime = nowPlaytime;
        }
        ASSERT_TRUE(done());
    }
    float AdvertTimer() { return State("Level", "AdvertismentManager")["timer"].get<float>(); }

    std::vector<double> shows;
    bool showing = false;
    float levelTime = 0, playtime = 0;
};

TEST_F(ShippedGamePacing, InterstitialsWaitTheirTurnLeaveCompletionsAloneAndStopTheClocks) {
    Advance(3);
    Command({{"cmd", "tap"}, {"x", 640}, {"y", 360}});
    // The first level's last find comes just before its advert is due, so that the advert
    // would fall on the completion or its curtain.
    PlayUntil([&] { return AdvertTimer() >= 246; }, 300);
    ASSERT_TRUE(shows.empty());
    Command({{"cmd", "debug"}, {"press", "FinishLevel"}});
    for (int second = 0; second < 30; ++second) {
        Advance(1);
        EXPECT_FALSE(Active("AdNetworkOverlay/Fullscreen")) << "no advert on a completion or its curtain";
        json shell = State("App", "App");
        if (shell["CurrentLevel"] == 1 && !shell["Loading"].get<bool>()) break;
    }
    ASSERT_EQ(State("App", "App")["CurrentLevel"], 1);

    // The next level plays long enough for two.
    PlayUntil([&] { return shows.size() == 2 && !showing; }, 600);
    EXPECT_GE(shows[1] - shows[0], 240);
    Command({{"cmd", "quit"}});
    EXPECT_EQ(hog->Wait(), 0);
}

} // namespace
} // namespace hog::test
