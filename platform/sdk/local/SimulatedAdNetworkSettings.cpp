/*
 * Reads the settings of the simulated ad network from a JSON object, starting from the defaults
 * and overwriting those whose new value passes its check. FromJson maps each known member name to
 * a small reader that checks and stores the value, then walks the members present and calls the
 * matching reader. A rejected value is logged through Bad and does not stop the others.
 */
#include "platform/sdk/local/SimulatedAdNetworkSettings.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <functional>
#include <map>

namespace hog {
namespace {

using nlohmann::ordered_json;

void Bad(const std::string& key, std::string_view reason) {
    Log::Error(fmt::format("SimulatedAdNetwork settings: \"{}\" {}; its default is kept", key, reason));
}

// The returned reader keeps a reference to target, so it must not outlive the settings it writes
// to. In FromJson the table of readers is local and never leaves the function.
std::function<void(const std::string&, const ordered_json&)> SecondsReader(double& target) {
    return [&target](const std::string& key, const ordered_json& value) {
        if (!value.is_number() || value.get<double>() < 0) return Bad(key, "must be a number of seconds, 0 or more");
        target = value.get<double>();
    };
}

} // namespace

SimulatedAdNetworkSettings SimulatedAdNetworkSettings::FromJson(const ordered_json& section) {
    SimulatedAdNetworkSettings settings;
    if (!section.is_object()) {
        // A null section counts as not given and yields the defaults without an error.
        if (!section.is_null()) Log::Error("SimulatedAdNetwork settings: expected an object; the defaults are used");
        return settings;
    }
    const std::map<std::string, std::function<void(const std::string&, const ordered_json&)>> readers{
        {"initializeAfterSeconds", SecondsReader(settings.InitializeAfterSeconds)},
        {"loadSeconds", SecondsReader(settings.LoadSeconds)},
        {"interstitialSeconds", SecondsReader(settings.InterstitialSeconds)},
        {"rewardedSeconds", SecondsReader(settings.RewardedSeconds)},
        {"fillRate",
         [&](const std::string& key, const ordered_json& value) {
             // Both ends are allowed; 1.5 is logged and the default 1.0 stays.
             if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1)
                 return Bad(key, "must be a number from 0 to 1");
             settings.FillRate = value.get<double>();
         }},
        {"consent",
         [&](const std::string& key, const ordered_json& value) {
             static const std::map<std::string, ConsentState> states{{"applies", ConsentState::Applies},
                                                                     {"doesNotApply", ConsentState::NotApplies},
                                                                     {"unknown", ConsentState::Unknown}};
             // A value that is not a string is sent to end() and so fails the same way as an
             // unknown word.
             auto found = value.is_string() ? states.find(value.get<std::string>()) : states.end();
             if (found == states.end()) return Bad(key, "must be \"applies\", \"doesNotApply\" or \"unknown\"");
             settings.Consent = found->second;
         }},
        {"seed",
         [&](const std::string& key, const ordered_json& value) {
             // is_number_unsigned turns down -1 and 3.0, and the second test turns down
             // 4294967296, which would wrap to 0 in 32 bits.
             if (!value.is_number_unsigned() || value.get<std::uint64_t>() > UINT32_MAX)
                 return Bad(key, "must be a whole number from 0 to 4294967295");
             settings.Seed = value.get<std::uint32_t>();
         }},
    };
    for (const auto& [key, value] : section.items()) {
        auto reader = readers.find(key);
        if (reader == readers.end())
            Log::Error(fmt::format("SimulatedAdNetwork settings: unknown member \"{}\" is ignored", key));
        else
            reader->second(key, value);
    }
    return settings;
}

} // namespace hog
