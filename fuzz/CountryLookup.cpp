// The two answers of the country lookup: the public-IP echo, whose answer goes into the
// next request's path, and the geolocation answer the country name is read from.
#include "kit/services/CountryLookup.h"
#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = hog::fuzz::Text(data, size);
    if (auto address = hog::ParseIpAddress(text)) {
        // Only an address may reach the lookup path: no slash, query, space or NUL.
        if (address->empty() || address->find_first_not_of("0123456789abcdefABCDEF.:") != std::string::npos)
            __builtin_trap();
    }
    if (auto country = hog::ParseCountryName(text)) {
        if (country->find('"') != std::string::npos) __builtin_trap();
    }
    return 0;
}
