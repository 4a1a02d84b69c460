// The consent file of the simulated ad network, read as a start of the game reads it; the
// consent it then keeps reads back at the next start.
#include "FuzzWorld.h"
#include "platform/sdk/local/LocalAdMediationSdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = hog::fuzz::WriteDataFile("ad-network-consent.json", hog::fuzz::Text(data, size));
    bool consent = false;
    {
        hog::LocalAdMediationSdk network({}, file);
        consent = !network.HasUserConsent();
        network.SetHasUserConsent(consent);
    }
    hog::LocalAdMediationSdk again({}, file);
    if (again.HasUserConsent() != consent) __builtin_trap();
    return 0;
}
