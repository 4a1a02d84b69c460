/*
 * Builds a JSON object from a record's fields as the record's visiting function hands them over
 * one by one. A stack of scopes says where the next value goes: into a named member of an object,
 * or over a list element's slot. Lists and nested records are built in a local value under their
 * own scopes and put into the parent once those are popped. The forms written, such as null for a
 * missing value and names for enums, are those FieldReader takes back. References and assets that
 * cannot be named become null with a warning, and writing goes on.
 */
#include "platform/scene/FieldWriter.h"

#include "platform/core/Log.h"
#include "platform/curves/AnimationCurve.h"
#include "platform/math/DecimalText.h"

#include <fmt/format.h>

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace hog {
namespace {

using nlohmann::ordered_json;

// Integral values as integers, others as the shortest text that reads back to the same
// float, so a file says 0.1 rather than 0.10000000149011612.
ordered_json FloatJson(float number) {
    // These three names are the ones FieldReader turns back into floats.
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    // Below 2^53 every integral float is exact as a 64-bit integer; -0 keeps its sign as a double.
    if (std::trunc(number) == number && std::fabs(number) < 9.0e15f && !(number == 0 && std::signbit(number)))
        return static_cast<std::int64_t>(number);
    // Reached by fractions, by negative zero and by magnitudes of 9.0e15 and above.
    return ShortestDecimal(number);
}

} // namespace

// The owner is kept by reference and must outlive the writer.
FieldWriter::FieldWriter(const Object& owner, ReferenceEncoder referenceEncoder, SecretFields secretFields)
    : subject(owner),
      encoder(std::move(referenceEncoder)),
      secrets(secretFields) {}

ordered_json FieldWriter::Write(const std::function<void(FieldVisitor&)>& visitFields) {
    ordered_json record = ordered_json::object();
    // The root path is empty, so a top-level field is logged as "speed" with no leading dot.
    scopes.push_back(Scope{&record, "", false});
    visitFields(*this);
    scopes.pop_back();
    return record;
}

std::string FieldWriter::PathOf(std::string_view name) const {
    const std::string& parent = scopes.back().Path;
    // An element's scope path already ends in its index, so the empty name adds nothing. Inside
    // "items[1]", the name "id" gives "items[1].id".
    if (name.empty()) return parent;
    return parent.empty() ? std::string(name) : parent + "." + std::string(name);
}

void FieldWriter::WarnNull(std::string_view name, std::string_view problem) const {
    Log::Warning(fmt::format("{}, field {}: {}; written as null", subject.DescribeForLog(), PathOf(name), problem),
                 &subject);
}

// Stores a finished value in the innermost scope. An element replaces its placeholder, while a
// record gains a member at the end, which keeps visiting order; a name written twice keeps its
// first position and the later value.
void FieldWriter::Put(std::string_view name, ordered_json value) {
    Scope& scope = scopes.back();
    if (scope.Element) {
        assert(name.empty() && "a list element is visited with the empty field name");
        *scope.Target = std::move(value);
    } else {
        assert(!name.empty() && "the empty field name stands for a list element");
        (*scope.Target)[std::string(name)] = std::move(value);
    }
}

void FieldWriter::Field(std::string_view name, bool& value) { Put(name, value); }
void FieldWriter::Field(std::string_view name, int& value) { Put(name, value); }
void FieldWriter::Field(std::string_view name, float& value) { Put(name, FloatJson(value)); }
void FieldWriter::Field(std::string_view name, std::string& value) { Put(name, value); }
void FieldWriter::SecretField(std::string_view name, std::string& value) {
    if (secrets == SecretFields::Hidden)
        Put(name, value.empty() ? "" : "(hidden)");
    else
        Put(name, value);
}

void FieldWriter::Field(std::string_view name, std::optional<std::string>& value) {
    // Missing text becomes null and empty text becomes "", so the two stay distinct when read
    // back.
    Put(name, value ? ordered_json(*value) : ordered_json(nullptr));
}

void FieldWriter::Field(std::string_view name, Vector2& value) {
    Put(name, ordered_json::array({FloatJson(value.x), FloatJson(value.y)}));
}

void FieldWriter::Field(std::string_view name, Vector3& value) {
    Put(name, ordered_json::array({FloatJson(value.x), FloatJson(value.y), FloatJson(value.z)}));
}

void FieldWriter::Field(std::string_view name, Color& value) {
    Put(name, ordered_json::array({FloatJson(value.r), FloatJson(value.g), FloatJson(value.b), FloatJson(value.a)}));
}

void FieldWriter::Field(std::string_view name, AnimationCurve& value) { Put(name, ordered_json(value.ToJson())); }

void FieldWriter::EnumField(std::string_view name, int& value, std::span<const std::string_view> names) {
    // The value is used directly as an index into the names, so enums must count up from 0 without
    // gaps.
    assert(value >= 0 && static_cast<size_t>(value) < names.size() && "enum value without a name");
    Put(name, names[static_cast<size_t>(value)]);
}

void FieldWriter::ReferenceField(std::string_view name, ReferenceSlot slot) {
    Object* target = slot.Get();
    if (!target) {
        Put(name, nullptr);
        return;
    }
    std::string problem;
    ordered_json reference = encoder(*target, problem);
    // A reported problem overrides whatever JSON the encoder returned.
    if (!problem.empty()) {
        WarnNull(name, problem);
        reference = nullptr;
    }
    Put(name, std::move(reference));
}

void FieldWriter::AssetField(std::string_view name, AssetSlot slot) {
    std::shared_ptr<Asset> asset = slot.Get();
    if (!asset) {
        Put(name, nullptr);
        return;
    }
    // Only a content path can be written for an asset, so one without a path is logged and lost
    // from the output.
    if (asset->ContentPath().empty()) {
        WarnNull(name, "an asset made in code has no content path");
        Put(name, nullptr);
        return;
    }
    Put(name, asset->ContentPath());
}

void FieldWriter::ListField(std::string_view name, ListSlot slot) {
    size_t size = slot.Size();
    ordered_json items = ordered_json::array();
    // All slots exist before the first visit, so the pointer each scope holds stays valid, and an
    // element whose visit writes nothing stays null.
    for (size_t i = 0; i < size; ++i) items.push_back(nullptr);
    std::string path = PathOf(name);
    for (size_t i = 0; i < size; ++i) {
        scopes.push_back(Scope{&items[i], fmt::format("{}[{}]", path, i), true});
        slot.VisitElement(i, *this);
        scopes.pop_back();
    }
    // Put writes to the top scope, so this has to wait until the element scopes are gone and the
    // list's own parent is on top again.
    Put(name, std::move(items));
}

void FieldWriter::StructField(std::string_view name, const std::function<void(FieldVisitor&)>& visitMembers) {
    ordered_json record = ordered_json::object();
    // The path is worked out before the push, while the parent is still the innermost scope.
    scopes.push_back(Scope{&record, PathOf(name), false});
    visitMembers(*this);
    scopes.pop_back();
    Put(name, std::move(record));
}

// The member is written even when the record is absent: the reader takes null as "remove it", but
// a missing member as "keep what is there".
void FieldWriter::OptionalStructField(std::string_view name, bool& present,
                                      const std::function<void(FieldVisitor&)>& visitMembers) {
    if (present)
        StructField(name, visitMembers);
    else
        Put(name, nullptr);
}

} // namespace hog
