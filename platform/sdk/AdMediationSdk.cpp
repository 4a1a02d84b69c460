/*
 * Maps each advert error code to its name with a switch.
 */
#include "platform/sdk/AdMediationSdk.h"

namespace hog {

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
    case AdErrorCode::Unspecified: return "Unspecified";
    case AdErrorCode::NoFill: return "NoFill";
    case AdErrorCode::AdLoadFailed: return "AdLoadFailed";
    case AdErrorCode::AdDisplayFailed: return "AdDisplayFailed";
    case AdErrorCode::NetworkTimeout: return "NetworkTimeout";
    case AdErrorCode::InvalidAdUnit: return "InvalidAdUnit";
    case AdErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. Leaving
    // out a default case lets compilers warn when a new code has no name here.
    return "Unspecified";
}

} // namespace hog
