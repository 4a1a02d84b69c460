/*
 * Turns a Save into JSON text or CBOR bytes and back. Both writers build the same tree through
 * Encode, and both readers hand their parsed tree to Decode, so the two forms follow the same
 * rules about which members and numbers are accepted. Decode reads through Member, List and
 * Number, which report failure as false. One failure anywhere drops the whole Save, so a caller
 * gets a complete value or nullopt.
 */
#include "kit/services/SaveFileRecords.h"

#include "platform/json/JsonLimits.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace hog {
namespace {

using Json = nlohmann::ordered_json;

Json Encode(const SaveFileRecords::Save& save) {
    // Starts as an explicit empty array, because a default Json is null and List refuses anything
    // that is not an array: a Save without unlocks has to be written as [] to be read back.
    Json unlocks = Json::array();
    for (const auto& unlock : save.Unlocks)
        unlocks.push_back(
            Json{{"ID", unlock.ID}, {"Progression", unlock.Progression}, {"Purchased", unlock.Purchased}});
    Json equiped = Json::array();
    for (const auto& slot : save.Equiped) equiped.push_back(Json{{"Type", slot.Type}, {"ID", slot.ID}});
    return Json{{"Version", save.Version}, {"Currencies", save.Currencies}, {"Unlocks", unlocks}, {"Equiped", equiped}};
}

// A number the type holds as it is, or nothing: a value that would change on the way in
// (out of range, infinite, not a number) could not be written back as it was read.
template <class T>
bool Number(const Json& value, T& out) {
    // Non-negative integers are parsed as unsigned and are compared as such, so a value above the
    // int64 range is not misread as negative. For an int, 3000000000 exceeds 2147483647 and is
    // refused. A number written with a fraction, even 3.0, is not an integer here and is refused
    // too.
    if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        } else if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<T>::min() ||
                   value.get<std::int64_t>() > std::numeric_limits<T>::max()) {
            return false;
        }
    } else {
        // The range is checked as a double before narrowing: 1e39 is finite as a double but above
        // the float maximum of about 3.4e38, so it fails for Progression and passes for a
        // currency.
        if (!value.is_number() || !std::isfinite(value.get<double>()) ||
            std::fabs(value.get<double>()) > std::numeric_limits<T>::max())
            return false;
    }
    out = value.get<T>();
    return true;
}

// A member of the wrong kind makes the whole content unreadable; a missing one keeps
// its default, as older files may lack members added since.
template <class T>
bool Member(const Json& object, const char* name, T& out) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        // No conversion between kinds: a Purchased of 1 instead of true fails.
        if (std::is_same_v<T, bool> ? !it->is_boolean() : !it->is_string()) return false;
        out = it->get<T>();
        return true;
    } else {
        return Number(*it, out);
    }
}

// Appends to out, so out must start empty. A bad element stops the reading with the earlier ones
// already in out, so after false the list must be discarded, as Decode does.
template <class T, class ReadElement>
bool List(const Json& object, const char* name, std::vector<T>& out, ReadElement read) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_array()) return false;
    for (const Json& element : *it) {
        T value{};
        if (!read(element, value)) return false;
        out.push_back(std::move(value));
    }
    return true;
}

std::optional<SaveFileRecords::Save> Decode(const Json& json) {
    // Needed because find on a value that is not an object finds nothing: without this test, text
    // such as [] would pass as a Save full of defaults. The element readers below test is_object
    // for the same reason.
    if (!json.is_object()) return std::nullopt;
    SaveFileRecords::Save save;
    bool ok = Member(json, "Version", save.Version) &&
              List(json, "Currencies", save.Currencies,
                   [](const Json& element, double& value) { return Number(element, value); }) &&
              List(json, "Unlocks", save.Unlocks,
                   [](const Json& element, SaveFileRecords::Unlock& unlock) {
                       return element.is_object() && Member(element, "ID", unlock.ID) &&
                              Member(element, "Progression", unlock.Progression) &&
                              Member(element, "Purchased", unlock.Purchased);
                   }) &&
              List(json, "Equiped", save.Equiped, [](const Json& element, SaveFileRecords::Equiped& slot) {
                  return element.is_object() && Member(element, "Type", slot.Type) && Member(element, "ID", slot.ID);
              });
    if (!ok) return std::nullopt;
    return save;
}

} // namespace

std::string SaveFileRecords::ToJson(const Save& save) { return Encode(save).dump(); }

std::optional<SaveFileRecords::Save> SaveFileRecords::FromJson(std::string_view text) {
    Json json = ParseBoundedJsonOrDiscarded<Json>(text);
    if (json.is_discarded()) return std::nullopt;
    return Decode(json);
}

std::string SaveFileRecords::ToBinary(const Save& save) {
    std::vector<std::uint8_t> bytes = Json::to_cbor(Encode(save));
    return std::string(bytes.begin(), bytes.end());
}

std::optional<SaveFileRecords::Save> SaveFileRecords::FromBinary(std::string_view bytes) {
    // Nesting is checked on the raw bytes, before from_cbor builds anything from them. The flags
    // given to from_cbor refuse bytes left over after the value and ask for a discarded result in
    // place of an exception.
    if (CborDepthProblem(bytes)) return std::nullopt;
    try {
        // Throws, even when asked not to, for a length beyond what memory could hold.
        Json json = Json::from_cbor(bytes.begin(), bytes.end(), true, false);
        if (json.is_discarded()) return std::nullopt;
        return Decode(json);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

} // namespace hog
