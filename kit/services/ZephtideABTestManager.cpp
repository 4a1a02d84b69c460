/*
 * Runs scene-defined and built-in actions according to remote configuration values, once per
 * manager. OnAwake completes the list of tests, then subscribes to the analytics manager's ready
 * event and also checks whether configuration is already there. Both paths lead to OnReady, where
 * the evaluated flag lets only the first through. The built-in actions reach the advertising and
 * overlay managers through their instances at the moment they run, so a missing one only causes a
 * warning.
 */
#include "kit/services/ZephtideABTestManager.h"

#include "kit/ads/ZephtideAdvertisingManager.h"
#include "kit/services/ZephtideAnalyticsManager.h"
#include "kit/services/ZephtideTarnManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/StateVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(ZephtideABTestManager)

namespace {

// On stays empty, so a value that contains the text leaves the feature as it is; only its absence
// acts.
ZephtideABTestManager::Variation SwitchOff(const char* value, std::function<void()> off) {
    ZephtideABTestManager::Variation variation(value);
    variation.Off.AddListener(std::move(off));
    return variation;
}

} // namespace

void ZephtideABTestManager::OnAwake() {
    Test builtIn;
    builtIn.Key = BuiltInKey;
    builtIn.Variations.push_back(SwitchOff("ads", [this] {
        if (auto* advertising = ZephtideAdvertisingManager::Instance())
            advertising->DisableAds();
        else
            Warning("no advertising manager to switch off");
    }));
    builtIn.Variations.push_back(SwitchOff("tarn", [this] {
        if (auto* overlay = ZephtideTarnManager::Instance())
            overlay->Disable();
        else
            Warning("no overlay manager to switch off");
    }));
    // Must come before the subscription and the ready check below, since OnReady may run at once
    // and goes through Tests a single time.
    Tests.push_back(std::move(builtIn));

    readyHandler = ZephtideAnalyticsManager::OnRemoteConfigsReady().Add([this] { OnReady(); });
    // Configuration that was ready before this manager existed still counts.
    if (ZephtideAnalyticsManager::IsRemoteConfigsReady()) OnReady();
}

void ZephtideABTestManager::OnReady() {
    if (evaluated) return;
    evaluated = true;
    Log::Info("Zephtide AB Test : Ready");
    for (const Test& test : Tests) {
        const std::optional<std::string> value = ZephtideAnalyticsManager::GetRemoteConfigsValueAsString(test.Key);
        Log::Info("Zephtide AB Test : Test '" + test.Key + "' : '" + value.value_or("") + "'");
        // A key without a value runs neither list, so features keep their defaults. The log line
        // above shows a missing value and an empty one alike.
        if (!value) continue;
        for (const Variation& variation : test.Variations) {
            // A substring test, so one value can name several variations. For the built-in test
            // "ads,tarn" switches nothing off, "tarn" disables only the adverts, and "none"
            // disables both.
            if (value->find(variation.Value) != std::string::npos) {
                Log::Info("Zephtide AB Test : Variation '" + variation.Value + "'");
                variation.On.Invoke();
            } else {
                variation.Off.Invoke();
            }
        }
    }
}

void ZephtideABTestManager::OnDestroy() {
    // The handler captures this and must not outlast the component. Zero means OnAwake never
    // subscribed.
    if (readyHandler) ZephtideAnalyticsManager::OnRemoteConfigsReady().Remove(readyHandler);
}

void ZephtideABTestManager::Variation::VisitFields(FieldVisitor& visitor) {
    visitor.Field("Value", Value);
    visitor.Field("On", On);
    visitor.Field("Off", Off);
}

void ZephtideABTestManager::Test::VisitFields(FieldVisitor& visitor) {
    visitor.Field("Key", Key);
    visitor.Field("Variations", Variations);
}

void ZephtideABTestManager::VisitFields(FieldVisitor& visitor) {
    Singleton::VisitFields(visitor);
    visitor.Field("Tests", Tests);
}

void ZephtideABTestManager::VisitState(StateVisitor& visitor) const {
    visitor.State("tests", Tests.size());
    visitor.State("evaluated", evaluated);
}

} // namespace hog
