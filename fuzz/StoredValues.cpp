// Values the game reads back from its own files: the "HINTS" record in the stored
// settings and the remote configuration the analytics service keeps.
#include "FuzzWorld.h"
#include "game/hints/HintService.h"
#include "platform/sdk/local/AnalyticsJournal.h"
#include "platform/sdk/local/LocalAnalyticsSdk.h"
#include "platform/settings/StoredSettings.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static hog::fuzz::FuzzWorld world;
    // Both statics are built once, so settings and files stay from one input to the next; each run
    // overwrites the record and the config file before reading them.
    static hog::Engine& engine = world.FreshEngine();
    (void)engine;
    const std::string text(hog::fuzz::Text(data, size));
    hog::StoredSettings::SetString(hog::HintService::HINTS_KEY, text);
    // A record that cannot be read may come back as nothing, which passes. One that reads must
    // keep its three counts through Write, and an exception thrown here is not caught, so it ends
    // the run.
    if (auto read = hog::HintService::HintServiceData::Read()) {
        read->Write();
        auto again = hog::HintService::HintServiceData::Read();
        if (!again || again->HandCount != read->HandCount || again->MapCount != read->MapCount ||
            again->EyeCount != read->EyeCount)
            __builtin_trap();
    }

    const auto configFile = world.DataDirectory() / "remote-config.json";
    // Written before the service is built, so the service finds this input however early it reads.
    hog::fuzz::WriteFile(configFile, text);
    auto journal = std::make_shared<hog::AnalyticsJournal>(world.DataDirectory() / "analytics.jsonl");
    hog::LocalAnalyticsSdk analytics(journal, configFile);
    analytics.GetRemoteConfigsContentAsString();
    analytics.GetRemoteConfigsValueAsString("interstitialInterval");
    return 0;
}
