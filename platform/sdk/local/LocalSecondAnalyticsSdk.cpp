/*
 * Turns a named event and its properties into one ordered JSON record and appends it to the shared
 * journal, where a property without a value is kept as null.
 */
#include "platform/sdk/local/LocalSecondAnalyticsSdk.h"

namespace hog {

void LocalSecondAnalyticsSdk::Track(const std::string& eventName, const AnalyticsProperties& properties) {
    nlohmann::ordered_json bag = nlohmann::ordered_json::object();
    for (auto& [name, value] : properties) {
        if (!value)
            bag[name] = nullptr;
        else
            std::visit([&bag, &key = name](const auto& v) { bag[key] = v; }, *value);
    }
    nlohmann::ordered_json fields;
    fields["event"] = eventName;
    fields["properties"] = std::move(bag);
    journal->Append("second", "event", std::move(fields));
}

} // namespace hog
