/*
 * Drives the review prompt from its opening to the store flow or the feedback form. The fixture
 * builds the scene in code and puts a recording store in place of the real one, so a test decides
 * when each store request and launch is answered. Tests press buttons by raising their click
 * events, then step the engine to let fades, timers and answers take effect. Sixty steps make one
 * second. The reviewed flag lives in stored settings, which survive an engine start unless a test
 * deletes them.
 */
#include "kit/services/ZephtideAutoReview.h"
#include "kit/services/ZephtideFeedbackManager.h"
#include "kit/services/ZephtideFeedbackPrompt.h"
#include "kit/services/ZephtideReviewPrompt.h"
#include "kit/services/ZephtideReviewsManager.h"
#include "kit/services/ZephtideSessionManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/Sdks.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "testing/EngineFixture.h"
#include "testing/RecordingStoreReview.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using namespace std::chrono;

class ReviewsManager : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InstallStore();
    }
    void InstallStore() {
        // The raw pointer is taken before the move, which hands ownership to Sdks and empties the
        // local one. A test that starts the engine again calls this again too, so its request and
        // launch indexes begin at 0 on a new recorder.
        auto recording = std::make_unique<RecordingStoreReview>();
        store = recording.get();
        Sdks::Install(std::move(recording));
        WallClock::Set(sys_days{2024y / 3 / 10} + 10h);
    }

    // The kit's review pieces as the bootstrap scene has them.
    void Build(int minimumRating, float showsAfter = 20) {
        // The scene is activated only at the end, when the objects exist and the prompt's fields,
        // the minimum rating and the delay are filled in.
        Scene& scene = engine->NewScene("Kit");
        scene.CreateObject("Sessions").AddComponent<ZephtideSessionManager>();

        GameObject& reviewsObject = scene.CreateObject("Reviews");
        GameObject& dialog = scene.CreateObject("Dialog", &reviewsObject, TransformKind::Rect);
        dialog.AddComponent<CanvasGroup>();
        prompt = &dialog.AddComponent<ZephtideReviewPrompt>();
        GameObject& panel = scene.CreateObject("Panel", &dialog, TransformKind::Rect);
        starPicture = std::make_shared<Sprite>("star", Vector2{64, 64}, 100.0f, Vector2{0.5f, 0.5f});
        selectedPicture = std::make_shared<Sprite>("star-selected", Vector2{64, 64}, 100.0f, Vector2{0.5f, 0.5f});
        prompt->starsSprite = starPicture;
        prompt->starsSelectedSprite = selectedPicture;
        prompt->starsFaded = {0.4f, 0.4f, 0.4f, 1};
        prompt->starsSelected = {1, 0.8f, 0.2f, 1};
        // The scale starts at 1.5 and falls evenly to 1 while the bounce lasts, so halfway, after
        // 0.25 seconds, it is 1.25.
        prompt->starsBounce = AnimationCurve::Linear(0, 1.5f, 1, 1);
        prompt->starsBounceDuration = 0.5f;
        prompt->fadeInDuration = 0.2f;
        prompt->fadeOutDuration = 0.2f;
        for (int i = 0; i < 5; ++i) {
            GameObject& star = scene.CreateObject("Star", &panel, TransformKind::Rect);
            star.AddComponent<Image>();
            // Appends, so a test that builds twice has to clear the list first. Otherwise the
            // first five entries would still point at the buttons of the earlier engine.
            stars.push_back(&star.AddComponent<Button>());
            prompt->stars.emplace_back(stars.back());
        }
        validate = &scene.CreateObject("Validate", &panel, TransformKind::Rect).AddComponent<Button>();
        cancel = &scene.CreateObject("Cancel", &panel, TransformKind::Rect).AddComponent<Button>();
        prompt->validate.Reset(validate);
        prompt->cancel.Reset(cancel);
        dialog.SetActive(false);
        manager = &reviewsObject.AddComponent<ZephtideReviewsManager>();
        manager->MinimumRating = minimumRating;
        auto& automatic = reviewsObject.AddComponent<ZephtideAutoReview>();
        automatic.showsAfterNSeconds = showsAfter;

        GameObject& feedbackObject = scene.CreateObject("Feedback");
        GameObject& form = scene.CreateObject("Form", &feedbackObject, TransformKind::Rect);
        form.AddComponent<CanvasGroup>();
        feedbackForm = &form.AddComponent<ZephtideFeedbackPrompt>();
        form.SetActive(false);
        feedbackObject.AddComponent<ZephtideFeedbackManager>();
        engine->ActivateScene(scene);
    }

    // Stays true while the dialog fades out, so tests step past the 0.2 second fade before
    // expecting it to be false.
    bool DialogShown() const { return prompt->GetGameObject().ActiveSelf(); }
    Image& StarImage(int k) const { return *stars[k - 1]->GetGameObject().GetComponent<Image>(); }
    // Takes a rating from 1 to 5, hence the index one lower. Twenty steps are about 0.33 seconds,
    // enough for the 0.2 second fade-out to end.
    void Rate(int k) {
        stars[k - 1]->OnClick.Raise();
        validate->OnClick.Raise();
        Step(20);
    }

    // Owned by Sdks, not by the fixture, and replaced with each install.
    RecordingStoreReview* store = nullptr;
    ZephtideReviewsManager* manager = nullptr;
    ZephtideReviewPrompt* prompt = nullptr;
    ZephtideFeedbackPrompt* feedbackForm = nullptr;
    std::vector<Button*> stars;
    Button* validate = nullptr;
    Button* cancel = nullptr;
    std::shared_ptr<Sprite> starPicture, selectedPicture;
};

TEST_F(ReviewsManager, TheAutomaticPromptComesDueAtTheFirstEvaluationPastItsAgeAndOpensAtTheNextBreakOnlyOnce) {
    Build(4, 20);
    // A break that begins before the prompt is due must not be remembered, or the dialog would
    // open as soon as it comes due.
    ZephtideReviewsManager::BreakBegins();
    // Evaluations at 5, 15 and 25 s: the one at 25 s is the first past 20 s.
    Step(24 * 60);
    EXPECT_FALSE(manager->WaitingForBreak());
    // Brings the total to 25 seconds and five steps, just beyond the evaluation at 25.
    Step(60 + 5);
    EXPECT_TRUE(manager->WaitingForBreak());
    Step(60 * 60);
    EXPECT_FALSE(DialogShown()) << "never over play";
    ZephtideReviewsManager::BreakBegins();
    Step();
    EXPECT_TRUE(DialogShown());
    cancel->OnClick.Raise();
    // Five seconds let the cancelled dialog finish fading before the check.
    Step(5 * 60);
    EXPECT_FALSE(DialogShown());
    Step(120 * 60);
    ZephtideReviewsManager::BreakBegins();
    Step();
    EXPECT_FALSE(DialogShown()) << "at most once a launch";
}

TEST_F(ReviewsManager, AReviewedPlayerIsNeverAskedAgainEvenAfterACrash) {
    Build(4);
    manager->Show();
    Rate(5);
    ASSERT_EQ(store->requests.size(), 1u);
    // The store is asked in two stages: the request has to succeed before a launch is recorded,
    // and the reviewed flag depends on the launch's answer.
    store->CompleteRequest(0, ReviewErrorCode::NoError);
    Step();
    ASSERT_EQ(store->launches.size(), 1u);
    Step(60);
    store->CompleteLaunch(0, true);
    Step();
    EXPECT_EQ(StoredSettings::GetInt(ZephtideReviewsManager::ReviewedKey), 1);

    // Killed without an orderly quit: the next run still knows.
    StartEngine();
    InstallStore();
    stars.clear();
    Build(4, 1);
    Step(200 * 60);
    EXPECT_FALSE(DialogShown());
}

// Only a successful answer that comes in time marks the player as reviewed. One second is in time
// and six is too late, so the limit lies somewhere between them.
TEST_F(ReviewsManager, StoreFlowOutcomes) {
    struct Case {
        const char* Name;
        ReviewErrorCode Request;
        float AnswerAfter;
        bool Successful;
        bool Recorded;
    };
    const Case cases[] = {
        {"success", ReviewErrorCode::NoError, 1, true, true},
        {"not successful", ReviewErrorCode::NoError, 1, false, false},
        {"too late", ReviewErrorCode::NoError, 6, true, false},
        {"request failed", ReviewErrorCode::ErrorRequestingFlow, 0, false, false},
    };
    for (const Case& c : cases) {
        StartEngine();
        // The first case records the flag. Without this deletion it would still be there for the
        // later cases, which expect no key.
        StoredSettings::DeleteAll();
        InstallStore();
        stars.clear();
        Build(3);
        LogCapture log;
        manager->Show();
        // The rating equals the minimum of 3, which is enough to reach the store.
        Rate(3);
        ASSERT_EQ(store->requests.size(), 1u) << c.Name;
        store->CompleteRequest(0, c.Request);
        Step();
        // A failed request ends the flow with a logged error and no launch, so this case never
        // uses its delay or its success value.
        if (c.Request != ReviewErrorCode::NoError) {
            EXPECT_TRUE(store->launches.empty()) << c.Name;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "REVIEW PROMPT: ErrorRequestingFlow")) << c.Name;
        } else {
            ASSERT_EQ(store->launches.size(), 1u) << c.Name;
            EXPECT_EQ(store->launchedFlows[0], 1) << c.Name;
            Step(static_cast<int>(c.AnswerAfter * 60));
            store->CompleteLaunch(0, c.Successful);
            Step(2);
        }
        // Looks for the key itself, since the other outcomes must leave nothing stored, not even a
        // zero.
        EXPECT_EQ(StoredSettings::HasKey(ZephtideReviewsManager::ReviewedKey), c.Recorded) << c.Name;
    }
}

// A rating of 3 is under the minimum of 4, so the player goes to the feedback form and the store
// is not asked.
TEST_F(ReviewsManager, ALowRatingOpensTheFeedbackFormAndRecordsNothing) {
    Build(4);
    manager->Show();
    Rate(3);
    EXPECT_TRUE(store->requests.empty());
    EXPECT_TRUE(feedbackForm->GetGameObject().ActiveSelf());
    EXPECT_FALSE(StoredSettings::HasKey(ZephtideReviewsManager::ReviewedKey));
}

TEST_F(ReviewsManager, ValidatingWithoutAStarSendsZero) {
    // With no star tapped the rating is 0, below even a minimum of 1, so the feedback form opens.
    Build(1);
    manager->Show();
    validate->OnClick.Raise();
    validate->OnClick.Raise();
    Step(20);
    EXPECT_EQ(prompt->Rating(), 0);
    EXPECT_TRUE(feedbackForm->GetGameObject().ActiveSelf());
    EXPECT_TRUE(store->requests.empty());
}

TEST_F(ReviewsManager, ASecondValidateWhileTheDialogClosesAsksTheStoreNothingMore) {
    Build(4);
    manager->Show();
    stars[4]->OnClick.Raise();
    // Both clicks come before any step, so the second arrives while the dialog is still closing.
    validate->OnClick.Raise();
    validate->OnClick.Raise();
    Step(20);
    EXPECT_EQ(store->requests.size(), 1u);
}

TEST_F(ReviewsManager, ATappedStarLightsItsRowAndBouncesAlone) {
    Build(4);
    manager->Show();
    Step(20);
    stars[2]->OnClick.Raise();
    Step();
    for (int k = 1; k <= 5; ++k) {
        // Tapping the third star lights stars 1 to 3, but only the third changes size.
        const bool lit = k <= 3;
        EXPECT_EQ(StarImage(k).GetColor(), lit ? prompt->starsSelected : prompt->starsFaded) << k;
        EXPECT_EQ(StarImage(k).GetSprite(), lit ? selectedPicture : starPicture) << k;
        const float scale = stars[k - 1]->GetGameObject().GetTransform().LocalScale().x;
        // One step is 1/60 of a second, or 1/30 of the bounce, so the scale is still about 1.48.
        if (k == 3)
            EXPECT_GT(scale, 1.3f);
        else
            EXPECT_FLOAT_EQ(scale, 1.0f) << k;
    }
    // Forty steps are about 0.67 seconds, longer than the 0.5 second bounce, so the star is back
    // at its normal size.
    Step(40);
    EXPECT_FLOAT_EQ(stars[2]->GetGameObject().GetTransform().LocalScale().x, 1.0f);
}

// Cancelling hides the dialog without clearing the choice, so the next showing comes back with two
// stars lit.
TEST_F(ReviewsManager, ASecondShowingKeepsTheEarlierRating) {
    Build(4);
    manager->Show();
    stars[1]->OnClick.Raise();
    cancel->OnClick.Raise();
    Step(30);
    ASSERT_FALSE(DialogShown());
    manager->Show();
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(prompt->Rating(), 2);
    EXPECT_EQ(StarImage(2).GetSprite(), selectedPicture);
    EXPECT_EQ(StarImage(3).GetSprite(), starPicture);
}

TEST_F(ReviewsManager, TheDialogFadesInOverItsDuration) {
    Build(4);
    manager->Show();
    auto* group = prompt->GetGameObject().GetComponent<CanvasGroup>();
    // Six steps are 0.1 seconds, half of the 0.2 second fade. The wide bounds around 0.5 leave
    // room for a step more or less.
    Step(6);
    EXPECT_GT(group->Alpha(), 0.3f);
    EXPECT_LT(group->Alpha(), 0.7f);
    Step(10);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

} // namespace
} // namespace hog
