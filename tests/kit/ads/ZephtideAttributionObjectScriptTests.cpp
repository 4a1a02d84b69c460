/*
 * Drives the attribution script and the conversion-data listener against a recording fake of the
 * attribution service. StartWith builds a one-object scene, fills the script's fields from JSON
 * and runs a frame; the tests then read the recorded calls back in order. The last test skips the
 * scene and calls the listener's callbacks directly.
 */
#include "kit/ads/ConversionDataLog.h"
#include "kit/ads/ZephtideAttributionObjectScript.h"
#include "platform/scene/FieldReader.h"
#include "testing/AdFakes.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

class AttributionObject : public test::EngineFixture {
protected:
    void StartWith(const char* fields) {
        fakes = test::AdFakes::Install();
        Scene& scene = engine->NewScene("Kit");
        auto& script = scene.CreateObject("Attribution").AddComponent<ZephtideAttributionObjectScript>();
        FieldReader(nlohmann::ordered_json::parse(fields), "fields", ReadPass::Values).Read([&](FieldVisitor& v) {
            // The fields go in before the scene is activated, so the script already holds its
            // settings when the frame runs.
            script.VisitFields(v);
        });
        engine->ActivateScene(scene);
        Step();
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (auto& call : fakes.Attribution->Calls) kinds.push_back(call.Kind);
        return kinds;
    }
    test::AdFakes fakes;
};

TEST_F(AttributionObject, StartsTheServiceFromItsOwnSettingsWithoutTheCollectionSwitches) {
    StartWith(R"({"devKey":"dev-1","appID":"app-1","isDebug":true,"getConversionData":true})");
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"debug", "init", "start", "log"}));
    // Indexes follow the order checked above: 0 is debug, 1 init, 2 start, 3 log.
    EXPECT_TRUE(fakes.Attribution->Calls[0].Flag);
    EXPECT_EQ(fakes.Attribution->Calls[1].Text, "dev-1");
    EXPECT_EQ(fakes.Attribution->Calls[1].Extra, "app-1");
    EXPECT_TRUE(fakes.Attribution->Calls[1].WithListener);
    EXPECT_EQ(fakes.Attribution->Calls[3].Text, "didReceiveConversionData");
}

TEST_F(AttributionObject, WithoutConversionDataNoListenerIsGiven) {
    StartWith(R"({"devKey":"dev-1","appID":"app-1"})");
    // An absent isDebug still gives a debug call; what drops out is the log entry.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"debug", "init", "start"}));
    EXPECT_FALSE(fakes.Attribution->Calls[1].WithListener);
}

TEST_F(AttributionObject, EachConversionDataCallbackReachesTheServicesLogUnderItsOwnTag) {
    struct Case {
        void (ConversionDataLog::*Callback)(const std::string&);
        const char* Tag;
    };
    const Case cases[] = {{&ConversionDataLog::OnConversionDataReceived, "didReceiveConversionData"},
                          {&ConversionDataLog::OnConversionDataFailed, "didReceiveConversionDataWithError"},
                          {&ConversionDataLog::OnAppOpenAttribution, "onAppOpenAttribution"},
                          {&ConversionDataLog::OnAppOpenAttributionFailed, "onAppOpenAttributionFailure"}};
    for (const Case& c : cases) {
        // New fakes for each row keep the count at one: with a shared recorder the second row
        // would already find two calls.
        fakes = test::AdFakes::Install();
        ConversionDataLog listener;
        (listener.*c.Callback)(std::string("text of ") + c.Tag);
        ASSERT_EQ(fakes.Attribution->Calls.size(), 1u) << c.Tag;
        EXPECT_EQ(fakes.Attribution->Calls[0].Kind, "log") << c.Tag;
        EXPECT_EQ(fakes.Attribution->Calls[0].Text, c.Tag);
        EXPECT_EQ(fakes.Attribution->Calls[0].Extra, std::string("text of ") + c.Tag);
    }
}

} // namespace
} // namespace hog
