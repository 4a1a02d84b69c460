#pragma once

#include "platform/sdk/AdMediationSdk.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace hog {

// How the simulated ad network behaves: the kit settings' "SimulatedAdNetwork" object.
struct SimulatedAdNetworkSettings {
    // Seconds from InitializeSdk to the initialised notification.
    double InitializeAfterSeconds = 1.5;
    // "applies", "doesNotApply" or "unknown" in the settings file.
    ConsentState Consent = ConsentState::NotApplies;
    // The share of load requests that get an advert, 0 to 1; the rest fail with no fill.
    double FillRate = 1.0;
    // Seconds a load takes, filled or not.
    double LoadSeconds = 1.0;
    // How long each full-screen advert plays before it can be closed.
    double InterstitialSeconds = 5.0;
    double RewardedSeconds = 15.0;
    // Seeds the fill decisions, so that a run can be repeated.
    std::uint32_t Seed = 1;

    // Reads the members present; a member of the wrong kind or out of range is logged
    // and keeps its default, an unknown member is logged and ignored.
    static SimulatedAdNetworkSettings FromJson(const nlohmann::ordered_json& section);
};

} // namespace hog
