#include "ChildProcess.h"

#include "testing/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hog::test {
namespace {

using nlohmann::json;

// The shipped game, headless, on the simulated ad network with every advert filled.
class ShippedGameAdverts : public ::testing::Test {
protected:
    void SetUp() override {
        settings.Write("kit-settings.json", json{{"ZephtideAdvertisingManager",
                                                  {{"InterstitialAdUnitAndroid", "e2e-interstitial"},
                                                   {"RewardedVideoAdUnitAndroid", "e2e-rewarded"},
                                                   {"BannerAdUnitAndroid", "e2e-banner"},
                                                   {"InitializeByDefault", true},
                                                   // As the game ships: its banner comes through its own rules.
                                                   {"ShouldShowBannerAds", false},
                                                   {"sdkKey", "e2e-sdk-key"},
                                                   {"devKey", "e2e-dev-key"}}},
                                                 {"SimulatedAdNetwork",
                                                  {{"initializeAfterSeconds", 1},
                                                   {"fillRate", 1},
                                                   {"loadSeconds", 1},
                                                   {"interstitialSeconds", 5}}}}
                                                .dump());
        hog.emplace(HOG_EXECUTABLE,
                    std::vector<std::string>{"--headless", "--control", "-", "--data-dir", data.Path().string(),
                                             "--content", HOG_CONTENT_DIR, "--config",
                                             (settings.Path() / "kit-settings.json").string()},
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
    // `count` have been found.
    int FindObjects(int count) {
        int found = 0;
        json objects = Command({{"cmd", "find"}, {"component", "HiddenObject"}})["objects"];
        for (const json& object : objects) {
            if (found == count) break;
            if (!object["active"].get<bool>() || object["screen"].is_null()) continue;
            float x = object["screen"][0], y = object["screen"][1];
            if (x < 20 || x > 1080 || y < 200 || y > 700) continue;
            Command({{"cmd", "tap"}, {"x", x}, {"y", y}});
            Command({{"cmd", "advance"}, {"frames", 2}});
            found += !Active(object["path"]);
        }
        return found;
    }
    std::string Log() const { return data.Read("hog.log"); }

    TempDirectory data;
    TempDirectory settings;
    TempDirectory errors;
    std::optional<ChildProcess> hog;
};

TEST_F(ShippedGameAdverts, AfterThreeMinutesFindsBringAnInterstitialAndTheBannerLiftsTheView) {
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

    // The level allows nine finds between interstitials; the tenth brings one.
    ASSERT_EQ(FindObjects(9), 9);
    EXPECT_FALSE(Active("AdNetworkOverlay/Fullscreen"));
    ASSERT_EQ(FindObjects(1), 1);
    EXPECT_TRUE(Active("AdNetworkOverlay/Fullscreen"));
    EXPECT_NE(Log().find("ShowInterstitial"), std::string::npos);

    // It plays its five seconds and closes by itself; the level goes on under the banner.
    Advance(5.5);
    EXPECT_FALSE(Active("AdNetworkOverlay/Fullscreen"));
    EXPECT_TRUE(Active("AdNetworkOverlay/Banner"));
    EXPECT_EQ(FindObjects(1), 1);
    EXPECT_FALSE(Active("AdNetworkOverlay/Fullscreen")) << "the next one waits for nine more finds";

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

} // namespace
} // namespace hog::test
