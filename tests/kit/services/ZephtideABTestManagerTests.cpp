/*
 * Checks how remote configuration switches adverts and the overlay off or leaves them on. Build
 * makes a scene with the managers, Arrive then puts values into the fake analytics SDK and steps
 * until the test manager has evaluated them. A test reads the value of its key, and each of its
 * variations runs its On actions if its text occurs in that value and its Off actions if not.
 * Results are read from the advertising manager, the recorded overlay calls and the log lines.
 * Evaluation happens once per manager, so each new value needs a newly built kit.
 */
#include "kit/ads/ZephtideAdvertisingManager.h"
#include "kit/services/ZephtideABTestManager.h"
#include "kit/services/ZephtideAnalyticsManager.h"
#include "kit/services/ZephtideTarnManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFile.h"
#include "platform/settings/KitSettings.h"
#include "testing/AdFakes.h"
#include "testing/EngineFixture.h"
#include "testing/RecordingOverlayLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace hog {
namespace {

using Lines = std::vector<std::string>;

class ABSwitches : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fakes = test::AdFakes::Install();
        auto library = std::make_unique<RecordingOverlayLibrary>();
        // The raw pointer is taken before ownership moves to Sdks; it is for reading the recorded
        // calls only.
        overlay = library.get();
        Sdks::Install(std::move(library));
        KitSettings::Set({{"ZephtideAdvertisingManager", {{"InitializeByDefault", true}}}});
    }

    // The kit as the bootstrap scene has it: analytics, adverts, overlay and the switches.
    void Build(std::function<void(Scene&, ZephtideABTestManager&)> configure = {}) {
        Scene& scene = engine->NewScene("Kit");
        scene.CreateObject("Analytics").AddComponent<ZephtideAnalyticsManager>();
        advertising = &scene.CreateObject("Advertising").AddComponent<ZephtideAdvertisingManager>();
        tarn = &scene.CreateObject("Tarn").AddComponent<ZephtideTarnManager>();
        abTests = &scene.CreateObject("ABTests").AddComponent<ZephtideABTestManager>();
        // Runs when the components exist but the scene is not active yet, so that tests can be
        // added to the manager before it starts.
        if (configure) configure(scene, *abTests);
        engine->ActivateScene(scene);
        Step();
    }

    // Remote configuration arrives with these values (none: the key is absent).
    void Arrive(std::vector<std::pair<std::string, std::string>> values) {
        for (auto& [key, value] : values) fakes.Analytics->RemoteValues[key] = value;
        // The values alone are not enough: the content text must be more than an empty object
        // before the configuration counts as ready. What it says does not matter here, since tests
        // read RemoteValues.
        fakes.Analytics->RemoteContent = R"({"some":"content"})";
        fakes.Analytics->Ready = true;
        // Leaves frames for the readiness to be noticed and for the tests to run.
        Step(2);
    }

    Lines ABLines() const {
        Lines lines;
        // Keeps only the manager's own lines, in the order logged, so that other log output does
        // not disturb the exact comparisons.
        for (const LogEntry& entry : log->Entries())
            if (entry.Text.starts_with("Zephtide AB Test")) lines.push_back(entry.Text);
        return lines;
    }
    // Looks through the whole record, so it stays true once the overlay has been hidden, whatever
    // is called later.
    bool OverlayHidden() const {
        auto calls = overlay->Calls();
        return std::find(calls.begin(), calls.end(), "hideTarn") != calls.end();
    }

    // Held by pointer so that a test with several cases can start each one with an empty log.
    std::unique_ptr<LogCapture> log = std::make_unique<LogCapture>();
    test::AdFakes fakes;
    RecordingOverlayLibrary* overlay = nullptr;
    ZephtideAdvertisingManager* advertising = nullptr;
    ZephtideTarnManager* tarn = nullptr;
    ZephtideABTestManager* abTests = nullptr;
};

TEST_F(ABSwitches, TheAdsTestSwitchesOffWhatItsValueDoesNotName) {
    struct Case {
        const char* Name;
        std::optional<std::string> Value;
        bool AdsOff, OverlayOff;
        Lines Logged;
    };
    // A variation matches as a plain, case-sensitive piece of the value: "loads" contains "ads"
    // and keeps adverts on, while "ADS,TARN" matches neither. An empty value switches both off,
    // but an absent key switches nothing, although both log the same '' line. Variations that are
    // not matched leave no line.
    const Case cases[] = {
        {"both named",
         "ads,tarn",
         false,
         false,
         {"Zephtide AB Test : Ready", "Zephtide AB Test : Test 'ads' : 'ads,tarn'",
          "Zephtide AB Test : Variation 'ads'", "Zephtide AB Test : Variation 'tarn'"}},
        {"only the overlay",
         "tarn",
         true,
         false,
         {"Zephtide AB Test : Ready", "Zephtide AB Test : Test 'ads' : 'tarn'", "Zephtide AB Test : Variation 'tarn'"}},
        {"only adverts",
         "ads",
         false,
         true,
         {"Zephtide AB Test : Ready", "Zephtide AB Test : Test 'ads' : 'ads'", "Zephtide AB Test : Variation 'ads'"}},
        {"inside a longer word",
         "loads",
         false,
         true,
         {"Zephtide AB Test : Ready", "Zephtide AB Test : Test 'ads' : 'loads'", "Zephtide AB Test : Variation 'ads'"}},
        {"other letter case",
         "ADS,TARN",
         true,
         true,
         {"Zephtide AB Test : Ready", "Zephtide AB Test : Test 'ads' : 'ADS,TARN'"}},
        {"neither", "", true, true, {"Zephtide AB Test : Ready", "Zephtide AB Test : Test 'ads' : ''"}},
        {"key absent", std::nullopt, false, false, {"Zephtide AB Test : Ready", "Zephtide AB Test : Test 'ads' : ''"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Called again for each case, on top of the fixture's own call, because an evaluated kit
        // would ignore the next value.
        SetUp();
        Build();
        if (c.Value)
            Arrive({{"ads", *c.Value}});
        else
            Arrive({});
        EXPECT_EQ(advertising->AdsDisabled(), c.AdsOff);
        EXPECT_EQ(OverlayHidden(), c.OverlayOff);
        EXPECT_EQ(ABLines(), c.Logged);
        // Six seconds at 60 frames a second, enough for an overlay that is still on to launch,
        // which it must do exactly once.
        Step(6 * 60);
        auto calls = overlay->Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "launch"), c.OverlayOff ? 0 : 1)
            << "a switched-off overlay never launches";
        // The engine goes before the log is replaced, so nothing from its shutdown lands in the
        // next case's lines.
        engine.reset();
        log = std::make_unique<LogCapture>();
    }
}

TEST_F(ABSwitches, WithoutRemoteConfigurationNothingIsSwitched) {
    Build();
    Step(6 * 60);
    EXPECT_FALSE(advertising->AdsDisabled());
    EXPECT_FALSE(OverlayHidden());
    EXPECT_TRUE(ABLines().empty());
}

TEST_F(ABSwitches, TheTestsAreEvaluatedOnceOnTheFirstReadiness) {
    Build();
    Arrive({{"ads", "ads,tarn"}});
    // "none" names neither variation, so a second evaluation would switch both off and add lines.
    // Both signals are then sent, the facade's ready event and the SDK's update, to show that
    // neither starts one.
    fakes.Analytics->RemoteValues["ads"] = "none";
    ZephtideAnalyticsManager::OnRemoteConfigsReady().Raise();
    fakes.Analytics->RaiseRemoteConfigsUpdated();
    Step(2);
    EXPECT_FALSE(advertising->AdsDisabled()) << "later configuration is not applied";
    EXPECT_FALSE(OverlayHidden());
    // The readiness, the test and its two variations, one line each.
    EXPECT_EQ(ABLines().size(), 4u);
}

TEST_F(ABSwitches, ConfigurationReadyBeforeTheManagerStillCounts) {
    // Everything is in place before the manager exists, so it cannot rely on hearing a change. The
    // value does not name the overlay, which must therefore end up hidden.
    fakes.Analytics->RemoteValues["ads"] = "ads";
    fakes.Analytics->RemoteContent = R"({"ads":"ads"})";
    fakes.Analytics->Ready = true;
    Build();
    Step(2);
    EXPECT_TRUE(OverlayHidden());
    const Lines lines = ABLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Zephtide AB Test : Ready"), 1);
}

// A studio's own test, bound in the scene: the scene's tests run first, in list order,
// then the built-in one; an empty variation text is on whenever its key has a value.
TEST_F(ABSwitches, TestsBoundInTheSceneRunTheirActionsInOrder) {
    std::vector<std::string> ran;
    Build([&](Scene&, ZephtideABTestManager& manager) {
        ZephtideABTestManager::Test test;
        test.Key = "overlay_trial";
        ZephtideABTestManager::Variation always("");
        always.On.AddListener([&] { ran.push_back("always on"); });
        always.Off.AddListener([&] { ran.push_back("always off"); });
        ZephtideABTestManager::Variation late("late");
        late.On.AddListener([&] { ran.push_back("late on"); });
        // Actions come in two forms that may be mixed: a call stored as a component with an
        // operation name, and a listener in code. Here both must run for the same variation.
        late.Off.Calls.push_back({tarn, "Disable"});
        late.Off.AddListener([&] { ran.push_back("late off"); });
        test.Variations = {always, late};
        manager.Tests.push_back(test);
    });
    Arrive({{"overlay_trial", "early"}, {"ads", "ads,tarn"}});
    // "late" does not occur in "early", so its Off side runs, while the empty text counts as on.
    EXPECT_EQ(ran, (std::vector<std::string>{"always on", "late off"}));
    EXPECT_TRUE(OverlayHidden()) << "the bound call reached the overlay manager";
    // The overlay was hidden by the studio's test although the built-in test names it; being
    // matched there does not bring it back.
    EXPECT_EQ(ABLines(), (Lines{"Zephtide AB Test : Ready", "Zephtide AB Test : Test 'overlay_trial' : 'early'",
                                "Zephtide AB Test : Variation ''", "Zephtide AB Test : Test 'ads' : 'ads,tarn'",
                                "Zephtide AB Test : Variation 'ads'", "Zephtide AB Test : Variation 'tarn'"}));
}

TEST_F(ABSwitches, ABoundCallThatCannotRunIsOneErrorAndTheRestGoOn) {
    std::vector<std::string> ran;
    Build([&](Scene&, ZephtideABTestManager& manager) {
        ZephtideABTestManager::Test test;
        test.Key = "trial";
        ZephtideABTestManager::Variation variation("x");
        // The two ways a stored call can fail: an operation that the component does not have, and
        // no component at all. The listener after them must still run.
        variation.Off.Calls.push_back({tarn, "Explode"});
        variation.Off.Calls.push_back({nullptr, "Disable"});
        variation.Off.AddListener([&] { ran.push_back("listener"); });
        test.Variations = {variation};
        manager.Tests.push_back(test);
    });
    // "y" does not contain "x", so the Off actions run. The "ads" value names both built-in
    // variations, so a hidden overlay could only come from the broken calls.
    Arrive({{"trial", "y"}, {"ads", "ads,tarn"}});
    EXPECT_TRUE(
        log->Contains(LogLevel::Error, "Action \"Explode\" not run: ZephtideTarnManager has no such operation"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Action \"Disable\" not run: its component is gone or was never set"));
    EXPECT_EQ(ran, (std::vector<std::string>{"listener"}));
    EXPECT_FALSE(OverlayHidden());
}

// The scene file form of a bound test: a component reference and an operation name.
TEST_F(ABSwitches, ATestReadFromASceneFileCallsItsBoundOperation) {
    // The target names an object of the same file and a component on it, here one listed before
    // the test manager.
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(R"({"objects":[
        {"name":"Analytics","components":[{"type":"ZephtideAnalyticsManager"}]},
        {"name":"Tarn","components":[{"type":"ZephtideTarnManager"}]},
        {"name":"ABTests","components":[{"type":"ZephtideABTestManager","fields":{"Tests":[
            {"Key":"overlay","Variations":[{"Value":"on","On":{"calls":[]},
             "Off":{"calls":[{"target":{"object":"Tarn","component":"ZephtideTarnManager"},"operation":"Disable"}]}}]}
        ]}}]}
    ]})");
    Scene& scene = engine->NewScene("FromFile");
    LoadSceneFile(scene, ParsedSceneFile{"scenes/Kit.json", file, ""});
    engine->ActivateScene(scene);
    Step();
    // "off" does not contain "on", so the Off call runs. The "ads" key is absent and switches
    // nothing, which leaves the bound operation as the only cause of the hidden overlay.
    Arrive({{"overlay", "off"}});
    EXPECT_TRUE(OverlayHidden());
}

} // namespace
} // namespace hog
