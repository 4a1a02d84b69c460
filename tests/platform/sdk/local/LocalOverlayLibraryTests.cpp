/*
 * Drives the overlay library both bare and through the engine. Its answer comes on a thread other
 * than the test's, so the tests wait on a promise before they look at results. In the engine tests
 * the card under LocalOverlay follows the library at Step, so the order is launch, wait, Step,
 * then check.
 */
#include "platform/core/Scene.h"
#include "platform/sdk/local/LocalOverlayLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace hog {
namespace {

TEST(LocalOverlayLibrary, AnswersAndReportsFromItsOwnThreadInOrder) {
    LocalOverlayLibrary library(std::chrono::milliseconds(0));
    std::mutex mutex;
    std::vector<std::string> seen;
    std::promise<void> hidden;
    // Needs no lock: it is written before set_value, and get() returns after that, so the test
    // thread reads the finished value.
    std::thread::id answeredOn;
    library.SubscribeToEvents([&](const std::string& eventName) {
        std::lock_guard lock(mutex);
        seen.push_back(eventName);
        if (eventName == "hidden") hidden.set_value();
    });
    std::promise<bool> answer;
    library.Launch([&](bool isSuccess) {
        answeredOn = std::this_thread::get_id();
        answer.set_value(isSuccess);
    });
    EXPECT_TRUE(answer.get_future().get());
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    library.HideTarn();
    hidden.get_future().wait();
    // The handler sets the promise while it still holds the mutex, so this lock waits for it to
    // leave before seen is read.
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", "hidden"}));
}

} // namespace
} // namespace hog

namespace hog {
namespace {

class LocalOverlayCard : public test::EngineFixture {
protected:
    GameObject* Card() const { return engine->KeptScene().FindByPath("LocalOverlay/Card"); }
};

TEST_F(LocalOverlayCard, ShowsAtItsSideAndPaddingWhenTheOverlayComesUpInTheScaledInterface) {
    struct Case {
        const char* Side;
        float AnchorX, OffsetX;
    };
    for (const Case c : {Case{"right", 1, -12}, Case{"left", 0, 12}}) {
        SCOPED_TRACE(c.Side);
        StartEngine();
        LocalOverlayLibrary library(std::chrono::milliseconds(0));
        library.SetOverlaySide(c.Side);
        library.SetOverlayTopPadding(80);
        std::promise<void> hidden;
        library.SubscribeToEvents([&](const std::string& eventName) {
            if (eventName == "hidden") hidden.set_value();
        });
        std::promise<void> answered;
        library.Launch([&](bool) { answered.set_value(); });
        ASSERT_NE(Card(), nullptr);
        // With a delay of zero the answer may already be in on the other thread, so this relies on
        // the card not coming up before Step.
        EXPECT_FALSE(Card()->ActiveSelf()) << "not before the library answers";
        answered.get_future().wait();
        Step();
        EXPECT_TRUE(Card()->ActiveSelf());
        auto& rect = static_cast<RectTransform&>(Card()->GetTransform());
        EXPECT_EQ(rect.AnchorMin(), (Vector2{c.AnchorX, 1}));
        // Offsets point inwards from the anchored corner: x is -12 at the right edge and 12 at the
        // left, and a top padding of 80 becomes y -80.
        EXPECT_EQ(rect.AnchoredPosition(), (Vector2{c.OffsetX, -80}));
        EXPECT_EQ(engine->KeptScene().FindByPath("LocalOverlay")->GetComponent<Canvas>()->ReferenceResolution(),
                  (Vector2{1280, 720}))
            << "it scales with the window as the game's interface does";
        library.HideTarn();
        hidden.get_future().wait();
        Step();
        EXPECT_FALSE(Card()->ActiveSelf());
    }
}

TEST_F(LocalOverlayCard, SaysItsPieceForAFewSecondsAndThenDrawsNothing) {
    LocalOverlayLibrary library(std::chrono::milliseconds(0));
    std::promise<void> answered;
    library.Launch([&](bool) { answered.set_value(); });
    answered.get_future().wait();
    Step();
    ASSERT_TRUE(Card()->ActiveSelf());
    Step(3 * 60);
    EXPECT_TRUE(Card()->ActiveSelf());
    // Counted from the first Step, the card is still up at step 181 and gone by step 242.
    Step(60 + 1);
    EXPECT_FALSE(Card()->ActiveSelf()) << "the overlay stays up with nothing to say";
    Step(10 * 60);
    EXPECT_FALSE(Card()->ActiveSelf());
}

} // namespace
} // namespace hog
