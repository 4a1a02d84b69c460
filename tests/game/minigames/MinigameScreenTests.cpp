/*
 * Plays the one-item and the balloon minigame by taps and checks what their shared screen shows:
 * the clock, the count, the bar, the progress stars, the result and the floating numbers. The
 * fixture's helpers write a small level file, start the game, close the tutorial and then find
 * copies or pop balloons at their world positions. The tests read the scene by path after enough
 * frames for its animations. Star thresholds are a sixth, a half and five sixths of the aim, and a
 * star needs strictly more than its share.
 */
#include "game/minigames/Balloon.h"
#include "game/minigames/BalloonGameService.h"
#include "game/minigames/MinigameScreen.h"
#include "game/minigames/OneItemGameService.h"
#include "game/search/HiddenObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Gestures.h"
#include "platform/render/WorldText.h"
#include "testing/game/MinigameFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using test::MinigameLevelFile;

// The fraction is cut off, not rounded, so 59.99 stays at 00:59, and a clock slightly below zero
// still reads 00:00.
TEST(MinigameScreen, TheClockShowsMinutesAndSecondsWithoutTheFraction) {
    EXPECT_EQ(MinigameScreen::FormatTime(60), "01:00");
    EXPECT_EQ(MinigameScreen::FormatTime(59.99f), "00:59");
    EXPECT_EQ(MinigameScreen::FormatTime(9.5f), "00:09");
    EXPECT_EQ(MinigameScreen::FormatTime(0), "00:00");
    EXPECT_EQ(MinigameScreen::FormatTime(-0.2f), "00:00");
}

class Screen : public test::MinigameFixture {
protected:
    // Which of the three stars under the path are shown, as "100" for the first only.
    std::string StarsShown(const std::string& parent) {
        std::string shown;
        // A star counts only once it has grown to nearly full size, so callers must let some
        // frames pass after the find or pop that earns it.
        for (int i = 1; i <= 3; ++i)
            shown += Get<Image>(parent + "/Star" + std::to_string(i)).GetTransform().LocalScale().x > 0.99f ? '1' : '0';
        return shown;
    }
    // Joins the three labels into one string, so "222" means that each of them reads 2.
    std::string Labels() {
        return TextOf("Level/Canvas/Result/Map") + TextOf("Level/Canvas/Result/Eye") +
               TextOf("Level/Canvas/Result/Hand");
    }
    float ContinueAlpha() { return Get<CanvasGroup>("Level/Canvas/Result/Continue").Alpha(); }
    // Inactive numbers count as well, so one that was merely hidden and not removed would still
    // show up here.
    size_t Numbers() { return engine->FindObjectsOfType<WorldText>(IncludeInactive::Yes).size(); }

    // --- the one-item game
    OneItemGameService& OneItem() { return *engine->FindObjectOfType<OneItemGameService>(); }
    // Only taps and checks nothing itself; the caller has to look at the count or the stars.
    void FindCopy(int index) {
        HiddenObject* copy = OneItem().Copies()[static_cast<size_t>(index)].Get();
        Vector3 at = copy->GetTransform().Position();
        TapWorld(at.x, at.y);
    }
    void StartOneItemGame(int copies, float duration = 60) {
        MinigameLevelFile file;
        // The grid has as many places as there are copies, so each copy gets one.
        file.Places = MinigameLevelFile::Grid(copies);
        file.CountOfObjects = copies;
        file.Duration = duration;
        StartOneItem(file);
        CloseTutorial();
    }
    void EndOneItemGame(int found) {
        for (int i = 0; i < found; ++i) FindCopy(i);
        // The game ends when all copies are found or when the clock runs out. The default 60
        // seconds are 3600 frames, so 5000 leave room for either.
        ASSERT_GT(StepUntil([this] { return OneItem().LevelFinished(); }, 5000), 0);
    }

    // --- the balloon game
    BalloonGameService& Balloons() { return *engine->FindObjectOfType<BalloonGameService>(); }
    // Waits up to five seconds for a balloon past 0.6 of its size, as a new one is released at no
    // size and is too small to hit. ASSERT_GT needs a function returning void, and when it fails
    // it leaves this helper and not the calling test.
    void PopBalloon() {
        auto grown = [this]() -> Balloon* {
            for (Balloon* b : engine->FindObjectsOfType<Balloon>())
                if (b->GetTransform().LocalScale().x > 0.6f) return b;
            return nullptr;
        };
        ASSERT_GT(StepUntil([&] { return grown() != nullptr; }, 300), 0);
        Vector3 at = grown()->GetTransform().Position();
        TapWorld(at.x, at.y);
    }
    // The aim is the number of balloons that fills the bar, not how many are released.
    void StartBalloonGame(int aim, float duration = 60) {
        MinigameLevelFile file;
        file.Pivots = {{"Source", 0, -4}};
        file.MaxCollectedBalloons = aim;
        file.Duration = duration;
        StartBalloons(file);
        CloseTutorial();
    }
};

// A sixth of 20 is 3.33, a half is 10 and five sixths are 16.67, so the stars come with finds 4,
// 11 and 17. The tenth lands exactly on the half and adds none.
TEST_F(Screen, OneItemProgressStarsShowAtTheFourthEleventhAndSeventeenthOfTwenty) {
    StartOneItemGame(20);
    EXPECT_EQ(TextOf("Level/Canvas/Count"), "0/20");
    std::vector<std::string> afterEach;
    for (int i = 0; i < 20; ++i) {
        FindCopy(i);
        Step(20);
        afterEach.push_back(StarsShown("Level/Canvas"));
    }
    // Entry i holds the stars after find i + 1, so 2 and 3 stand for the third and fourth finds.
    EXPECT_EQ(afterEach[2], "000");
    EXPECT_EQ(afterEach[3], "100");
    EXPECT_EQ(afterEach[9], "100");
    EXPECT_EQ(afterEach[10], "110");
    EXPECT_EQ(afterEach[15], "110");
    EXPECT_EQ(afterEach[16], "111");
    EXPECT_EQ(TextOf("Level/Canvas/Count"), "20/20");
    EXPECT_FLOAT_EQ(Get<Image>("Level/Canvas/Bar").FillAmount(), 1.0f);
}

TEST_F(Screen, TheOneItemCounterAndBarShowAFindInTheFrameItIsMade) {
    StartOneItemGame(4);
    HiddenObject* copy = OneItem().Copies()[0].Get();
    Vector3 at = copy->GetTransform().Position();
    auto [x, y] = MinigameLevelFile::ScreenOf(at.x, at.y);
    // The tap is queued by hand and followed by a single step, so no further frame can hide a late
    // count or bar.
    engine->QueueInput(Gestures::Tap({x, y}));
    Step(1);
    ASSERT_EQ(OneItem().FoundObjectsCount, 1);
    EXPECT_EQ(TextOf("Level/Canvas/Count"), "1/4");
    EXPECT_FLOAT_EQ(Get<Image>("Level/Canvas/Bar").FillAmount(), 0.25f);
}

TEST_F(Screen, BalloonProgressStarsShowOnlyStrictlyAboveEachThreshold) {
    // Of 6, the 1st, 3rd and 5th balloon land exactly on a sixth, a half and five sixths.
    StartBalloonGame(6);
    EXPECT_FLOAT_EQ(Get<Image>("Level/Canvas/Bar").FillAmount(), 0.0f);
    std::vector<std::string> afterEach;
    for (int i = 0; i < 6; ++i) {
        PopBalloon();
        Step(20);
        afterEach.push_back(StarsShown("Level/Canvas"));
        EXPECT_FLOAT_EQ(Get<Image>("Level/Canvas/Bar").FillAmount(), static_cast<float>(i + 1) / 6)
            << "the bar fills by the share popped";
    }
    // Pops 1, 3 and 5 are exactly 1/6, 3/6 and 5/6 and add nothing; pops 2, 4 and 6 go past them
    // and each brings a star.
    EXPECT_EQ(afterEach, (std::vector<std::string>{"000", "100", "100", "110", "110", "111"}));
    EXPECT_EQ(TextOf("Level/Canvas/Count"), "6/6") << "the count shows against the aim";
}

TEST_F(Screen, OfAHundredBalloonsTheStarsShowAtTheSeventeenthFiftyFirstAndEightyFourth) {
    // The 20 frames after each of 84 pops take 28 seconds even before any wait for a balloon to
    // grow, so the clock gets 600 seconds instead of the usual 60.
    StartBalloonGame(100, 600);
    // The entry for no pops comes first, so the index is the number of balloons popped.
    std::vector<std::string> afterEach{"000"};
    for (int i = 0; i < 84; ++i) {
        PopBalloon();
        Step(20);
        afterEach.push_back(StarsShown("Level/Canvas"));
    }
    EXPECT_EQ(Balloons().Points(), 84);
    // Each pair stands on both sides of a threshold: 16.67, 50 and 83.33 of a hundred.
    for (auto [popped, shown] : {std::pair{16, "000"}, std::pair{17, "100"}, std::pair{50, "100"}, std::pair{51, "110"},
                                 std::pair{83, "110"}, std::pair{84, "111"}})
        EXPECT_EQ(afterEach[static_cast<size_t>(popped)], shown) << popped;
}

TEST_F(Screen, TheResultShowsTheStarsEarnedAndTheUsesWonThenTheContinueButton) {
    // The labels repeat the number of stars. 4 of 6 is over a half but under five sixths, hence
    // two stars and "222"; 2 of 6 is a third, hence one star and "111".
    struct Case {
        bool Balloons;
        int Aim;
        int Achieved;
        std::string Stars;
        std::string Labels;
        std::string Words;
    };
    // The one-item screen writes 0 below the first star, but not for exactly a sixth;
    // the balloon screen leaves its labels as the scene has them when no star is earned,
    // below a sixth as well as on it.
    for (const Case& c :
         {Case{true, 6, 4, "110", "222", "Great!"}, Case{true, 6, 1, "000", "---", "No stars this time"},
          Case{true, 6, 0, "000", "---", "No stars this time"}, Case{false, 20, 2, "000", "000", "No stars this time"},
          Case{false, 30, 5, "000", "---", "No stars this time"}, Case{false, 6, 2, "100", "111", "Not bad!"},
          Case{false, 4, 4, "111", "333", "Well done!"}}) {
        SCOPED_TRACE(std::string(c.Balloons ? "balloons " : "one item ") + std::to_string(c.Achieved) + "/" +
                     std::to_string(c.Aim));
        // A balloon level already finished under the same number is not played again when it is
        // started, so every case gets a number of its own.
        ++levelNumber;
        if (c.Balloons) {
            StartBalloonGame(c.Aim, 4);
            for (int i = 0; i < c.Achieved; ++i) PopBalloon();
            ASSERT_GT(StepUntil([this] { return Balloons().LevelFinished(); }, 1000), 0);
        } else {
            StartOneItemGame(c.Aim, 4);
            EndOneItemGame(c.Achieved);
        }
        EXPECT_TRUE(Find("Level/Canvas/Result").ActiveSelf());
        // Two seconds cover the whole show of the result, which takes one and a half.
        Step(120);
        EXPECT_EQ(StarsShown("Level/Canvas/Result"), c.Stars);
        EXPECT_EQ(Labels(), c.Labels);
        EXPECT_EQ(TextOf("Level/Canvas/Result/Title"), c.Words) << "the words follow the stars";
        EXPECT_FLOAT_EQ(ContinueAlpha(), 1.0f);
        EXPECT_FLOAT_EQ(Get<CanvasGroup>("Level/Canvas/Result").Alpha(), 1.0f);
    }
}

TEST_F(Screen, TheContinueButtonWorksOnlyOnceTheResultHasShownIt) {
    StartOneItemGame(4);
    EndOneItemGame(4);
    // The button sits under the player's finger while the result fades in and while its
    // stars come one by one; the result screen already takes input then.
    PressCentre();
    // Forty frames are about 0.67 seconds: the half-second fade-in is over, but the stars are
    // still coming.
    Step(40);
    // Makes sure the next press reaches a screen that takes input, or its having no effect would
    // prove nothing.
    ASSERT_TRUE(Get<CanvasGroup>("Level/Canvas/Result").BlocksRaycasts());
    PressCentre();
    EXPECT_EQ(Count("completed:0.000000"), 0);
    EXPECT_LT(ContinueAlpha(), 1.0f);
    // Fade-in, three stars and the button's own fade: 0.5 + 3 × 0.25 + 0.25 seconds.
    Step(50);
    EXPECT_FLOAT_EQ(ContinueAlpha(), 1.0f);
    PressCentre();
    EXPECT_EQ(Count("completed:0.000000"), 1);
    PressCentre();
    EXPECT_EQ(Count("completed:0.000000"), 1) << "the result screen lets go once the level is completed";
}

TEST_F(Screen, TheBalloonClockReadsTheFullMinuteUntilTheTutorialClosesAndZeroAtTheEnd) {
    MinigameLevelFile file;
    file.Pivots = {{"Source", 0, -4}};
    file.Duration = 3;
    StartBalloons(file);
    Step(120);
    EXPECT_EQ(TextOf("Level/Canvas/Clock"), "00:03");
    CloseTutorial();
    // Half a second leaves 2.5 on the clock, which is cut down to 00:02.
    Step(30);
    EXPECT_EQ(TextOf("Level/Canvas/Clock"), "00:02");
    ASSERT_GT(StepUntil([this] { return Balloons().LevelFinished(); }, 400), 0);
    Step(2);
    EXPECT_EQ(TextOf("Level/Canvas/Clock"), "00:00");
}

// Mended: the numbers were left in the scene after fading, piling up over a long game.
TEST_F(Screen, AFloatingNumberRisesFadesAndIsRemoved) {
    StartOneItemGame(4);
    // Noted before the tap, as the point from which the number's rise is measured.
    Vector3 found = OneItem().Copies()[0]->GetTransform().Position();
    FindCopy(0);
    ASSERT_EQ(Numbers(), 1u);
    WorldText* number = engine->FindObjectOfType<WorldText>();
    Step(60);
    EXPECT_FLOAT_EQ(number->GetTransform().Position().x, found.x);
    EXPECT_NEAR(number->GetTransform().Position().y - found.y, 10.0f, 0.001f);
    EXPECT_FLOAT_EQ(number->GetTransform().Position().z, -2.0f) << "the template's own depth";
    Step(20);
    EXPECT_LT(number->GetColor().a, 1.0f);
    Step(20);
    // The number pointer is dead once the object is removed, so only the count is asked for here.
    EXPECT_EQ(Numbers(), 0u);
}

} // namespace
} // namespace hog
