#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

// What the file save managers write: one Save per file, as JSON text or as bytes.
struct SaveFileRecords {
    struct Unlock {
        std::string ID;
        float Progression = 0;
        bool Purchased = false;
        bool operator==(const Unlock&) const = default;
    };
    struct Equiped {
        std::string Type;
        std::string ID;
        bool operator==(const Equiped&) const = default;
    };
    struct Save {
        int Version = 0;
        std::vector<double> Currencies;
        std::vector<Unlock> Unlocks;
        std::vector<SaveFileRecords::Equiped> Equiped;
        bool operator==(const Save&) const = default;
    };

    // Members "Version", "Currencies", "Unlocks", "Equiped" in that order.
    static std::string ToJson(const Save& save);
    // Nullopt when the text is not a Save, nests deeper than any reader accepts, or holds a
    // number its member cannot hold as it is (out of range, infinite); a member left out
    // takes its default.
    static std::optional<Save> FromJson(std::string_view text);
    // The same members in a compact binary form, read back by FromBinary only.
    static std::string ToBinary(const Save& save);
    static std::optional<Save> FromBinary(std::string_view bytes);
};

} // namespace hog
