/*
 * Plays the shipped game's privacy form and privacy settings by tapping the screen, with a
 * simulated ad network that says whether consent applies. Start builds a new engine on the same
 * data directory, installs recording analytics and begins loading the bootstrap scene; frames
 * stepped afterwards bring up the level and the network's report. Tests that look at a later run
 * quit the engine and call Start again, so answers survive through the stored data alone. Objects
 * are addressed by scene path and must be visible before they are tapped.
 */
#include "game/level/GameLevel.h"
#include "game/shell/App.h"
#include "kit/ads/ZephtidePrivacyManager.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdk/Sdks.h"
#include "platform/settings/KitSettings.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/RectTransform.h"
#include "testing/RecordingAnalyticsSdk.h"
#include "testing/TempDirectory.h"
#include "testing/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hog {
namespace {

// The shipped game from its own bootstrap scene, on the simulated ad network, driven by
// taps on the screen as a player would.
class ShippedPrivacy : public ::testing::Test {
protected:
    void TearDown() override { engine.reset(); }

    // consent: the simulated network's setting, "applies" or "doesNotApply".
    void Start(const std::string& consent) {
        // Destroys the old engine before the new one is built. The assignment below would do it
        // the other way round, and two engines would exist for a moment.
        engine.reset();
        engine = test::ShippedGameEngine(data);
        // The network reports 1.5 s after it is initialised, and the waits in the tests rest on
        // that: no form after 1 s, the form after 2.5 s.
        KitSettings::Set({{"ZephtideAdvertisingManager", {{"InitializeByDefault", true}, {"sdkKey", "test-key"}}},
                          {"SimulatedAdNetwork", {{"consent", consent}, {"initializeAfterSeconds", 1.5}}}});
        // Sdks takes ownership below. The raw pointer is for reading the recorded calls and refers
        // to the recorder of the latest Start.
        analytics = new RecordingAnalyticsSdk;
        Sdks::Install(std::unique_ptr<IAnalyticsSdk>(analytics));
        Sdks::Install(std::make_unique<RecordingSecondAnalyticsSdk>());
        StoredSettings::SetInt("TUTORIAL", 1);
        // The load is asynchronous and no frame has run when Start returns, so a test can still
        // store settings before the game gets going.
        SceneLoader::Current().LoadSceneAsync(0);
    }

    void Step(int frames = 1) { engine->StepFrames(frames, 1.0 / 60); }
    // Adding 0.5 before the cast rounds to the nearest frame: 1.5 s gives 90 frames. A product
    // that falls a hair below a whole number would otherwise lose one.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    // Several scenes may be loaded at once, so they are searched in turn and the first match wins.
    GameObject* Find(const std::string& path) const {
        for (Scene* scene : engine->LoadedScenes())
            if (GameObject* found = scene->FindByPath(path)) return found;
        return nullptr;
    }
    // Counts the parents' state as well as the object's own. A path that does not exist is also
    // reported as not shown, so a negative check does not prove that the object is there.
    bool Shown(const std::string& path) const {
        GameObject* object = Find(path);
        return object && object->ActiveInHierarchy();
    }
    // A tap on the middle of the UI object, which must show.
    void Tap(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path;
        Vector2 at = Find(path)->GetTransform().Position().XY();
        // A rectangle's position is its pivot, which need not be its middle, so the tap goes
        // halfway between two opposite corners: (100, 100) and (300, 200) give (200, 150). The
        // world coordinates serve as screen coordinates without conversion.
        if (auto* rect = dynamic_cast<RectTransform*>(&Find(path)->GetTransform())) {
            Vector3 corners[4];
            rect->GetWorldCorners(corners);
            at = ((corners[0] + corners[2]) / 2).XY();
        }
        engine->QueueInput(Gestures::Tap(at));
        Step(2);
    }
    bool AdvertisingConsent() const { return Sdks::AdMediation().HasUserConsent(); }

    // Declared before the engine, so it is destroyed after it. One directory serves every Start of
    // a test, which is how a second run finds what the first one stored.
    test::TempDirectory data;
    std::unique_ptr<Engine> engine;
    RecordingAnalyticsSdk* analytics = nullptr;
};

const std::string Form = "Privacy/Screen/Form/Card/Face";
const std::string ManageData = "Privacy/Screen/ManageData/Card/Face";
// The pause menu is the game's settings screen.
const std::string SettingsPanel = "PauseMenu/Panel";

TEST_F(ShippedPrivacy, WhereConsentAppliesTheFormAsksAtStartAndPlayLetsThePlayerIn) {
    Start("applies");
    Seconds(1);
    EXPECT_FALSE(Shown("Privacy/Screen")) << "not before the ad network reports";
    Seconds(1.5);
    ASSERT_TRUE(Shown(Form));
    ASSERT_TRUE(engine->FindObjectOfType<GameLevel>()) << "the level is up behind the form";

    Tap(Form + "/Play");
    EXPECT_TRUE(Shown(Form)) << "play waits for both confirmations";
    Tap(Form + "/Age16");
    Tap(Form + "/Agree");
    Tap(Form + "/Play");
    EXPECT_FALSE(Shown("Privacy/Screen"));
    EXPECT_TRUE(AdvertisingConsent());

    Step();
    engine->Quit();
    Start("applies");
    Seconds(3);
    EXPECT_FALSE(Shown("Privacy/Screen")) << "the network kept the consent, so the next start does not ask";
}

TEST_F(ShippedPrivacy, ThePlayerRefusesAnalyticsInTheFormsSettingsAndItStaysOffInTheNextRun) {
    Start("applies");
    Seconds(2.5);
    Tap(Form + "/Manage");
    Tap(ManageData + "/Analytics");
    Tap(ManageData + "/Confirm");
    EXPECT_FALSE(Shown("Privacy/Screen"));
    // The fallback 7 keeps a missing setting from being taken for a refusal. Confirming with
    // analytics off still grants the advertising consent checked next.
    EXPECT_EQ(StoredSettings::GetInt("AnalyticsTracking", 7), 0);
    EXPECT_TRUE(AdvertisingConsent());

    Step();
    engine->Quit();
    Start("applies");
    Step();
    bool switchedOff = false;
    // A later submission call overrides an earlier one, so the last state counts. With no such
    // call at all the flag stays false and the test fails.
    for (const auto& call : analytics->Calls)
        if (call.Kind == "submission") switchedOff = !call.Enabled;
    EXPECT_TRUE(switchedOff) << "analytics submission is off from the start of the next run";
}

TEST_F(ShippedPrivacy, TheLevelsSettingsOfferThePrivacySettingsOnlyWhereConsentApplies) {
    // Both passes share the data directory, so the second one starts with what the first stored.
    for (const std::string consent : {"applies", "doesNotApply"}) {
        SCOPED_TRACE(consent);
        Start(consent);
        // Stored before the first frame of the run, so the refusal is in place when the game
        // starts its privacy check.
        StoredSettings::SetInt("AdvertisingTracking", 0);
        Seconds(3);
        ASSERT_FALSE(Shown("Privacy/Screen")) << "advertising refused earlier: the form does not ask";
        EXPECT_EQ(App::GdprApplied(), consent == "applies");

        EXPECT_FALSE(Shown(SettingsPanel));
        Tap("PauseMenu/MenuButton");
        ASSERT_TRUE(Shown(SettingsPanel));
        Step();
        EXPECT_EQ(Shown(SettingsPanel + "/Card/Buttons/Privacy"), consent == "applies");
        if (consent == "applies") {
            Tap(SettingsPanel + "/Card/Buttons/Privacy");
            EXPECT_TRUE(Shown(ManageData)) << "the privacy settings open over the level";
            EXPECT_FALSE(Shown(Form));
            Tap(ManageData + "/Policy");
            Tap(ManageData + "/Support");
            // The list has to hold exactly these two entries in the order of the taps.
            EXPECT_EQ(Application::OpenedUrls(),
                      (std::vector<std::string>{"https://zephtide.example/privacy",
                                                "mailto:support@zephtide.example?subject=Zephtide%20Studios%20GDPR"}));
            Tap(ManageData + "/Close");
            EXPECT_FALSE(Shown("Privacy/Screen"));
        }
        Tap(SettingsPanel + "/Card/Buttons/Resume");
        EXPECT_FALSE(Shown(SettingsPanel));
        Step();
        engine->Quit();
    }
}

} // namespace
} // namespace hog
