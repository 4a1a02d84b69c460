/*
 * Checks that the tutorial hint shows while the stored TUTORIAL setting is absent or -1, stays
 * hidden for 0, 1 and 7, and that a scene start leaves 1 in the setting. The tests write a small
 * scene into the fixture's content, load it, step once and read the hint's own active flag. The
 * parameterised cases seed the setting themselves; the others let one scene start store it and
 * then load again in the same run, after a quit, or on a new engine without a quit.
 */
#include "game/shell/Tutorial.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/StoredSettings.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace hog {
namespace {

class TutorialSwitch : public test::EngineFixture {
protected:
    // A scene whose tutorial component shows or hides its child "Hint".
    void WriteScene(bool hintActive) {
        content.Write("scenes/Tutorial.json", std::string(R"({
  "objects": [
    {
      "name": "Level",
      "components": [ { "type": "Tutorial", "fields": { "tutorialObject": { "object": "Level/Hint" } } } ],
      "children": [ { "name": "Hint", "active": )") +
                                                  (hintActive ? "true" : "false") + R"( } ]
    }
  ]
}
)");
    }
    // Whether the hint shows once the scene has started.
    bool HintShownAtSceneStart() {
        Scene& scene = SceneLoader::Current().LoadSceneNow("scenes/Tutorial.json");
        Step();
        return scene.FindByPath("Level/Hint")->ActiveSelf();
    }
};

struct TutorialCase {
    const char* Name;
    std::optional<int> Stored;
    bool HintActiveInTheScene;
    bool ExpectedShown;
};

class TutorialMark : public TutorialSwitch, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialMark, ShowsTheHintOnlyWithoutAMarkAndThenStoresOne) {
    const TutorialCase& c = GetParam();
    // An empty optional leaves the key unset, which is not the same as storing 0: without a key
    // the hint shows, with 0 it hides.
    if (c.Stored) StoredSettings::SetInt("TUTORIAL", *c.Stored);
    WriteScene(c.HintActiveInTheScene);
    EXPECT_EQ(HintShownAtSceneStart(), c.ExpectedShown);
    // No case stores -100, so a missing key cannot pass for a mark. Other values are overwritten
    // too: a stored 7 or -1 reads 1 after the scene start.
    EXPECT_EQ(StoredSettings::GetInt("TUTORIAL", -100), 1);
}

// Apart from AbsentKeepsAShownHint, each case begins with the hint in the state opposite to the
// expected one, so a component that left the hint alone would fail.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialMark,
                         ::testing::Values(TutorialCase{"AbsentShowsAHiddenHint", std::nullopt, false, true},
                                           TutorialCase{"AbsentKeepsAShownHint", std::nullopt, true, true},
                                           TutorialCase{"MinusOneShows", -1, false, true},
                                           TutorialCase{"ZeroHides", 0, true, false},
                                           TutorialCase{"OneHides", 1, true, false},
                                           TutorialCase{"AnyLaterMarkHides", 7, true, false}),
                         [](const auto& testCase) { return testCase.param.Name; });

TEST_F(TutorialSwitch, OnlyTheFirstSceneStartOfTheInstallationShowsTheHint) {
    WriteScene(true);
    EXPECT_TRUE(HintShownAtSceneStart());
    EXPECT_FALSE(HintShownAtSceneStart()) << "the next scene start of the same run";
    engine->Quit();
    StartEngine();
    EXPECT_FALSE(HintShownAtSceneStart()) << "a later run";
}

TEST_F(TutorialSwitch, TheMarkIsOnDiskBeforeTheGameEndsWithoutAQuit) {
    WriteScene(true);
    EXPECT_TRUE(HintShownAtSceneStart());
    // A closed tab or a killed app: no quit, no focus loss, nothing committed later.
    StartEngine();
    EXPECT_FALSE(HintShownAtSceneStart());
}

} // namespace
} // namespace hog
