/*
 * Checks that the overlay launches after a five-second delay, that a launch settles once, and that
 * overlay events end up as analytics calls. The fixture installs recording doubles for the overlay
 * library and two analytics SDKs, and the tests read the recorded calls back. Step advances the
 * frames that the delay, the time-out and the event delivery wait on. FromLibraryThread speaks for
 * the library from another thread and joins it before returning, so the checks after it see a
 * finished call.
 */
#include "kit/services/Tarn.h"
#include "kit/services/ZephtideTarnManager.h"
#include "platform/sdk/Sdks.h"
#include "testing/EngineFixture.h"
#include "testing/RecordingAnalyticsSdk.h"
#include "testing/RecordingOverlayLibrary.h"

#include <gtest/gtest.h>

#include <thread>

namespace hog {
namespace {

using Calls = std::vector<std::string>;

class OverlayBridge : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The raw pointer is taken before std::move gives the library away, because the local
        // unique_ptr can't be relied on to reach it afterwards. The analytics recorder below is
        // handled the same way.
        auto library = std::make_unique<RecordingOverlayLibrary>();
        overlay = library.get();
        Sdks::Install(std::move(library));
        auto first = std::make_unique<RecordingAnalyticsSdk>();
        analytics = first.get();
        Sdks::Install(std::move(first));
        Sdks::Install(std::make_unique<RecordingSecondAnalyticsSdk>());
    }

    // Runs configure after the component is added but before the scene is activated, so a test's
    // settings are in place when the manager starts.
    ZephtideTarnManager& MakeManager(std::function<void(ZephtideTarnManager&)> configure = {}) {
        Scene& scene = engine->NewScene("Kit");
        auto& manager = scene.CreateObject("Tarn").AddComponent<ZephtideTarnManager>();
        if (configure) configure(manager);
        engine->ActivateScene(scene);
        return manager;
    }

    std::vector<std::vector<std::string>> ReportedEvents() const {
        std::vector<std::vector<std::string>> parts;
        for (auto& call : analytics->Calls)
            if (call.Kind == "progression") parts.push_back(call.Parts);
        return parts;
    }

    // The library answering from a thread of its own.
    void FromLibraryThread(std::function<void()> work) { std::thread(std::move(work)).join(); }

    RecordingOverlayLibrary* overlay = nullptr;
    RecordingAnalyticsSdk* analytics = nullptr;
};

TEST_F(OverlayBridge, LaunchesFiveSecondsAfterStartWithItsSettings) {
    MakeManager([](ZephtideTarnManager& m) {
        m.overlaySide = OverlaySide::right;
        m.overlayPadding = 120;
    });
    // 290 frames are about 4.83 s at 60 frames a second, short of the delay; 20 more make 310,
    // about 5.17 s.
    Step(4 * 60 + 50);
    EXPECT_TRUE(overlay->Calls().empty());
    Step(20);
    EXPECT_EQ(overlay->Calls(),
              (Calls{"setOverlaySide right", "setOverlayTopPadding 120", "subscribeToEvents", "launch"}));
}

TEST_F(OverlayBridge, ALaunchIsKeptAcrossSceneLoads) {
    auto& manager = MakeManager();
    EXPECT_NE(&manager.GetGameObject().GetScene(), &engine->KeptScene());
    Step(5 * 60 + 5);
    EXPECT_EQ(&manager.GetGameObject().GetScene(), &engine->KeptScene());
}

TEST_F(OverlayBridge, NothingLaunchesWhenSwitchedOffInTheScene) {
    MakeManager([](ZephtideTarnManager& m) { m.InitializeByDefault = false; });
    Step(20 * 60);
    EXPECT_TRUE(overlay->Calls().empty());
}

// Disabled at 3 s and watched until 13 s. The lone hideTarn shows that the settings and the
// subscription are skipped along with the launch.
TEST_F(OverlayBridge, DisableBeforeTheDelayHidesAndNeverLaunches) {
    auto& manager = MakeManager();
    Step(3 * 60);
    manager.Disable();
    Step(10 * 60);
    EXPECT_EQ(overlay->Calls(), (Calls{"hideTarn"}));
}

// Still open at 590 frames, about 9.83 s, and failed by 605, about 10.08 s.
TEST_F(OverlayBridge, ALaunchWithoutAnswerFailsAfterTenSeconds) {
    Step();
    auto launch = Tarn::Launch();
    Step(9 * 60 + 50);
    EXPECT_FALSE(launch->IsDone());
    Step(15);
    EXPECT_EQ(launch->Result(), false);
    FromLibraryThread([&] { overlay->Answer(0, true); });
    EXPECT_EQ(launch->Result(), false) << "an answer after the time-out is ignored";
}

TEST_F(OverlayBridge, TheFirstCompletionWins) {
    Step();
    auto launch = Tarn::Launch();
    Step(2 * 60);
    FromLibraryThread([&] { overlay->Answer(0, true); });
    EXPECT_EQ(launch->Result(), true);
    Step(10 * 60);
    EXPECT_EQ(launch->Result(), true) << "the timer that fires later changes nothing";
    FromLibraryThread([&] { overlay->Answer(0, false); });
    EXPECT_EQ(launch->Result(), true);
}

// Four threads offer true and four false. Which result wins depends on timing, so the test counts
// the callers told true by TryComplete and leaves the result unchecked.
TEST(TarnLaunch, OnlyOneOfManyRacingCompletionsCounts) {
    TarnLaunch launch;
    std::atomic<int> winners{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            if (launch.TryComplete(i % 2 == 0)) ++winners;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(winners.load(), 1);
    EXPECT_TRUE(launch.IsDone());
}

TEST_F(OverlayBridge, EventsFromTheLibraryThreadReachAnalyticsNextFrameInOrder) {
    MakeManager();
    Step(5 * 60 + 5);
    FromLibraryThread([&] {
        overlay->Emit("shown");
        overlay->Emit("tapped");
        overlay->Emit("hidden");
    });
    EXPECT_TRUE(ReportedEvents().empty()) << "nothing runs on the library's thread";
    Step();
    EXPECT_EQ(ReportedEvents(),
              (std::vector<std::vector<std::string>>{{"Tarn", "shown"}, {"Tarn", "tapped"}, {"Tarn", "hidden"}}));
    // Another frame adds nothing: events already delivered are not reported again.
    Step();
    EXPECT_EQ(ReportedEvents().size(), 3u);
}

// Disable hides the overlay but leaves event reporting on, so "hidden" is counted. Once the
// manager's object is destroyed the count stays at 1, so "late" is not reported.
TEST_F(OverlayBridge, EventsStillArriveAfterDisableAndAfterTheManagerIsGone) {
    auto& manager = MakeManager();
    Step(5 * 60 + 5);
    manager.Disable();
    FromLibraryThread([&] { overlay->Emit("hidden"); });
    Step();
    EXPECT_EQ(ReportedEvents().size(), 1u);
    DestroyImmediate(manager.GetGameObject());
    FromLibraryThread([&] { overlay->Emit("late"); });
    Step();
    EXPECT_EQ(ReportedEvents().size(), 1u);
}

} // namespace
} // namespace hog
