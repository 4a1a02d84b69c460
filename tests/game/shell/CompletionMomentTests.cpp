/*
 * Plays the shipped first level to its end and follows what comes after the last find: the card
 * with the result, the curtain with its caption, and the next level. FindEverything brings the
 * level to completion, and the tests then step frames and watch the card, the curtain's alpha and
 * IsLoading to check the order and the length of each phase. The level must have been launched
 * first, and the best time has to be stored before the completion that is compared with it.
 */
#include "game/search/SearchTargetUiElement.h"
#include "game/shell/CompletionCard.h"
#include "game/shell/Fader.h"
#include "game/shell/LevelResultCaption.h"
#include "game/shell/LevelTimeCounter.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "testing/game/ShippedGame.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using test::ShippedGame;

// The shipped first level played to its end: the last find, the completion's moment and
// the curtain.
class CompletionMoment : public ShippedGame {
protected:
    CompletionCard& Card() { return *engine->FindObjectOfType<CompletionCard>(IncludeInactive::Yes); }
    float Curtain() { return engine->FindObjectOfType<Fader>()->Group()->Alpha(); }
    std::string Place() { return Level().GetGameObject().GetScene().Name(); }
    std::string CounterText() { return Component<Text>("Level/Canvas/Counter/Label").GetText(); }
    std::string CardLine(const char* name) {
        return Component<Text>(std::string("ProjectContext/CompletionCard/Card/Panel/") + name).GetText();
    }
    // One find by a tap, the rest at once, as the debug options do.
    void FindEverything() {
        TapObject(*PairedKind()[0]);
        // Makes sure the tap really hit; FindAll would otherwise hide a miss by finding that
        // object as well.
        ASSERT_EQ(Search().FoundObjectsCount, 1);
        Search().FindAll();
        ASSERT_EQ(Search().FoundObjectsCount, Search().AllObjectsCount());
    }
};

TEST_F(CompletionMoment, TheLastFindLandsAndTheCardShowsBeforeTheCurtainStarts) {
    Launch();
    const std::string all = std::to_string(Search().AllObjectsCount());
    FindEverything();
    EXPECT_EQ(Curtain(), 0.0f);
    int frames = StepUntil([&] { return Curtain() > 0; }, 5 * 60);
    ASSERT_GT(frames, 0);
    EXPECT_GE(frames, 2 * 60) << "the completion has its moment first";
    EXPECT_EQ(CounterText(), all + "/" + all) << "the counter reads full before the curtain";
    GeneralCounter& counter = Component<GeneralCounter>("Level/Canvas/Counter");
    EXPECT_FLOAT_EQ(counter.ProggressBar()->FillAmount(), 1.0f);
    for (auto& instances : Kinds()) EXPECT_FALSE(instances.back()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Card().Shown());
    // The card counts from 1 while CurrentLevel counts from 0, so level 0 is shown as 1.
    EXPECT_EQ(CardLine("Title"), "Level 1 complete!");
    // A search from position 0 backwards can match only at the very start, so this is a prefix
    // test. The seconds are left open because they depend on the run.
    EXPECT_EQ(CardLine("Time").rfind("Your time 0:", 0), 0u) << CardLine("Time");

    // The card goes with the level, so the curtain lifts on the next level without it.
    ASSERT_GT(StepUntil([&] { return TheApp().IsLoading(); }, 10), 0);
    ASSERT_GT(StepUntil([&] { return !TheApp().IsLoading(); }), 0);
    EXPECT_FALSE(Card().Shown());
    EXPECT_EQ(App::CurrentLevel(), 1);
}

TEST_F(CompletionMoment, ATapOnTheCardSkipsTheWait) {
    Launch();
    FindEverything();
    ASSERT_GT(StepUntil([&] { return Card().Shown(); }, 2 * 60), 0);
    ASSERT_FALSE(TheApp().IsLoading());
    TapUi("ProjectContext/CompletionCard/Card/Panel");
    Step();
    EXPECT_TRUE(TheApp().IsLoading());
    ASSERT_GT(StepUntil([&] { return !TheApp().IsLoading(); }), 0);
    EXPECT_EQ(App::CurrentLevel(), 1) << "one level on, not two";
    // Long enough for the wait that the tap cut short to run out as well. Were it still pending,
    // it would raise the level a second time.
    Step(5 * 60);
    EXPECT_EQ(App::CurrentLevel(), 1);
}

TEST_F(CompletionMoment, TheCaptionStaysReadableOnTheClosedCurtain) {
    Launch();
    FindEverything();
    Text& caption = Component<Text>("Curtain/Caption");
    int closed = 0;
    // Runs until the curtain has been closed with a caption and has lifted again. The check for
    // closed == 0 keeps the loop from ending at once, since alpha is also 0 before the curtain
    // falls.
    for (int frame = 0; frame < 10 * 60 && (closed == 0 || Curtain() > 0); ++frame) {
        Step();
        if (Curtain() >= 1 && !caption.GetText().empty()) ++closed;
    }
    EXPECT_GE(closed, 90) << "a second and a half at 60 frames a second";
    EXPECT_EQ(App::CurrentLevel(), 1);
}

// A page without threads builds the next level and rasterises its pictures in one frame
// behind the closed curtain. A frame longer than the game's step still had the caption on
// screen all its length; a spell away from the game did not.
struct LongFrameCase {
    const char* Name;
    bool AwayBefore;
    bool LiftsAtOnce;
};

class CaptionOverALongFrame : public CompletionMoment, public ::testing::WithParamInterface<LongFrameCase> {};

TEST_P(CaptionOverALongFrame, CountsTheFrameOnlyWhenItWasWatched) {
    const LongFrameCase& c = GetParam();
    Launch();
    FindEverything();
    ASSERT_GT(StepUntil([&] { return Curtain() >= 1; }, 10 * 60), 0);
    ASSERT_FALSE(Component<Text>("Curtain/Caption").GetText().empty());
    if (c.AwayBefore) {
        // Losing and regaining the focus makes the next long frame count as time away, not as
        // reading time.
        engine->SetFocus(false);
        engine->SetFocus(true);
    }
    // Past the caption's reading time in one frame, the load done by its end.
    Step(1, 2.0);
    // Ten frames are enough for the curtain to start lifting if the long frame was counted, and
    // far too few for the caption's second and a half, about 90 frames, to run afresh.
    bool lifted = StepUntil([&] { return Curtain() < 1; }, 10) > 0;
    EXPECT_EQ(lifted, c.LiftsAtOnce);
    ASSERT_GT(StepUntil([&] { return !TheApp().IsLoading(); }), 0);
    EXPECT_EQ(App::CurrentLevel(), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, CaptionOverALongFrame,
                         ::testing::Values(LongFrameCase{"WatchedLoad", false, true},
                                           LongFrameCase{"BackFromAway", true, false}),
                         [](const ::testing::TestParamInfo<LongFrameCase>& param) {
                             return std::string(param.param.Name);
                         });

struct BestCase {
    const char* Name;
    bool HadBest;
    float Best;
    bool NewBest;
};

class CompletionBest : public CompletionMoment, public ::testing::WithParamInterface<BestCase> {};

TEST_P(CompletionBest, TheCardComparesWithTheBestTimeInThePlaceAndKeepsTheBetter) {
    const BestCase& c = GetParam();
    Launch();
    // Made while the first level is still loaded, since Place asks the running level for its
    // scene.
    const std::string key = LevelResultCaption::BestTimeKey(Place());
    if (c.HadBest)
        StoredSettings::SetFloat(key, c.Best);
    else
        StoredSettings::DeleteKey(key);
    // Five seconds of play put the time above a best of 1 and below one of 3600, so both
    // comparisons have a clear outcome.
    Step(5 * 60);
    FindEverything();
    ASSERT_GT(StepUntil([&] { return Card().Shown(); }, 2 * 60), 0);
    float time = engine->FindObjectOfType<LevelTimeCounter>()->LevelTime;
    if (c.NewBest) {
        EXPECT_EQ(CardLine("Best"), "A new best time here!");
        // The time is read when the card is seen, which can be later than the moment it was
        // stored, hence the wide tolerance.
        EXPECT_NEAR(StoredSettings::GetFloat(key), time, 1.0f);
    } else {
        EXPECT_EQ(CardLine("Best"), "Best time here 0:01");
        EXPECT_EQ(StoredSettings::GetFloat(key), c.Best);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, CompletionBest,
                         ::testing::Values(BestCase{"FirstCompletionHere", false, 0, true},
                                           BestCase{"SlowerThanTheBest", true, 1, false},
                                           BestCase{"FasterThanTheBest", true, 3600, true}),
                         [](const ::testing::TestParamInfo<BestCase>& param) { return std::string(param.param.Name); });

} // namespace
} // namespace hog
