/*
 * Plays the shipped game over several launches on one device and checks the rating prompt, the
 * feedback form, the session and day counts and the overlay. Launch ends the previous engine and
 * steps a new one on the same data directory until a level is up, so what one launch stores is
 * there for the next. Fakes and recorders are installed anew each time, before the bootstrap scene
 * loads. Tests then pass time with Seconds and reach a break between levels with CompleteTheLevel.
 */
#include "game/level/GameLevel.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "game/shell/App.h"
#include "game/shell/LevelTimeCounter.h"
#include "kit/services/ZephtideFeedbackPrompt.h"
#include "kit/services/ZephtideReviewPrompt.h"
#include "kit/services/ZephtideReviewsManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Button.h"
#include "testing/AdFakes.h"
#include "testing/RecordingOverlayLibrary.h"
#include "testing/RecordingStoreReview.h"
#include "testing/TempDirectory.h"
#include "testing/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

namespace hog {
namespace {

using namespace std::chrono;

// The kit's player services as the shipped bootstrap scene sets them up, over launches of
// the game on one device.
class ShippedKit : public ::testing::Test {
protected:
    void TearDown() override { engine.reset(); }

    // One launch on that calendar day, until the first level is up.
    void Launch(sys_days day, std::vector<std::pair<std::string, std::string>> remote = {}) {
        if (engine) engine->Quit();
        engine.reset();
        engine = test::ShippedGameEngine(data);
        WallClock::Set(day + 9h);
        fakes = test::AdFakes::Install();
        for (auto& [key, value] : remote) fakes.Analytics->RemoteValues[key] = value;
        if (!remote.empty()) {
            fakes.Analytics->RemoteContent = R"({"from":"the service"})";
            fakes.Analytics->Ready = true;
        }
        // Sdks takes ownership, so the raw pointer is taken first. Both recorder pointers change
        // with each launch, and a test must not keep an older one.
        auto library = std::make_unique<RecordingOverlayLibrary>();
        overlay = library.get();
        Sdks::Install(std::move(library));
        auto review = std::make_unique<RecordingStoreReview>();
        store = review.get();
        Sdks::Install(std::move(review));
        SceneLoader::Current().LoadSceneAsync(0);
        for (int frame = 0; frame < 600; ++frame) {
            Seconds(0.1);
            App* shell = engine->FindObjectOfType<App>();
            if (shell && !shell->IsLoading() && engine->FindObjectOfType<GameLevel>()) return;
        }
        FAIL() << "the first level never came up";
    }
    // The added 0.5 rounds to the nearest frame: 0.1 s gives 1.5 and so 1 frame, 190 s gives 1900.
    void Seconds(double seconds) { engine->StepFrames(static_cast<int>(seconds * 10 + 0.5), 0.1); }
    // Finds the rest of the level and waits through its completion until the curtain closes.
    void CompleteTheLevel() {
        engine->FindObjectOfType<HiddenObjectsSearchService>()->FindAll();
        for (int frame = 0; frame < 100 && !engine->FindObjectOfType<App>()->IsLoading(); ++frame) Seconds(0.1);
        ASSERT_TRUE(engine->FindObjectOfType<App>()->IsLoading());
        // One more frame inside the load lets whatever waits for the break act, since tests look
        // at the dialog as soon as this returns.
        Seconds(0.1);
    }

    long Count(const std::string& call) const {
        auto calls = overlay->Calls();
        return std::count(calls.begin(), calls.end(), call);
    }
    // Inactive objects are searched too, because a hidden dialog must still be found for
    // DialogShown to answer false. Call it only after Launch, as the result is dereferenced
    // directly.
    ZephtideReviewPrompt& Dialog() const {
        return *engine->FindObjectOfType<ZephtideReviewPrompt>(IncludeInactive::Yes);
    }
    bool DialogShown() const { return Dialog().GetGameObject().ActiveInHierarchy(); }

    static constexpr sys_days FirstDay = sys_days{2026y / 3 / 2};

    test::TempDirectory data;
    std::unique_ptr<Engine> engine;
    test::AdFakes fakes;
    RecordingOverlayLibrary* overlay = nullptr;
    RecordingStoreReview* store = nullptr;
};

// The day count starts at 0 and rises once for a new day of play, not by the days in between: a
// second launch on the first day and one five days later give three sessions but a day count of 1.
TEST_F(ShippedKit, LaunchesCountSessionsAndDaysAndTheOverlayComesAfterFiveSeconds) {
    Launch(FirstDay);
    EXPECT_EQ(StoredSettings::GetInt("MSM_SessionCount"), 1);
    EXPECT_EQ(StoredSettings::GetInt("MSM_DayCount"), 0);
    EXPECT_EQ(Count("launch"), 0);
    Seconds(6);
    EXPECT_EQ(overlay->Calls(), (std::vector<std::string>{"setOverlaySide left", "setOverlayTopPadding 80",
                                                          "subscribeToEvents", "launch"}));

    Launch(FirstDay);
    Launch(FirstDay + days{5});
    EXPECT_EQ(StoredSettings::GetInt("MSM_SessionCount"), 3);
    EXPECT_EQ(StoredSettings::GetInt("MSM_DayCount"), 1);
}

TEST_F(ShippedKit, TheRatingPromptWaitsForTheSecondPlayDayAndThreeMinutes) {
    Launch(FirstDay);
    // 400 s is well past three minutes, so only the day rule can be holding the prompt back.
    Seconds(400);
    EXPECT_FALSE(DialogShown()) << "not on the first day";

    Launch(FirstDay + days{1});
    // 170 s leaves the time just short of 180 s when the level ends, so this break passes without
    // the dialog. The 20 s below bring it past the limit during the next search, and the prompt
    // then waits for that level to end.
    Seconds(170);
    CompleteTheLevel();
    EXPECT_FALSE(DialogShown()) << "not before three minutes";
    Seconds(20);
    EXPECT_FALSE(DialogShown()) << "due, but not over a search";
    CompleteTheLevel();
    ASSERT_TRUE(DialogShown()) << "between levels";

    // Below four stars the player is asked what to mend instead of being sent to the store.
    Dialog().stars[2]->OnClick.Raise();
    // Stars are indexed from zero, so stars[2] is the third star; validate confirms the choice.
    Dialog().validate->OnClick.Raise();
    Seconds(1);
    EXPECT_TRUE(store->requests.empty());
    EXPECT_TRUE(engine->FindObjectOfType<ZephtideFeedbackPrompt>()) << "the feedback form is open";
}

TEST_F(ShippedKit, FourStarsLeadToTheStoreAndAReviewedPlayerIsNotAskedAgain) {
    Launch(FirstDay);
    Launch(FirstDay + days{1});
    Seconds(190);
    CompleteTheLevel();
    ASSERT_TRUE(DialogShown());
    Dialog().stars[3]->OnClick.Raise();
    Dialog().validate->OnClick.Raise();
    Seconds(0.5);
    ASSERT_EQ(store->requests.size(), 1u);
    store->CompleteRequest(0, ReviewErrorCode::NoError);
    Seconds(0.5);
    store->CompleteLaunch(0, true);
    Seconds(0.5);

    // The prompt comes on the first play day and every third one after it: the fourth.
    for (int day : {2, 3, 4}) Launch(FirstDay + days{day});
    // Launches on days 0 to 4 give counts 0 to 4, and 4 is 1 + 3, a day on which the prompt is
    // due.
    ASSERT_EQ(StoredSettings::GetInt("MSM_DayCount"), 4);
    Seconds(400);
    // The hidden dialog alone would prove little here, as a prompt that is due also stays hidden
    // until the level ends. WaitingForBreak tells the two apart.
    EXPECT_FALSE(ZephtideReviewsManager::Instance()->WaitingForBreak())
        << "a qualifying day, but the player has reviewed";
    EXPECT_FALSE(DialogShown());

    // Without the record the same day brings the prompt: it was the record that held it back.
    StoredSettings::DeleteKey(ZephtideReviewsManager::ReviewedKey);
    // The deletion is committed before Launch replaces this engine; launching on the same day
    // keeps the count at 4.
    StoredSettings::Save();
    Launch(FirstDay + days{4});
    Seconds(190);
    EXPECT_TRUE(ZephtideReviewsManager::Instance()->WaitingForBreak()) << "due at the next break between levels";
}

TEST_F(ShippedKit, TheLevelClockAndPlayTimeStandStillWhileTheRatingDialogOrTheFormIsUp) {
    Launch(FirstDay);
    Launch(FirstDay + days{1});
    Seconds(190);
    CompleteTheLevel();
    Seconds(3);
    ASSERT_TRUE(DialogShown());
    // Both times are read afresh on each call, and exact equality works because a stopped clock
    // adds nothing at all.
    auto clocks = [&] { return std::pair{engine->FindObjectOfType<LevelTimeCounter>()->LevelTime, App::Playtime()}; };
    auto before = clocks();
    Seconds(5);
    EXPECT_EQ(clocks(), before) << "under the rating dialog";

    Dialog().stars[1]->OnClick.Raise();
    Dialog().validate->OnClick.Raise();
    Seconds(1);
    auto* form = engine->FindObjectOfType<ZephtideFeedbackPrompt>();
    ASSERT_TRUE(form);
    before = clocks();
    Seconds(5);
    EXPECT_EQ(clocks(), before) << "under the feedback form";

    form->cancel->OnClick.Raise();
    Seconds(2);
    EXPECT_FALSE(engine->FindObjectOfType<ZephtideFeedbackPrompt>());
    EXPECT_GT(clocks().first, before.first + 1);
    EXPECT_GT(clocks().second, before.second + 1);
}

TEST_F(ShippedKit, RemoteConfigurationThatLeavesOutTheOverlaySwitchesItOff) {
    // The one value given does not concern the overlay, but it makes Launch mark the configuration
    // as ready.
    Launch(FirstDay, {{"ads", "ads"}});
    Seconds(10);
    EXPECT_EQ(Count("hideTarn"), 1);
    EXPECT_EQ(Count("launch"), 0);
}

} // namespace
} // namespace hog
