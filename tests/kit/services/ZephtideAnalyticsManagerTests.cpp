/*
 * Checks the analytics facade, which sends each game event to two SDKs in different shapes.
 * Recording SDKs keep the calls: the first gets progression or design events, the second gets
 * named events with properties, followed by a flush for level starts and ends. The sending
 * functions are static and need no manager in a scene. A manager component is made only for the
 * tests about initialization, remote configuration, quitting and the removal of its listener.
 */
#include "kit/services/ZephtideAnalyticsManager.h"
#include "testing/EngineFixture.h"
#include "testing/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

class AnalyticsFacade : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Both recorders are installed on the engine that SetUp has just started; the fixture only
        // points at them.
        auto [first, second] = test::InstallRecordingAnalytics();
        analytics = first;
        secondAnalytics = second;
    }

    // The manager comes to life when the scene is activated, so the recorders must be prepared
    // before this call.
    ZephtideAnalyticsManager& MakeManager() {
        Scene& scene = engine->NewScene("Kit");
        auto& manager = scene.CreateObject("Analytics").AddComponent<ZephtideAnalyticsManager>();
        engine->ActivateScene(scene);
        return manager;
    }

    RecordingAnalyticsSdk* analytics = nullptr;
    RecordingSecondAnalyticsSdk* secondAnalytics = nullptr;
};

// A property may be present and hold no value, and that reads here as the same nullopt as a
// missing one. Where the difference matters, count the name or compare the whole map.
std::optional<AnalyticsValue> Property(const RecordingSecondAnalyticsSdk::Call& call, const std::string& name) {
    auto it = call.Properties.find(name);
    if (it == call.Properties.end()) return std::nullopt;
    return it->second;
}

// One way for a level to end and what both SDKs must receive. A Score of nullopt means that no
// completion figure may be sent to either.
struct LevelEndCase {
    const char* Name;
    bool Fail;
    int Completion;
    ProgressionStatus Status;
    const char* EventName;
    std::optional<int> Score;
};

class LevelEnd : public AnalyticsFacade, public ::testing::WithParamInterface<LevelEndCase> {};

TEST_P(LevelEnd, SendsProgressionThenNamedEventThenFlush) {
    const auto& c = GetParam();
    if (c.Fail)
        ZephtideAnalyticsManager::FailLevel(5, c.Completion);
    else
        ZephtideAnalyticsManager::FinishLevel(5, c.Completion);

    // The sizes are asserted before indexing, because a missing call would otherwise be read past
    // the end of the vector.
    ASSERT_EQ(analytics->Calls.size(), 1u);
    EXPECT_EQ(analytics->Calls[0].Kind, "progression");
    EXPECT_EQ(analytics->Calls[0].Status, c.Status);
    EXPECT_EQ(analytics->Calls[0].Parts, (std::vector<std::string>{"5"}));
    EXPECT_EQ(analytics->Calls[0].Score, c.Score);

    ASSERT_EQ(secondAnalytics->Calls.size(), 2u);
    const auto& track = secondAnalytics->Calls[0];
    EXPECT_EQ(track.EventName, c.EventName);
    EXPECT_EQ(Property(track, "Level"), AnalyticsValue(5));
    if (c.Score)
        EXPECT_EQ(Property(track, "Completion"), AnalyticsValue(*c.Score));
    else
        EXPECT_EQ(track.Properties.count("Completion"), 0u);
    EXPECT_EQ(secondAnalytics->Calls[1].Kind, "flush");
}

// Zero is a real figure and has to be sent; only NoCompletion leaves the score and the property
// out. The zero case would fail if the facade took 0 for "none".
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelEnd,
    ::testing::Values(LevelEndCase{"FinishWithoutFigure", false, ZephtideAnalyticsManager::NoCompletion,
                                   ProgressionStatus::Complete, "FinishLevel", std::nullopt},
                      LevelEndCase{"FinishWithZero", false, 0, ProgressionStatus::Complete, "FinishLevel", 0},
                      LevelEndCase{"FailWithFigure", true, 40, ProgressionStatus::Fail, "FailLevel", 40}),
    [](const auto& testCase) { return testCase.param.Name; });

TEST_F(AnalyticsFacade, StartLevelSendsTheLevelAndFlushes) {
    ZephtideAnalyticsManager::StartLevel(7);
    ASSERT_EQ(analytics->Calls.size(), 1u);
    EXPECT_EQ(analytics->Calls[0].Kind, "progression");
    EXPECT_EQ(analytics->Calls[0].Status, ProgressionStatus::Start);
    EXPECT_EQ(analytics->Calls[0].Parts, (std::vector<std::string>{"7"}));
    EXPECT_EQ(analytics->Calls[0].Score, std::nullopt);
    ASSERT_EQ(secondAnalytics->Calls.size(), 2u);
    EXPECT_EQ(secondAnalytics->Calls[0].EventName, "StartLevel");
    // The whole map is compared, so a property beyond the level would fail the test.
    EXPECT_EQ(secondAnalytics->Calls[0].Properties, (AnalyticsProperties{{"Level", AnalyticsValue(7)}}));
    EXPECT_EQ(secondAnalytics->Calls[1].Kind, "flush");
}

TEST_F(AnalyticsFacade, CustomTrackingEventIsADesignEventWithoutFlush) {
    ZephtideAnalyticsManager::CustomTrackingEvent("OBJECT_FOUND_3_12", 41.5f);
    ASSERT_EQ(analytics->Calls.size(), 1u);
    EXPECT_EQ(analytics->Calls[0].Kind, "design");
    EXPECT_EQ(analytics->Calls[0].Id, "OBJECT_FOUND_3_12");
    // 41.5 is exact both as a float and as a double, so the value can be compared for equality
    // although it is widened for the second SDK.
    EXPECT_EQ(analytics->Calls[0].Value, 41.5f);
    ASSERT_EQ(secondAnalytics->Calls.size(), 1u);
    EXPECT_EQ(secondAnalytics->Calls[0].EventName, "OBJECT_FOUND_3_12");
    EXPECT_EQ(Property(secondAnalytics->Calls[0], "Data"), AnalyticsValue(41.5));
}

// P2 is the optional third part. Without it the first SDK gets two parts and no empty third one.
struct GenericCase {
    const char* Name;
    std::optional<std::string> P2;
    std::vector<std::string> Parts;
};

class GenericProgression : public AnalyticsFacade, public ::testing::WithParamInterface<GenericCase> {};

TEST_P(GenericProgression, IsACompletionWithItsPartsInOrderAndNeverFlushes) {
    const GenericCase& c = GetParam();
    ZephtideAnalyticsManager::GenericProgression("Tarn", "opened", c.P2);
    ASSERT_EQ(analytics->Calls.size(), 1u);
    EXPECT_EQ(analytics->Calls[0].Kind, "progression");
    EXPECT_EQ(analytics->Calls[0].Status, ProgressionStatus::Complete);
    EXPECT_EQ(analytics->Calls[0].Parts, c.Parts);
    ASSERT_EQ(secondAnalytics->Calls.size(), 1u) << "no flush";
    const auto& track = secondAnalytics->Calls[0];
    EXPECT_EQ(track.EventName, "GenericProgression");
    // Stays empty when there is no third part. The map must then still hold the "p2" key, unlike
    // the completion figure of a level end, which is left out altogether.
    std::optional<AnalyticsValue> p2;
    if (c.P2) p2 = AnalyticsValue(*c.P2);
    EXPECT_EQ(track.Properties, (AnalyticsProperties{{"p0", AnalyticsValue(std::string("Tarn"))},
                                                     {"p1", AnalyticsValue(std::string("opened"))},
                                                     {"p2", p2}}))
        << "p2 is set even when none";
}

INSTANTIATE_TEST_SUITE_P(Cases, GenericProgression,
                         ::testing::Values(GenericCase{"TwoParts", std::nullopt, {"Tarn", "opened"}},
                                           GenericCase{"ThreeParts", "banner", {"Tarn", "opened", "banner"}}),
                         [](const auto& testCase) { return testCase.param.Name; });

TEST_F(AnalyticsFacade, ReadyIsRaisedOnceWhenContentFirstAppears) {
    int ready = 0, updated = 0;
    ZephtideAnalyticsManager::OnRemoteConfigsReady().Add([&] { ++ready; });
    ZephtideAnalyticsManager::OnRemoteConfigsUpdated().Add([&] { ++updated; });
    // Set before the manager starts, so its first look finds a configuration that is there but
    // empty.
    analytics->RemoteContent = "{}";
    MakeManager();
    EXPECT_EQ(analytics->Calls.front().Kind, "initialize");
    Step(5);
    EXPECT_EQ(ready, 0) << "an empty configuration is not content";

    // No SDK event is raised for this change, so the manager has to find the content by itself
    // within one frame.
    analytics->RemoteContent = R"({"ads":"off"})";
    Step();
    EXPECT_EQ(ready, 1);
    // A later change is an update only: the ready count stays at 1 even though the content is new
    // and the SDK reports it.
    analytics->RemoteContent = R"({"ads":"on"})";
    analytics->RaiseRemoteConfigsUpdated();
    Step(5);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(updated, 1);
}

TEST_F(AnalyticsFacade, QuitFlushesAndDestructionStopsListening) {
    ZephtideAnalyticsManager& manager = MakeManager();
    EXPECT_EQ(analytics->ListenerCount(), 1u);
    // The flush must be the last call of the second SDK, so that events still waiting go out
    // before the end.
    engine->Quit();
    ASSERT_FALSE(secondAnalytics->Calls.empty());
    EXPECT_EQ(secondAnalytics->Calls.back().Kind, "flush");
    // The SDK outlives the manager here, so a listener left behind would be called on a destroyed
    // component.
    DestroyImmediate(manager.GetGameObject());
    EXPECT_EQ(analytics->ListenerCount(), 0u);
}

} // namespace
} // namespace hog
