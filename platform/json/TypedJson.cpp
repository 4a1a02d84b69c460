/*
 * Saves and restores records of different types through a shared table from tag to factory.
 * Writing puts the tag first and lets the record add its members; reading looks the tag up, makes
 * an empty record and lets it fill itself from the same object. A type must therefore be
 * registered before it can be read, though not to be written. The float helpers keep saved numbers
 * short and within range.
 */
#include "platform/json/TypedJson.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>

namespace hog {
namespace {

// Created on first use, so registrations that run during static initialization find it ready
// whatever their order.
std::map<std::string, TypedJson::Factory, std::less<>>& Factories() {
    static std::map<std::string, TypedJson::Factory, std::less<>> factories;
    return factories;
}

std::string TagOf(const nlohmann::ordered_json& object) {
    if (!object.is_object()) throw TypedJsonError(fmt::format("expected an object, found {}", object.type_name()));
    auto it = object.find("$type");
    if (it == object.end() || !it->is_string()) throw TypedJsonError("object without a \"$type\" tag");
    return it->get<std::string>();
}

} // namespace

// Adding a tag again replaces its earlier factory.
void TypedJson::Add(std::string tag, Factory factory) { Factories()[std::move(tag)] = std::move(factory); }

nlohmann::ordered_json TypedJson::Write(const TypedRecord& record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Set before the members because an ordered object keeps insertion order.
    object["$type"] = std::string(record.TypeTag());
    record.WriteMembers(object);
    return object;
}

std::unique_ptr<TypedRecord> TypedJson::Read(const nlohmann::ordered_json& object) {
    std::string tag = TagOf(object);
    auto it = Factories().find(tag);
    if (it == Factories().end()) throw TypedJsonError(fmt::format("unknown type tag \"{}\"", tag));
    auto record = it->second();
    record->ReadMembers(object);
    return record;
}

void TypedJson::ExpectTag(const nlohmann::ordered_json& object, std::string_view expected) {
    std::string tag = TagOf(object);
    if (tag != expected) throw TypedJsonError(fmt::format("type tag \"{}\" where \"{}\" was expected", tag, expected));
}

nlohmann::ordered_json TypedJson::Float(float value) {
    if (!std::isfinite(value)) throw TypedJsonError(fmt::format("{} is not a number that can be saved", value));
    // Widening 0.1f directly would be saved as 0.10000000149011612; going through the text "0.1"
    // gives the double that prints as 0.1.
    return std::stod(fmt::format("{}", value));
}

float TypedJson::ReadFloat(const nlohmann::ordered_json& object, std::string_view member) {
    auto it = object.find(member);
    if (it == object.end()) throw TypedJsonError(fmt::format("missing \"{}\"", member));
    if (!it->is_number()) throw TypedJsonError(fmt::format("\"{}\" must be a number, not {}", member, it->type_name()));
    // Halfway between the largest float and the next power of two is where a double
    // stops rounding to a finite float.
    static const double firstOverflow = std::numeric_limits<float>::max() + std::ldexp(1.0, 103);
    double value = it->get<double>();
    // The bound is 2^128 - 2^103. Values between the largest float and it still round down to that
    // float and pass; the bound itself would round to infinity. The negated comparison also
    // rejects NaN.
    if (!(std::fabs(value) < firstOverflow))
        throw TypedJsonError(fmt::format("\"{}\" is out of range for a 32-bit float", member));
    return static_cast<float>(value);
}

} // namespace hog
