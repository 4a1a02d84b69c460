/*
 * Names the purposes of a rewarded video and pairs each with its text.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace hog {

template <class E>
struct EnumNames;

// What a rewarded video is watched for.
enum class RewardedVideoAdType : std::int32_t {
    ExtraCoins = 0,
    CustomizationDiscount = 1,
    SkipLevel = 2,
    ShopCoins = 3,
    Other = 4
};

template <>
struct EnumNames<RewardedVideoAdType> {
    // The order follows the enum's values, so Names[2] is SkipLevel; a new value needs its text at
    // the matching position.
    static constexpr std::array<std::string_view, 5> Names{"ExtraCoins", "CustomizationDiscount", "SkipLevel",
                                                           "ShopCoins", "Other"};
};

} // namespace hog
