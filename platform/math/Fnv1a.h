#pragma once

#include <cstdint>
#include <string_view>

namespace hog {

// 32-bit FNV-1a: fixed by its definition, so a value stays the same across runs, builds
// and platforms, which std::hash does not promise. `hash` carries on from an earlier part.
constexpr uint32_t Fnv1a(std::string_view bytes, uint32_t hash = 2166136261u) {
    for (char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace hog
