#include "kit/services/ZephtideFeedbackManager.h"
#include "kit/services/ZephtideFeedbackPrompt.h"
#include "platform/input/Input.h"
#include "platform/ui/TextInput.h"
#include "testing/DebugAidsSetting.h"
#include "testing/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace hog {
namespace {

// The N key, which finds every object, on the shipped game from its bootstrap scene.
class DebugKey : public test::ShippedGame {
protected:
    bool LevelCompleted() const {
        return std::find_if(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.starts_with("completed:"); }) != messages.end();
    }
    // The key as the desktop delivers it: its name, and the letter it types.
    void TypeN() {
        engine->QueueInput(InputFrame{.KeysDown = {"N"}, .Text = "n"});
        Step(2);
    }
};

TEST_F(DebugKey, TypedIntoTheFeedbackFormItIsALetterAndFindsNothing) {
    Launch();
    // So that only the field's focus keeps the key from finding.
    test::DebugAidsSetting aids(true);
    ZephtideFeedbackManager::Instance()->Show();
    Step(30);
    TextInput& field = *engine->FindObjectOfType<ZephtideFeedbackPrompt>()->description.Get();
    Vector3 corners[4];
    static_cast<RectTransform&>(field.GetGameObject().GetTransform()).GetWorldCorners(corners);
    Tap((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    ASSERT_TRUE(field.IsFocused());

    TypeN();
    EXPECT_EQ(field.GetText(), "n");
    EXPECT_EQ(Search().FoundObjectsCount, 0);
    EXPECT_FALSE(LevelCompleted());
}

// A release build starts with the aids off, and --debug turns them on.
class DebugKeyAids : public DebugKey, public ::testing::WithParamInterface<bool> {};

TEST_P(DebugKeyAids, FindsEveryObjectOnlyWhereTheAidsAreOn) {
    test::DebugAidsSetting aids(GetParam());
    Launch();
    TypeN();
    EXPECT_EQ(LevelCompleted(), GetParam());
    EXPECT_EQ(Search().FoundObjectsCount, GetParam() ? Search().AllObjectsCount() : 0);
}

INSTANTIATE_TEST_SUITE_P(AidsOnOrOff, DebugKeyAids, ::testing::Bool(),
                         [](const auto& aids) { return aids.param ? "Debug" : "Release"; });

} // namespace
} // namespace hog
