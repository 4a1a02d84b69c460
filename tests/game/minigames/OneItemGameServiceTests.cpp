/*
 * Plays the one-item bonus game in small generated levels through taps, messages and steps of the
 * clock. A level file sets places, copies and duration; the game hides the copies, lowers its
 * target to the usable places, waits for the tutorial, then counts taps until the last copy or the
 * end of the clock. The helpers fetch the service and its copies anew on each call, so they stay
 * usable after a test starts a second level. Rewards are read as stored hint uses, which carry
 * over between starts.
 */
#include "game/minigames/OneItemGameService.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "platform/core/Transform.h"
#include "platform/settings/StoredSettings.h"
#include "testing/game/MinigameFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using test::MinigameLevelFile;

class OneItemGame : public test::MinigameFixture {
protected:
    static MinigameLevelFile WithPlaces(int places, int copies) {
        MinigameLevelFile file;
        file.Places = MinigameLevelFile::Grid(places);
        file.CountOfObjects = copies;
        return file;
    }
    OneItemGameService& Game() { return *engine->FindObjectOfType<OneItemGameService>(); }
    std::vector<HiddenObject*> Copies() {
        std::vector<HiddenObject*> copies;
        // An empty handle is skipped, so the result can be shorter than the service's own list.
        for (auto& handle : Game().Copies())
            if (HiddenObject* copy = handle.Get()) copies.push_back(copy);
        return copies;
    }
    void TapCopy(HiddenObject& copy) {
        Vector3 at = copy.GetTransform().Position();
        TapWorld(at.x, at.y);
    }
    // Needs a game in which nothing is found yet, as the final check compares the total. A failed
    // ASSERT leaves this helper, not the calling test.
    void Find(int count) {
        auto copies = Copies();
        ASSERT_LE(count, static_cast<int>(copies.size()));
        for (int i = 0; i < count; ++i) TapCopy(*copies[static_cast<size_t>(i)]);
        ASSERT_EQ(Game().FoundObjectsCount, count);
    }
    void RunOutTheClock() {
        ASSERT_GT(StepUntil([this] { return Game().LevelFinished(); }, 5000), 0);
    }
};

TEST_F(OneItemGame, FewerPlacesThanCopiesHidesOnePerPlaceAndLowersTheTarget) {
    MinigameLevelFile file = WithPlaces(20, 30);
    StartOneItem(file);
    EXPECT_EQ(Game().MaxObjectsCount(), 20);
    EXPECT_EQ(Copies().size(), 20u);
    EXPECT_EQ(TextOf("Level/Canvas/Count"), "0/20");
    std::set<std::pair<float, float>> taken;
    for (HiddenObject* copy : Copies()) {
        Vector3 at = copy->GetTransform().Position();
        EXPECT_TRUE(taken.insert({at.x, at.y}).second) << "two copies share a place";
        EXPECT_EQ(copy->GetTransform().Rotation(), 0.0f);
        EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
    }
    EXPECT_NE(Get<Image>("Level/Canvas/Target").GetSprite(), nullptr) << "the screen shows the item to look for";
}

TEST_F(OneItemGame, ThePlacesInTheTopBandOfThePlayAreaAreNeverUsed) {
    // The area reaches y = 6; with the 5-unit band, y = 1 is the highest usable place.
    MinigameLevelFile file;
    // The place at 1.01 misses the limit by a hundredth. {11, 0} has a usable height but gets no
    // copy either, which leaves two of the six.
    file.Places = {{-4, 1}, {-2, 1.01f}, {0, 3}, {2, 5.5f}, {4, -5}, {11, 0}};
    file.CountOfObjects = 6;
    StartOneItem(file);
    std::set<std::pair<float, float>> used;
    for (HiddenObject* copy : Copies())
        used.insert({copy->GetTransform().Position().x, copy->GetTransform().Position().y});
    EXPECT_EQ(used, (std::set<std::pair<float, float>>{{-4, 1}, {4, -5}}));
}

TEST_F(OneItemGame, TapsWaitForTheTutorial) {
    MinigameLevelFile file = WithPlaces(4, 4);
    // With no screen to close the tutorial, the test publishes its message itself.
    file.WithScreen = false;
    StartOneItem(file);
    Step(60);
    EXPECT_EQ(Game().Timer(), 60.0f);
    TapCopy(*Copies()[0]);
    EXPECT_EQ(Game().FoundObjectsCount, 0);
    Level().MessageBus().Publish(SingleObjMiniGameMessages::TutorialFinished{});
    TapCopy(*Copies()[0]);
    EXPECT_EQ(Game().FoundObjectsCount, 1);
    EXPECT_LT(Game().Timer(), 60.0f);
}

// The level's search service is bound for this game type too; left to itself it would
// count a tapped copy and complete the level at the last. Here the game alone counts,
// and the level completes only through the result screen.
TEST_F(OneItemGame, EachCopyIsCountedOnceAndOnlyTheResultScreenCompletesTheLevel) {
    StartOneItem(WithPlaces(3, 3));
    CloseTutorial();
    auto copies = Copies();
    TapCopy(*copies[0]);
    TapCopy(*copies[0]);
    EXPECT_EQ(Game().FoundObjectsCount, 1);
    EXPECT_TRUE(copies[0]->IsFound);
    TapWorld(9, 5);
    TapCopy(*copies[1]);
    TapCopy(*copies[2]);
    EXPECT_EQ(Game().FoundObjectsCount, 3);
    EXPECT_EQ(Search().FoundObjectsCount, 0);
    EXPECT_EQ(Count("miss"), 0) << "a tap on nothing is not reported";
    EXPECT_EQ(Count("one-item-ended"), 1);
    // Time alone must not complete the level, so the completions are counted before and after the
    // press.
    Step(120);
    EXPECT_EQ(Count("completed:0.000000"), 0);
    PressCentre();
    EXPECT_EQ(Count("completed:0.000000"), 1);
}

TEST_F(OneItemGame, EveryFoundCopySendsOneEventWithTheRunningCount) {
    StartOneItem(WithPlaces(5, 5));
    // Stored after the start, so the events carry the number current at the find.
    StoredSettings::SetInt("CURRENT_LEVEL", 7);
    CloseTutorial();
    Find(3);
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"OBJECT_FOUND_7_1", "OBJECT_FOUND_7_2", "OBJECT_FOUND_7_3"}));
}

TEST_F(OneItemGame, TheClockRunningOutRewardsTheShareFoundOnce) {
    struct Case {
        int Found;
        int Won;
    };
    // The stored counts last from one game to the next, as they do for the player, each a
    // level further on.
    int before = 0;
    for (Case c : {Case{25, 2}, Case{26, 3}, Case{5, 0}}) {
        SCOPED_TRACE(c.Found);
        // A reward is paid once per level, so without a new number the second case would win
        // nothing.
        ++levelNumber;
        MinigameLevelFile file = WithPlaces(30, 30);
        file.Duration = 5;
        StartOneItem(file);
        CloseTutorial();
        Find(c.Found);
        RunOutTheClock();
        Step(30);
        EXPECT_EQ(Count("one-item-ended"), 1);
        // HintUses is -1 while no record is stored. The running total goes 2, 5, 5, as 25/30 earns
        // two stars, 26/30 three and 5/30 none.
        int after = std::max(HintUses(), 0);
        EXPECT_EQ(after - before, c.Won);
        before = after;
        messages.clear();
    }
}

TEST_F(OneItemGame, AStartAfterTheRewardWasPaidMovesOnWithoutPayingAgain) {
    MinigameLevelFile file = WithPlaces(30, 30);
    file.Duration = 5;
    // Both starts use this level number, which is how the second one meets a reward already paid.
    levelNumber = 4;
    StartOneItem(file);
    CloseTutorial();
    Find(26);
    RunOutTheClock();
    ASSERT_EQ(HintUses(), 3);
    EXPECT_EQ(Completions(), 0) << "the level waits for Continue";

    // The player quits on the result screen and starts again.
    messages.clear();
    StartOneItem(file);
    Step(2);
    EXPECT_EQ(Count("one-item-tutorial"), 0);
    EXPECT_EQ(Completions(), 1) << "the level moves on by itself";
    // The clock still finishes on the second start, yet the game announces no end and adds no
    // uses.
    RunOutTheClock();
    Step(30);
    EXPECT_EQ(Count("one-item-ended"), 0);
    EXPECT_EQ(HintUses(), 3);
}

TEST_F(OneItemGame, TheLastCopyEndsTheGameAtOnceAndTheClockEndsNothingMore) {
    MinigameLevelFile file = WithPlaces(4, 4);
    file.Duration = 4;
    StartOneItem(file);
    CloseTutorial();
    Find(4);
    EXPECT_EQ(Count("one-item-ended"), 1);
    EXPECT_EQ(HintUses(), 3);
    // Outlasts the 4 seconds of the game: the clock goes on down to 0 and stops there.
    Step(300);
    EXPECT_EQ(Game().Timer(), 0.0f);
    EXPECT_EQ(Count("one-item-ended"), 1);
    EXPECT_EQ(HintUses(), 3);
}

TEST_F(OneItemGame, WithoutAUsablePlaceNothingIsHiddenAndTheClockRunsOutUnrewarded) {
    MinigameLevelFile file;
    // A height of 4 lies in the unused top band, so the target and the share are both 0 and no
    // hint record is written.
    file.Places = {{0, 4}};
    file.Duration = 2;
    StartOneItem(file);
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(TextOf("Level/Canvas/Count"), "0/0");
    CloseTutorial();
    RunOutTheClock();
    EXPECT_EQ(Count("one-item-ended"), 1);
    EXPECT_EQ(HintUses(), -1);
}

} // namespace
} // namespace hog
