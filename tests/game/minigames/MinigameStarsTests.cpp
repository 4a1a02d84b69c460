/*
 * Checks the path from a bonus game's counts to its reward: Result turns achieved and aimed into a
 * share, For turns the share into zero to three stars, and Grant adds the stars to the stored hint
 * uses. The first two tests need no engine. The reward test does, and its Grant calls share one
 * stored record, so their order matters.
 */
#include "game/hints/HintService.h"
#include "game/minigames/MinigameStars.h"
#include "game/shell/App.h"
#include "platform/settings/StoredSettings.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

struct StarCase {
    int Achieved;
    int Aimed;
    int Stars;
};

// Strictly above each threshold, compared as 32-bit floats: exactly 5/6 and exactly 1/6
// fall short of the star they touch.
TEST(MinigameStars, ResultsEarnStarsStrictlyAboveOneSixthHalfAndFiveSixths) {
    for (StarCase c :
         {StarCase{100, 100, 3}, StarCase{84, 100, 3}, StarCase{83, 100, 2}, StarCase{51, 100, 2}, StarCase{50, 100, 1},
          StarCase{17, 100, 1}, StarCase{16, 100, 0}, StarCase{26, 30, 3}, StarCase{25, 30, 2}, StarCase{5, 6, 2},
          StarCase{6, 30, 1}, StarCase{5, 30, 0}, StarCase{1, 6, 0}, StarCase{0, 20, 0}})
        EXPECT_EQ(MinigameStars::For(MinigameStars::Result(c.Achieved, c.Aimed)), c.Stars)
            << c.Achieved << " of " << c.Aimed;
}

TEST(MinigameStars, AGameThatAimedAtNothingHasNoResultUntilSomethingIsAchieved) {
    // Dividing 0 by 0 would give NaN; the share is 0 instead.
    EXPECT_EQ(MinigameStars::Result(0, 0), 0.0f);
    EXPECT_EQ(MinigameStars::Result(3, -1), 0.0f);
    // Reaching an aim of 0 is reaching the aim: all three stars.
    EXPECT_EQ(MinigameStars::For(MinigameStars::Result(1, 0)), 3);
}

class MinigameReward : public test::EngineFixture {};

TEST_F(MinigameReward, EachStarIsOneMoreUseOfEveryHintAndNoStarChangesNothing) {
    MinigameStars::Grant(0);
    EXPECT_FALSE(HintService::HintServiceData::Read().has_value());
    MinigameStars::Grant(2);
    MinigameStars::Grant(2);
    EXPECT_EQ(HintService::HintServiceData::Read()->MapCount, 2) << "a level pays its stars once";
    // The repeated payment of 2 added nothing; under a new level number the 1 counts, and 2 + 1
    // gives 3.
    StoredSettings::SetInt(App::LEVEL_PREFS, 1);
    MinigameStars::Grant(1);
    auto stored = HintService::HintServiceData::Read();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->MapCount, 3);
    EXPECT_EQ(stored->EyeCount, 3);
    EXPECT_EQ(stored->HandCount, 3);
}

} // namespace
} // namespace hog
