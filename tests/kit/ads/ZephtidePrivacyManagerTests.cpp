/*
 * Runs the privacy manager and its screen in a scene loaded from JSON, with the mediation and
 * analytics services replaced by recorders. Start stores the player's choices, loads the scene and
 * runs a frame; tests then click buttons and flip toggles by object path and compare panel
 * visibility, stored settings, log lines and recorded calls. Choices are stored as they are
 * flipped but reach the services at separate moments: at start for refused analytics, and on
 * UpdateTracking, play or confirm. Tests therefore clear the recorders just before the action they
 * measure.
 */
#include "kit/ads/GdprButton.h"
#include "kit/ads/ZephtidePrivacyManager.h"
#include "kit/ads/ZephtidePrivacyUI.h"
#include "kit/services/Texts.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "testing/AdFakes.h"
#include "testing/EngineFixture.h"
#include "testing/ShippedTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hog {
namespace {

using Call = RecordingAdMediationSdk::Call;

// Both colours repeat playColor and lockedPlayColor from the scene below; a change there has to be
// made here too, or the tint checks fail.
const Color PlayColor{0.2f, 0.8f, 0.3f, 1};
const Color LockedColor{0.4f, 0.4f, 0.4f, 1};

// The manager with its screen as a child: the consent form (two confirmations, the play
// button, the partners' link template in a row), the manage-data panel (two toggles, close
// and confirm), the fix-settings panel; the manager's policy and support buttons, and the
// game settings screen's privacy button.
const char* PrivacyScene = R"({
  "objects": [
    {
      "name": "Privacy",
      "components": [
        { "type": "ZephtidePrivacyManager", "fields": {
            "partnerPolicies": [
              { "partner": "Alpha", "link": "https://alpha.example/privacy" },
              { "partner": "Beta", "link": "https://beta.example/privacy" },
              { "partner": "Gamma", "link": "https://gamma.example/privacy" }
            ],
            "privacyPolicyUrl": "https://studio.example/privacy",
            "supportMailAddress": "help@studio.example",
            "policyButton": { "object": "Privacy/Policy", "component": "Button" },
            "supportButton": { "object": "Privacy/Support", "component": "Button" } } }
      ],
      "children": [
        { "name": "Policy", "components": [ { "type": "Button" } ] },
        { "name": "Support", "components": [ { "type": "Button" } ] },
        { "name": "GameSettings", "components": [ { "type": "Button" }, { "type": "GdprButton" } ] },
        {
          "name": "Screen",
          "active": false,
          "components": [
            { "type": "ZephtidePrivacyUI", "fields": {
                "consentForm": { "object": "Privacy/Screen/Form" },
                "manageDataSettings": { "object": "Privacy/Screen/ManageData" },
                "fixSettings": { "object": "Privacy/Screen/Fix" },
                "analytics": { "object": "Privacy/Screen/ManageData/Analytics", "component": "Toggle" },
                "advertising": { "object": "Privacy/Screen/ManageData/Advertising", "component": "Toggle" },
                "policyButton": { "object": "Privacy/Screen/Form/Links/Link", "component": "Button" },
                "age16": { "object": "Privacy/Screen/Form/Age16", "component": "Toggle" },
                "agree": { "object": "Privacy/Screen/Form/Agree", "component": "Toggle" },
                "playImage": { "object": "Privacy/Screen/Form/Play", "component": "Image" },
                "playColor": [0.2, 0.8, 0.3, 1],
                "lockedPlayColor": [0.4, 0.4, 0.4, 1],
                "playButton": { "object": "Privacy/Screen/Form/Play", "component": "Button" },
                "manageDataButton": { "object": "Privacy/Screen/Form/Manage", "component": "Button" },
                "closeSettingsButton": { "object": "Privacy/Screen/ManageData/Close", "component": "Button" },
                "confirmSettingsButton": { "object": "Privacy/Screen/ManageData/Confirm", "component": "Button" } } }
          ],
          "children": [
            {
              "name": "Form",
              "active": false,
              "children": [
                { "name": "Age16", "components": [ { "type": "Toggle" } ] },
                { "name": "Agree", "components": [ { "type": "Toggle" } ] },
                { "name": "Play", "rectTransform": {}, "components": [ { "type": "Image" }, { "type": "Button" } ] },
                { "name": "Manage", "components": [ { "type": "Button" } ] },
                {
                  "name": "Links",
                  "children": [
                    {
                      "name": "Link",
                      "active": false,
                      "components": [ { "type": "Button" } ],
                      "children": [
                        { "name": "Label", "rectTransform": {}, "components": [ { "type": "Text", "fields": { "text": "template" } } ] }
                      ]
                    }
                  ]
                }
              ]
            },
            {
              "name": "ManageData",
              "active": false,
              "children": [
                { "name": "Analytics", "components": [ { "type": "Toggle" } ] },
                { "name": "Advertising", "components": [ { "type": "Toggle" } ] },
                { "name": "Close", "components": [ { "type": "Button" } ] },
                { "name": "Confirm", "components": [ { "type": "Button" } ] }
              ]
            },
            { "name": "Fix", "active": false }
          ]
        }
      ]
    }
  ]
}
)";

// Tests with a table of cases call SetUp and TearDown themselves for each row. The test framework
// also runs SetUp before the body and TearDown after it, so both have to stand being run twice in
// a row.
class PrivacyManager : public test::EngineFixture {
protected:
    // The scene and the texts are written before anything loads, because Start reads the scene by
    // path and the link labels come from the texts.
    void SetUp() override {
        EngineFixture::SetUp();
        fakes = test::AdFakes::Install();
        content.Write("scenes/Privacy.json", PrivacyScene);
        test::WriteShippedTexts(content);
    }

    // The scene loaded and one frame run, the two choices stored first (absent where
    // nullopt) over nothing else.
    ZephtidePrivacyManager& Start(std::optional<int> advertising = std::nullopt,
                                  std::optional<int> analytics = std::nullopt) {
        // Order matters: old settings are wiped, then the choices stored, then the scene loaded,
        // because the manager already acts on a stored analytics refusal while it starts.
        StoredSettings::DeleteAll();
        if (advertising) StoredSettings::SetInt("AdvertisingTracking", *advertising);
        if (analytics) StoredSettings::SetInt("AnalyticsTracking", *analytics);
        scene = &SceneLoader::Current().LoadSceneNow("scenes/Privacy.json");
        Step();
        // The manager comes from its own static accessor, not from the scene, so Start also proves
        // that loading registered one.
        ZephtidePrivacyManager* manager = ZephtidePrivacyManager::Instance();
        if (!manager) throw std::runtime_error("no privacy manager");
        return *manager;
    }

    // Throws instead of returning null, so a mistyped path ends the test with the path in the
    // message. Needs scene to be set, which Start does.
    GameObject& Object(const std::string& path) const {
        GameObject* found = scene->FindByPath(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    template <class T>
    T& Get(const std::string& path) const {
        T* found = Object(path).GetComponent<T>();
        if (!found) throw std::runtime_error("no component on " + path);
        return *found;
    }
    // Looks at the object's own flag and not at its parents'. A form can count as shown under a
    // hidden screen, which is why tests check the screen and the panel separately.
    bool Shown(const std::string& path) const { return Object(path).ActiveSelf(); }
    // Calls the component's click handler directly, so no pointer position or frame is involved.
    // Tests add a Step where the screen needs a frame to react.
    void Click(const std::string& path) { Get<Button>(path).OnPointerClick(); }
    // A flip reverses the toggle's present state, so the result depends on what was there before:
    // two flips in a row restore it.
    void Flip(const std::string& path) { Get<Toggle>(path).OnPointerClick(); }
    // The screen as the player sees it after a frame.
    ZephtidePrivacyUI& Screen() { return Get<ZephtidePrivacyUI>("Privacy/Screen"); }

    // Gives the flags of the recorded consent calls in order. An empty result means the service
    // was not told anything, which is a different outcome from one call with false.
    std::vector<bool> ConsentCalls() const {
        std::vector<bool> flags;
        for (const Call& call : fakes.Mediation->CallsOf("set-consent")) flags.push_back(call.Flag);
        return flags;
    }
    // The analytics counterpart of ConsentCalls; calls of other kinds are skipped, so service
    // start-up traffic does not disturb the comparison.
    std::vector<bool> SubmissionCalls() const {
        std::vector<bool> flags;
        for (const auto& call : fakes.Analytics->Calls)
            if (call.Kind == "submission") flags.push_back(call.Enabled);
        return flags;
    }
    // Clears the records but keeps the fakes installed, so a held consent set on the mediation
    // fake survives.
    void ForgetCalls() {
        fakes.Mediation->Calls.clear();
        fakes.Analytics->Calls.clear();
    }
    // Shows the form and runs the screen's first frame.
    void OpenForm(ZephtidePrivacyManager& manager) {
        // Opens the form directly, without the mediation service reporting first, so tests using
        // it do not depend on the consent state.
        manager.ShowConsentDialog();
        Step();
    }
    // Keeps the lines that begin with the manager's tag and cuts the tag off. The tag with its
    // trailing space is 32 characters long, so the number must change along with the tag.
    static std::vector<std::string> KitLines(const LogCapture& log) {
        std::vector<std::string> lines;
        for (const LogEntry& entry : log.Entries())
            if (entry.Text.starts_with("<b>[ZephtidePrivacyManager]</b> ")) lines.push_back(entry.Text.substr(32));
        return lines;
    }

    // Replaced on every SetUp, so a reference to a recorder taken before a repeated SetUp should
    // not be used after it.
    test::AdFakes fakes;
    // Null until a scene is loaded, and pointing into that scene afterwards; the path helpers
    // dereference it unchecked.
    Scene* scene = nullptr;
};

TEST_F(PrivacyManager, StoredChoicesReadAsOnOnlyWhenAbsentOrOne) {
    struct Case {
        std::optional<int> Stored;
        bool On;
    };
    // Just 1 and absence read as on. The rows with 2 and -1 rule out a plain "not zero" test,
    // which would read both as on. In the failure messages 99 stands for the absent case.
    for (const Case& c : std::vector<Case>{{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}}) {
        SetUp();
        ZephtidePrivacyManager& manager = Start(c.Stored, c.Stored);
        EXPECT_EQ(manager.GetAdvertisingTracking(), c.On) << (c.Stored ? *c.Stored : 99);
        EXPECT_EQ(manager.GetAnalyticsTracking(), c.On) << (c.Stored ? *c.Stored : 99);
        TearDown();
    }
}

TEST_F(PrivacyManager, SettersStoreOneAndZeroAndTouchNoService) {
    ZephtidePrivacyManager& manager = Start();
    ForgetCalls();
    manager.SetAdvertisingTrackingOn(false);
    manager.SetAnalyticsTrackingOn(true);
    // The fallback of 7 is neither 0 nor 1, so a key that was not written cannot pass for a stored
    // choice.
    EXPECT_EQ(StoredSettings::GetInt("AdvertisingTracking", 7), 0);
    EXPECT_EQ(StoredSettings::GetInt("AnalyticsTracking", 7), 1);
    manager.SetAdvertisingTrackingOn(true);
    manager.SetAnalyticsTrackingOn(false);
    EXPECT_EQ(StoredSettings::GetInt("AdvertisingTracking", 7), 1);
    EXPECT_EQ(StoredSettings::GetInt("AnalyticsTracking", 7), 0);
    // Storing and passing on are separate steps: the services hear of a change when UpdateTracking
    // or one of the screen's buttons applies it.
    EXPECT_TRUE(ConsentCalls().empty());
    EXPECT_TRUE(SubmissionCalls().empty());
}

TEST_F(PrivacyManager, TheFormShowsAtStartOnlyWhereConsentAppliesIsNotHeldAndAdvertisingIsOn) {
    struct Case {
        const char* Name;
        ConsentState State;
        bool HeldConsent;
        std::optional<int> Advertising;
        bool Shown;
    };
    // The first two rows show the form; each of the others breaks one condition, so a failing row
    // points at the check concerned. An absent advertising choice counts as on, hence the first
    // row.
    const std::vector<Case> cases{
        {"applies, nothing stored", ConsentState::Applies, false, std::nullopt, true},
        {"applies, advertising stored on", ConsentState::Applies, false, 1, true},
        {"applies, consent already held", ConsentState::Applies, true, std::nullopt, false},
        {"applies, advertising turned off", ConsentState::Applies, false, 0, false},
        {"does not apply", ConsentState::NotApplies, false, std::nullopt, false},
        {"not determined", ConsentState::Unknown, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // Set before Start, so the fake already reports the held consent whenever the manager asks
        // for it.
        fakes.Mediation->Consent = c.HeldConsent;
        Start(c.Advertising);
        EXPECT_FALSE(Shown("Privacy/Screen")) << c.Name << ": nothing shows before the service reports";
        LogCapture log;
        ForgetCalls();
        // The service's report is what triggers the decision. The state travels in the event,
        // while the held consent and the stored choice come from elsewhere.
        fakes.Mediation->RaiseSdkInitialized({c.State});
        Step();
        EXPECT_EQ(Shown("Privacy/Screen"), c.Shown) << c.Name;
        EXPECT_EQ(Shown("Privacy/Screen/Form"), c.Shown) << c.Name;
        EXPECT_FALSE(Shown("Privacy/Screen/ManageData")) << c.Name;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "SHOWING CONSENT PROMPT"), c.Shown) << c.Name;
        EXPECT_TRUE(ConsentCalls().empty()) << c.Name << ": nothing is passed to the services at start";
        EXPECT_TRUE(SubmissionCalls().empty()) << c.Name;
        TearDown();
    }
}

TEST_F(PrivacyManager, AnalyticsRefusedInAnEarlierRunIsSwitchedOffAtStart) {
    for (int stored : {0, 1}) {
        SetUp();
        LogCapture log;
        Start(std::nullopt, stored);
        // The two values are not treated alike: a stored 0 gives one call with false, a stored 1
        // gives no call at all, rather than one with true.
        EXPECT_EQ(SubmissionCalls(), stored ? std::vector<bool>{} : std::vector<bool>{false}) << stored;
        EXPECT_EQ(log.Contains("REVOKING ANALYTICS CONSENT"), stored == 0) << stored;
        EXPECT_TRUE(ConsentCalls().empty()) << "the mediation service keeps advertising consent itself";
        TearDown();
    }
}

TEST_F(PrivacyManager, UpdateTrackingPassesEachStoredChoiceToItsService) {
    struct Case {
        int Advertising, Analytics;
        std::vector<std::string> Lines;
    };
    // The last row holds 2 for both, which reads as off, so both lines say revoking and both flags
    // are false.
    const std::vector<Case> cases{
        {0, 1, {"REVOKING ADVERTISING CONSENT", "GRANTING ANALYTICS CONSENT"}},
        {1, 0, {"GRANTING ADVERTISING CONSENT", "REVOKING ANALYTICS CONSENT"}},
        {1, 1, {"GRANTING ADVERTISING CONSENT", "GRANTING ANALYTICS CONSENT"}},
        {2, 2, {"REVOKING ADVERTISING CONSENT", "REVOKING ANALYTICS CONSENT"}},
    };
    for (const Case& c : cases) {
        SetUp();
        ZephtidePrivacyManager& manager = Start(c.Advertising, c.Analytics);
        // Start has already sent a refusal where analytics is off. For the row {1, 0} the
        // submissions would otherwise read {false, false} instead of {false}. The log capture
        // begins after Start for the same reason.
        ForgetCalls();
        LogCapture log;
        manager.UpdateTracking();
        EXPECT_EQ(KitLines(log), c.Lines) << c.Advertising << c.Analytics;
        // A one-element vector checks the count as well as the value: a repeated call would fail.
        EXPECT_EQ(ConsentCalls(), std::vector<bool>{c.Advertising == 1});
        EXPECT_EQ(SubmissionCalls(), std::vector<bool>{c.Analytics == 1});
        TearDown();
    }
}

TEST_F(PrivacyManager, PolicyAndSupportButtonsOpenTheirLinks) {
    Start();
    Click("Privacy/Policy");
    Click("Privacy/Support");
    EXPECT_EQ(Application::OpenedUrls(),
              (std::vector<std::string>{"https://studio.example/privacy",
                                        "mailto:help@studio.example?subject=Zephtide%20Studios%20GDPR"}));
}

TEST_F(PrivacyManager, OnePolicyLinkPerPartnerInOrderBuiltOnce) {
    ZephtidePrivacyManager& manager = Start();
    GameObject& links = Object("Privacy/Screen/Form/Links");
    // Collects the labels of active children, which leaves out the inactive template. Inactive
    // objects must be included in the text search because the form and the screen above it are
    // still hidden when this first runs.
    auto labels = [&] {
        std::vector<std::string> found;
        for (const auto& child : links.Children())
            if (child->ActiveSelf())
                found.push_back(child->GetComponentInChildren<Text>(IncludeInactive::Yes)->GetText());
        return found;
    };
    const std::vector<std::string> expected{"Alpha Privacy Policy", "Beta Privacy Policy", "Gamma Privacy Policy"};
    EXPECT_EQ(labels(), expected) << "built at creation, before the screen ever shows";
    // Three partners plus the template make four.
    EXPECT_EQ(links.Children().size(), 4u);
    EXPECT_FALSE(Shown("Privacy/Screen/Form/Links/Link")) << "the template stays as it was";
    EXPECT_EQ(Get<Text>("Privacy/Screen/Form/Links/Link/Label").GetText(), "template");

    // The list passed here differs from the first one, so a rebuild would show up: adding Delta
    // would give five children.
    Screen().Initialize({{"Delta", "https://delta.example"}});
    EXPECT_EQ(links.Children().size(), 4u) << "a second Initialize adds none";

    OpenForm(manager);
    // Index 0 is the template, so index 2 is the second partner, Beta.
    links.Children()[2]->GetComponent<Button>()->OnPointerClick();
    EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>{"https://beta.example/privacy"});

    // The new language has to be on disk before it is shown. Its pattern puts the partner last, so
    // the check proves that the name is filled into the translated text and not glued to a fixed
    // ending.
    content.Write("texts/de.json", R"({"privacy.partner": "Datenschutz: {partner}"})");
    Texts::ShowLanguage("de");
    Step();
    EXPECT_EQ(labels(), (std::vector<std::string>{"Datenschutz: Alpha", "Datenschutz: Beta", "Datenschutz: Gamma"}))
        << "a change of language relabels them on the open screen";
}

TEST_F(PrivacyManager, OpeningTheScreenShowsTheStoredChoicesAndStoresNothing) {
    ZephtidePrivacyManager& manager = Start(std::nullopt, 0);
    // Taken after Start, so it already holds the analytics key. Setting the toggles from the
    // stored values must not count as a flip: if it did, the advertising key, absent so far, would
    // appear.
    const std::vector<std::string> before = StoredSettings::Keys();
    manager.ShowSettings();
    Step();
    EXPECT_TRUE(Shown("Privacy/Screen/ManageData"));
    EXPECT_FALSE(Get<Toggle>("Privacy/Screen/ManageData/Analytics").IsOn());
    EXPECT_TRUE(Get<Toggle>("Privacy/Screen/ManageData/Advertising").IsOn());
    EXPECT_EQ(StoredSettings::Keys(), before);
    EXPECT_FALSE(StoredSettings::HasKey("AdvertisingTracking"));

    // Advertising is absent and therefore on, so its flip stores 0; analytics is stored as 0, so
    // its flip stores 1.
    Flip("Privacy/Screen/ManageData/Advertising");
    EXPECT_EQ(StoredSettings::GetInt("AdvertisingTracking", 7), 0) << "each flip is stored at once";
    Flip("Privacy/Screen/ManageData/Analytics");
    EXPECT_EQ(StoredSettings::GetInt("AnalyticsTracking", 7), 1);
}

TEST_F(PrivacyManager, PlayIsTintedLockedAndIgnoredUntilBothConfirmationsAreOn) {
    ZephtidePrivacyManager& manager = Start();
    OpenForm(manager);
    Image& play = Get<Image>("Privacy/Screen/Form/Play");
    EXPECT_EQ(play.GetColor(), LockedColor) << "locked when the screen first shows";
    ForgetCalls();

    // Age16 goes on here, off and on again further down, while Agree is flipped once and stays on.
    // The lock is thus checked with either confirmation missing.
    Flip("Privacy/Screen/Form/Age16");
    EXPECT_EQ(play.GetColor(), LockedColor) << "only one confirmation on";
    Click("Privacy/Screen/Form/Play");
    EXPECT_TRUE(Shown("Privacy/Screen")) << "play with a confirmation missing is ignored";
    EXPECT_TRUE(ConsentCalls().empty());

    Flip("Privacy/Screen/Form/Agree");
    EXPECT_EQ(play.GetColor(), PlayColor);
    Flip("Privacy/Screen/Form/Age16");
    EXPECT_EQ(play.GetColor(), LockedColor) << "taking a confirmation back locks it again";
    Flip("Privacy/Screen/Form/Age16");

    Click("Privacy/Screen/Form/Play");
    // Nothing is stored in this test, so both choices read as on and both services receive true.
    EXPECT_EQ(ConsentCalls(), std::vector<bool>{true});
    EXPECT_EQ(SubmissionCalls(), std::vector<bool>{true});
    EXPECT_FALSE(Shown("Privacy/Screen"));
    EXPECT_FALSE(Shown("Privacy/Screen/Form"));
    EXPECT_FALSE(StoredSettings::HasKey("AdvertisingTracking")) << "accepting stores no choice";
}

TEST_F(PrivacyManager, AcceptingKeepsATrackingThePlayerSwitchedOffInTheSettings) {
    ZephtidePrivacyManager& manager = Start();
    OpenForm(manager);
    Click("Privacy/Screen/Form/Manage");
    Step();
    EXPECT_TRUE(Shown("Privacy/Screen/Form")) << "the settings open over the form";
    EXPECT_TRUE(Shown("Privacy/Screen/ManageData"));
    // With nothing stored analytics starts on, so this flip stores 0. Close does not undo it, and
    // play later picks it up from the settings.
    Flip("Privacy/Screen/ManageData/Analytics");
    Click("Privacy/Screen/ManageData/Close");
    EXPECT_TRUE(Shown("Privacy/Screen/Form")) << "closing the settings brings the form back";
    EXPECT_FALSE(Shown("Privacy/Screen/ManageData"));
    // Clearing here leaves just the calls made by play to be compared below.
    ForgetCalls();

    Flip("Privacy/Screen/Form/Age16");
    Flip("Privacy/Screen/Form/Agree");
    Click("Privacy/Screen/Form/Play");
    EXPECT_EQ(ConsentCalls(), std::vector<bool>{true});
    // Ticking both boxes gives consent for advertising but does not override the stored analytics
    // refusal.
    EXPECT_EQ(SubmissionCalls(), std::vector<bool>{false}) << "analytics stays refused";
    EXPECT_EQ(StoredSettings::GetInt("AnalyticsTracking", 7), 0);
    EXPECT_FALSE(Shown("Privacy/Screen"));
}

TEST_F(PrivacyManager, ClosingTheSettingsGrantsNothingWhateverTheStoredChoices) {
    for (bool bothOn : {true, false}) {
        SetUp();
        // The flag decides analytics alone; advertising is left absent and so reads as on in both
        // passes.
        Start(std::nullopt, bothOn ? 1 : 0);
        Click("Privacy/GameSettings");
        Step();
        EXPECT_TRUE(Shown("Privacy/Screen/ManageData")) << "the settings screen's privacy button opens the settings";
        EXPECT_FALSE(Shown("Privacy/Screen/Form"));
        // In the second pass Start has already sent one refusal for analytics; without clearing,
        // the submissions would be {false} and not empty.
        ForgetCalls();
        Click("Privacy/Screen/ManageData/Close");
        EXPECT_FALSE(Shown("Privacy/Screen")) << "opened from the game, closing hides the screen";
        EXPECT_FALSE(Shown("Privacy/Screen/ManageData"));
        EXPECT_EQ(ConsentCalls(), std::vector<bool>{}) << bothOn;
        EXPECT_EQ(SubmissionCalls(), std::vector<bool>{}) << bothOn;
        TearDown();
    }
}

TEST_F(PrivacyManager, BackFromTheSettingsOverTheFormGrantsNothingAndTheFormStays) {
    ZephtidePrivacyManager& manager = Start();
    OpenForm(manager);
    ForgetCalls();
    Click("Privacy/Screen/Form/Manage");
    Step();
    // The same Close button hides the whole screen when the settings were opened from the game, as
    // in the previous test. Here the form lies underneath and has to remain, since the player has
    // not answered it.
    Click("Privacy/Screen/ManageData/Close");
    EXPECT_TRUE(Shown("Privacy/Screen"));
    EXPECT_TRUE(Shown("Privacy/Screen/Form"));
    EXPECT_TRUE(ConsentCalls().empty()) << "neither box is ticked: no consent was given";
    EXPECT_TRUE(SubmissionCalls().empty());
    EXPECT_FALSE(fakes.Mediation->HasUserConsent());
}

TEST_F(PrivacyManager, ConfirmingTheSettingsHidesAndAppliesTheStoredChoices) {
    ZephtidePrivacyManager& manager = Start();
    OpenForm(manager);
    Click("Privacy/Screen/Form/Manage");
    Step();
    // Advertising goes from absent, read as on, to a stored 0; analytics stays absent. That gives
    // the revoke and grant pair expected below.
    Flip("Privacy/Screen/ManageData/Advertising");
    ForgetCalls();
    LogCapture log;
    Click("Privacy/Screen/ManageData/Confirm");
    EXPECT_EQ(KitLines(log), (std::vector<std::string>{"REVOKING ADVERTISING CONSENT", "GRANTING ANALYTICS CONSENT"}));
    EXPECT_EQ(ConsentCalls(), std::vector<bool>{false});
    EXPECT_EQ(SubmissionCalls(), std::vector<bool>{true});
    // Confirm counts as an answer to the form as well: unlike Close it hides the form under the
    // settings, although neither box was ticked.
    for (const char* path :
         {"Privacy/Screen", "Privacy/Screen/Form", "Privacy/Screen/ManageData", "Privacy/Screen/Fix"})
        EXPECT_FALSE(Shown(path)) << path;
}

TEST_F(PrivacyManager, HidingTheScreenHidesTheFixSettingsPanelToo) {
    ZephtidePrivacyManager& manager = Start();
    manager.ShowSettings();
    // The test switches this panel on by hand, so the check covers hiding alone and not how the
    // panel comes to be opened.
    Object("Privacy/Screen/Fix").SetActive(true);
    Step();
    Click("Privacy/Screen/ManageData/Close");
    EXPECT_FALSE(Shown("Privacy/Screen/Fix"));
}

TEST_F(PrivacyManager, WithoutAScreenTheManagerSaysSoOnceAndStillPassesTheChoicesOn) {
    content.Write("scenes/Bare.json",
                  R"({"objects": [{"name": "Privacy", "components": [{"type": "ZephtidePrivacyManager"}]}]})");
    // The capture starts before the load, so it sees the error whether it is logged at creation or
    // during the first frame.
    LogCapture log;
    scene = &SceneLoader::Current().LoadSceneNow("scenes/Bare.json");
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no ZephtidePrivacyUI among the children"));
    // This report and ShowSettings both ask for a screen that is not there. The second error count
    // proves that they pass quietly, with no further error.
    fakes.Mediation->RaiseSdkInitialized({ConsentState::Applies});
    ZephtidePrivacyManager::Instance()->ShowSettings();
    ZephtidePrivacyManager::Instance()->UpdateTracking();
    // The single call comes from UpdateTracking; the report and ShowSettings pass nothing on.
    EXPECT_EQ(ConsentCalls(), std::vector<bool>{true});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

} // namespace
} // namespace hog
