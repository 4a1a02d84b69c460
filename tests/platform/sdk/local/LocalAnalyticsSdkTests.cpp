/*
 * Sends events through the two analytics services and reads them back from the one journal they
 * share, analytics.jsonl, where each line must parse as JSON by itself. The ad impression test
 * puts a recording mediation SDK in place and raises its revenue notifications by hand. The
 * remaining tests write remote-config.json, initialise the service and check the values it gives
 * out, including after the file changes. The fixture supplies the data directory, and the
 * configuration tests write their file before Initialize because it is read there.
 */
#include "platform/core/Log.h"
#include "platform/sdk/Sdks.h"
#include "testing/EngineFixture.h"
#include "testing/KilledChild.h"
#include "testing/RecordingAdMediationSdk.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <thread>

namespace hog {
namespace {

class LocalAnalytics : public test::EngineFixture {
protected:
    // Flushes through the second service before reading, although the result holds the events of
    // both. A line that is not whole JSON makes the parse throw and so fails the test.
    std::vector<nlohmann::json> JournalLines() {
        Sdks::SecondAnalytics().Flush();
        return JournalOnDisk();
    }
    // What the file holds, whatever this process still buffers.
    std::vector<nlohmann::json> JournalOnDisk() {
        std::istringstream lines(data.Read("analytics.jsonl"));
        std::vector<nlohmann::json> parsed;
        for (std::string line; std::getline(lines, line);) parsed.push_back(nlohmann::json::parse(line));
        return parsed;
    }
    // The file's modification time must differ for the change to be seen.
    void RewriteConfig(const std::string& text) {
        auto file = data.Path() / "remote-config.json";
        data.Write("remote-config.json", text);
        // Adds a growing number of seconds to the time just written: one at the first rewrite, two
        // at the second. Two rewrites within the same clock tick therefore still get different
        // times, at least a second apart.
        std::filesystem::last_write_time(file,
                                         std::filesystem::last_write_time(file) + std::chrono::seconds(++touches));
    }
    int touches = 0;
};

TEST_F(LocalAnalytics, EveryEventIsOneJsonLineWithItsServiceKindAndTime) {
    Sdks::Analytics().AddProgressionEvent(ProgressionStatus::Complete, {"5"}, 12);
    Sdks::Analytics().AddDesignEvent("LEVEL_TIME_5", 41.5f);
    // A property without a value must appear as JSON null and not be left out, which the is_null
    // check below relies on.
    Sdks::SecondAnalytics().Track("FinishLevel", {{"Level", AnalyticsValue(5)}, {"p2", std::nullopt}});
    auto lines = JournalLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["sdk"], "analytics");
    EXPECT_EQ(lines[0]["kind"], "progression");
    EXPECT_EQ(lines[0]["status"], "Complete");
    EXPECT_EQ(lines[0]["parts"], nlohmann::json::array({"5"}));
    EXPECT_EQ(lines[0]["score"], 12);
    EXPECT_EQ(lines[1]["id"], "LEVEL_TIME_5");
    // 41.5 has an exact binary form, so the float that was sent and the double that is read
    // compare equal.
    EXPECT_EQ(lines[1]["value"], 41.5);
    EXPECT_EQ(lines[2]["sdk"], "second");
    EXPECT_EQ(lines[2]["event"], "FinishLevel");
    EXPECT_EQ(lines[2]["properties"]["Level"], 5);
    EXPECT_TRUE(lines[2]["properties"]["p2"].is_null());
    for (auto& line : lines) EXPECT_TRUE(line["time"].is_number());
}

TEST_F(LocalAnalytics, EveryEventIsOnDiskWhenItHasBeenSentEvenIfTheGameIsKilled) {
    bool killed = RunChildAndKill(
        [](const std::function<void()>& sent) {
            Sdks::Analytics().AddDesignEvent("OBJECT_FOUND_0_1", 2.5f);
            Sdks::SecondAnalytics().Track("OBJECT_FOUND_0_1", {{"Data", AnalyticsValue(2.5)}});
            Sdks::Analytics().AddDesignEvent("OBJECT_FOUND_0_2", 4.0f);
            sent();
            // Keeps the child alive without a normal exit, which could flush buffers and hide an
            // event that was never written. The loop is needed because pause returns after a
            // handled signal.
            for (;;) ::pause();
        },
        1, [] {});
    ASSERT_TRUE(killed);
    // Reads without flushing, as a flush in this process would say nothing about what the killed
    // child had written.
    auto lines = JournalOnDisk();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["id"], "OBJECT_FOUND_0_1");
    EXPECT_EQ(lines[1]["event"], "OBJECT_FOUND_0_1");
    EXPECT_EQ(lines[2]["id"], "OBJECT_FOUND_0_2");
}

TEST_F(LocalAnalytics, SwitchedOffSubmissionSendsNothing) {
    Sdks::Analytics().SetEnabledEventSubmission(false);
    Sdks::Analytics().AddDesignEvent("X", 1);
    EXPECT_TRUE(JournalLines().empty());
}

TEST_F(LocalAnalytics, AdImpressionsOfEveryFormatAreJournalledOnceListeningWithTheirRevenue) {
    auto owned = std::make_unique<RecordingAdMediationSdk>();
    // Taken before ownership moves into Sdks, so the test can still raise notifications on the
    // installed object.
    RecordingAdMediationSdk& ads = *owned;
    Sdks::Install(std::move(owned));
    auto paid = [](AdNotifications& format, const char* unit, const char* kind, double revenue) {
        format.RevenuePaid.Raise(unit, AdInfo{unit, kind, "Net", revenue});
    };
    paid(ads.Interstitials, "i-0", "INTER", 0.5);
    EXPECT_TRUE(JournalLines().empty()) << "nothing before the listener is on";

    Sdks::Analytics().SetCustomId("player-7");
    Sdks::Analytics().StartAdImpressionListener();
    // A second start must not add a second handler, or each impression below would be written
    // twice and the count would be eight.
    Sdks::Analytics().StartAdImpressionListener();
    paid(ads.Interstitials, "i-1", "INTER", 0.01);
    paid(ads.RewardedAds, "r-1", "REWARDED", 0.02);
    paid(ads.Banners, "b-1", "BANNER", 0.0003);
    paid(ads.MediumRectangles, "m-1", "MREC", 0.0004);
    // Checked when an event is raised and not only when listening starts, so b-2 leaves no line.
    Sdks::Analytics().SetEnabledEventSubmission(false);
    paid(ads.Banners, "b-2", "BANNER", 0.0005);

    auto lines = JournalLines();
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::pair<const char*, double>> expected{
        {"i-1", 0.01}, {"r-1", 0.02}, {"b-1", 0.0003}, {"m-1", 0.0004}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["kind"], "ad-impression");
        EXPECT_EQ(lines[i]["adUnit"], expected[i].first);
        EXPECT_EQ(lines[i]["network"], "Net");
        EXPECT_DOUBLE_EQ(lines[i]["revenue"].get<double>(), expected[i].second);
        EXPECT_EQ(lines[i]["user"], "player-7");
    }
    EXPECT_EQ(lines[1]["format"], "REWARDED");
}

struct ConfigCase {
    const char* Name;
    // No value means that the file is not written at all, which is a normal state: the result is
    // "{}" and no error is logged.
    std::optional<std::string> FileText;
    std::string Expected;
    bool LogsError;
};

class RemoteConfigFile : public LocalAnalytics, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(RemoteConfigFile, IsReadAtInitialisation) {
    if (GetParam().FileText) data.Write("remote-config.json", *GetParam().FileText);
    LogCapture log;
    Sdks::Analytics().Initialize();
    EXPECT_TRUE(Sdks::Analytics().IsRemoteConfigsReady());
    EXPECT_EQ(Sdks::Analytics().GetRemoteConfigsContentAsString(), GetParam().Expected);
    EXPECT_EQ(log.Count(LogLevel::Error), GetParam().LogsError ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigFile,
    ::testing::Values(ConfigCase{"Missing", std::nullopt, "{}", false},
                      ConfigCase{"Valid", R"({"ads":"off","n":3})", R"({"ads":"off","n":3})", false},
                      ConfigCase{"InvalidJson", "{ads", "{}", true}, ConfigCase{"NotAnObject", "[1,2]", "{}", true}),
    [](const auto& testCase) { return testCase.param.Name; });

TEST_F(LocalAnalytics, ValuesAreTextAndAbsentKeysAreNone) {
    data.Write("remote-config.json", R"({"ads":"off","n":3})");
    Sdks::Analytics().Initialize();
    EXPECT_EQ(Sdks::Analytics().GetRemoteConfigsValueAsString("ads"), "off");
    // Text comes back without its JSON quotes and a number as its digits, so a caller cannot tell
    // 3 from "3".
    EXPECT_EQ(Sdks::Analytics().GetRemoteConfigsValueAsString("n"), "3");
    EXPECT_EQ(Sdks::Analytics().GetRemoteConfigsValueAsString("missing"), std::nullopt);
}

TEST_F(LocalAnalytics, ChangedFileRaisesTheUpdateNotification) {
    RewriteConfig(R"({"ads":"on"})");
    Sdks::Analytics().Initialize();
    int updates = 0;
    Sdks::Analytics().AddRemoteConfigsUpdatedListener([&] { ++updates; });
    // Two seconds with an unchanged file. The configuration read at initialisation must not count
    // as an update.
    Step(120);
    EXPECT_EQ(updates, 0);
    RewriteConfig(R"({"ads":"off"})");
    // A little over one second at 60 steps each, so the changed time has to be noticed within that
    // span, and only once.
    Step(70);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Sdks::Analytics().GetRemoteConfigsValueAsString("ads"), "off");
}

} // namespace
} // namespace hog
