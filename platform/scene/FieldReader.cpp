/*
 * Fills a record's fields from a JSON object by running the record's own visiting function, which
 * asks for each field by name. A stack of scopes tracks the object or list element being read:
 * records and lists push a scope, visit their contents and pop it, and Find and PathOf work on the
 * innermost one. One reader does one pass: the values pass writes plain values, assets and list
 * sizes, and a later references pass over the same JSON fills in the references. Both passes walk
 * lists and nested records, and both reject members that no visit asked for.
 */
#include "platform/scene/FieldReader.h"

#include "platform/core/Component.h"
#include "platform/curves/AnimationCurve.h"
#include "platform/scene/JsonShape.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>
#include <limits>

namespace hog {
namespace {

using nlohmann::ordered_json;

// The path comes as a callable, so its text is built only when there is an error to report.
template <class PathMaker>
float ReadFloat(const ordered_json& value, const PathMaker& path) {
    // JSON has no infinity or NaN, so they are stored under the names JavaScript gives them.
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    }
    if (!value.is_number()) JsonShape::Fail(path(), "expected a number, " + JsonShape::Found(value));
    double number = value.get<double>();
    // The negated comparison also turns away a NaN, which compares false with everything. A number
    // such as 1e39 lies beyond the largest float, about 3.4e38, and fails here before the
    // narrowing cast, which would be undefined for it.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max()))
        JsonShape::Fail(path(), "out of range for a 32-bit float");
    return static_cast<float>(number);
}

std::string Indexed(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Vectors and colours are arrays of exactly their number of components.
template <class PathMaker>
void ReadFloats(const ordered_json& value, const PathMaker& path, std::span<float> out) {
    if (!value.is_array())
        JsonShape::Fail(path(),
                        fmt::format("expected an array of {} numbers, {}", out.size(), JsonShape::Found(value)));
    // The length must match before the loop below, which indexes the JSON array by the output's
    // size without further checks.
    if (value.size() != out.size())
        JsonShape::Fail(path(), fmt::format("expected an array of {} numbers, found {}", out.size(), value.size()));
    // A bad component is reported with its own index, so the third number of "fields.tint" fails
    // at "fields.tint[2]".
    for (size_t i = 0; i < out.size(); ++i) out[i] = ReadFloat(value[i], [&] { return Indexed(path(), i); });
}

// The part after the last dot: "objects[3].fields.fade" gives "fade", a list element keeps its
// index as in "curves[2]", and a path with no dot comes back whole.
std::string LastSegment(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

// Used for error text only. Any object that is not a component is named as a GameObject.
std::string_view TypeNameOf(Object& target) {
    auto* component = dynamic_cast<Component*>(&target);
    return component ? component->TypeName() : std::string_view("GameObject");
}

} // namespace

// The JSON is held by reference and must outlive the reader, while the path is the reader's own
// copy.
FieldReader::FieldReader(const ordered_json& fieldsJson, std::string path, ReadPass readPass,
                         ReferenceResolver referenceResolver)
    : fields(fieldsJson),
      basePath(std::move(path)),
      pass(readPass),
      resolver(std::move(referenceResolver)) {
    assert((pass == ReadPass::Values || resolver) && "the references pass needs a resolver");
}

void FieldReader::Read(const std::function<void(FieldVisitor&)>& visitFields) {
    VisitRecord(fields, basePath, visitFields);
}

// Visits one object in a scope of its own, with one flag per member that Find sets. The scope
// stores the address of `path`, so the caller's string has to live until this returns.
void FieldReader::VisitRecord(const ordered_json& members, const std::string& path,
                              const std::function<void(FieldVisitor&)>& visitMembers) {
    JsonShape::RequireObject(members, path);
    scopes.push_back(Scope{&members, nullptr, &path, 0, std::vector<bool>(members.size())});
    visitMembers(*this);
    // Fetched only after the visit, because nested records and lists push onto the same vector and
    // may move its elements.
    const Scope& scope = scopes.back();
    size_t at = 0;
    // Flags and members are walked in step. With members "a" and "b" and flags true and false, the
    // failure is reported at "<path>.b".
    for (const auto& [key, value] : members.get_ref<const ordered_json::object_t&>())
        if (!scope.Visited[at++]) JsonShape::Fail(path + "." + key, "unknown field");
    scopes.pop_back();
}

const ordered_json* FieldReader::Find(std::string_view name) {
    Scope& scope = scopes.back();
    if (name.empty()) {
        assert(scope.Element && "the empty field name stands for a list element");
        // A list element has no flags to set. If it is a record, its members are checked in the
        // scope VisitRecord pushes for it.
        return scope.Element;
    }
    assert(scope.Members && "a list element is visited with the empty field name");
    size_t at = 0;
    for (const auto& [key, value] : scope.Members->get_ref<const ordered_json::object_t&>()) {
        if (key == name) {
            // Marked in whichever pass is running, even if the caller then ignores the value.
            // Otherwise the values pass would report references as unknown fields, and the
            // references pass would report plain values.
            scope.Visited[at] = true;
            return &value;
        }
        ++at;
    }
    return nullptr;
}

std::string FieldReader::PathOf(std::string_view name) const {
    const Scope& scope = scopes.back();
    // The name is empty for an element, so the index takes its place: element 2 of "fields.items"
    // is "fields.items[2]".
    if (scope.Element) return Indexed(*scope.Path, scope.Index);
    return *scope.Path + "." + std::string(name);
}

template <class ReadFound>
void FieldReader::ReadValue(std::string_view name, const ReadFound& read) {
    // Find comes before the pass check so that the member counts as visited in the references pass
    // too.
    const ordered_json* value = Find(name);
    if (value && pass == ReadPass::Values) read(*value, [this, name] { return PathOf(name); });
}

void FieldReader::Field(std::string_view name, bool& value) {
    ReadValue(name, [&](const ordered_json& j, const auto& path) {
        if (!j.is_boolean()) JsonShape::Fail(path(), "expected true or false, " + JsonShape::Found(j));
        value = j.get<bool>();
    });
}

void FieldReader::Field(std::string_view name, int& value) {
    ReadValue(name, [&](const ordered_json& j, const auto& path) {
        if (!j.is_number_integer()) JsonShape::Fail(path(), "expected an integer, " + JsonShape::Found(j));
        // Unsigned numbers are compared as unsigned, since 18446744073709551615 read as int64_t
        // would turn into -1 and seem to fit. A number written as 3.0 is a floating-point value
        // and has already been refused above.
        bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                           : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                 j.get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) JsonShape::Fail(path(), "out of range for an integer");
        value = static_cast<int>(j.get<int64_t>());
    });
}

void FieldReader::Field(std::string_view name, float& value) {
    ReadValue(name, [&](const ordered_json& j, const auto& path) { value = ReadFloat(j, path); });
}

void FieldReader::Field(std::string_view name, std::string& value) {
    ReadValue(name, [&](const ordered_json& j, const auto& path) {
        if (!j.is_string()) JsonShape::Fail(path(), "expected a string, " + JsonShape::Found(j));
        value = j.get<std::string>();
    });
}

void FieldReader::Field(std::string_view name, std::optional<std::string>& value) {
    ReadValue(name, [&](const ordered_json& j, const auto& path) {
        // Null clears the text, "" stores empty text, and a member left out never gets here, so
        // the old value stays.
        if (j.is_null()) {
            value.reset();
            return;
        }
        if (!j.is_string()) JsonShape::Fail(path(), "expected a string or null, " + JsonShape::Found(j));
        value = j.get<std::string>();
    });
}

void FieldReader::Field(std::string_view name, Vector2& value) {
    ReadValue(name, [&](const ordered_json& j, const auto& path) {
        float read[2];
        // Read into a local array first, so a bad later component leaves the field as it was.
        ReadFloats(j, path, read);
        value = {read[0], read[1]};
    });
}

void FieldReader::Field(std::string_view name, Vector3& value) {
    ReadValue(name, [&](const ordered_json& j, const auto& path) {
        float read[3];
        ReadFloats(j, path, read);
        value = {read[0], read[1], read[2]};
    });
}

void FieldReader::Field(std::string_view name, Color& value) {
    ReadValue(name, [&](const ordered_json& j, const auto& path) {
        float read[4];
        ReadFloats(j, path, read);
        value = {read[0], read[1], read[2], read[3]};
    });
}

void FieldReader::Field(std::string_view name, AnimationCurve& value) {
    ReadValue(name, [&](const ordered_json& j, const auto& path) {
        try {
            // The curve is given just the field's own name; the catch below puts the full path in
            // front of its message.
            value = AnimationCurve::FromJson(nlohmann::json(j), LastSegment(path()));
        } catch (const std::runtime_error& e) {
            JsonShape::Fail(path(), e.what());
        }
    });
}

// A name's position in the list is the enum's value, so with names "Off" and "On" the text "On"
// gives 1. The match is exact, including case, and numbers are not accepted.
void FieldReader::EnumField(std::string_view name, int& value, std::span<const std::string_view> names) {
    ReadValue(name, [&](const ordered_json& j, const auto& path) {
        if (j.is_string()) {
            const auto& text = j.get_ref<const std::string&>();
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == text) {
                    value = static_cast<int>(i);
                    return;
                }
        }
        std::string found =
            j.is_string() ? fmt::format("found \"{}\"", j.get_ref<const std::string&>()) : JsonShape::Found(j);
        JsonShape::Fail(path(), fmt::format("expected one of {}, {}", fmt::join(names, ", "), found));
    });
}

// Acts only in the references pass, but calls Find in both so that the member is marked as known.
void FieldReader::ReferenceField(std::string_view name, ReferenceSlot slot) {
    const ordered_json* value = Find(name);
    if (!value || pass == ReadPass::Values) return;
    if (value->is_null()) {
        slot.Set(nullptr);
        return;
    }
    ResolvedReference resolved = resolver(*value);
    // Checked before the target is used, since a reference that names nothing usable carries a
    // problem instead of a target.
    if (!resolved.Problem.empty()) JsonShape::Fail(PathOf(name), resolved.Problem);
    // The setter built for a Handle accepts null, so a refusal means there is a target of another
    // type, whose name the message can give.
    if (!slot.Set(resolved.Target))
        JsonShape::Fail(PathOf(name), fmt::format("expected a reference to {}, found {}", slot.ExpectedType,
                                                  TypeNameOf(*resolved.Target)));
}

void FieldReader::AssetField(std::string_view name, AssetSlot slot) {
    ReadValue(name, [&](const ordered_json& j, const auto& path) {
        if (j.is_null()) {
            slot.Clear();
            return;
        }
        if (!j.is_string()) JsonShape::Fail(path(), "expected a content path or null, " + JsonShape::Found(j));
        // A failed load is reported again with the place in this file that named the asset.
        try {
            slot.Load(j.get<std::string>());
        } catch (const AssetError& e) {
            JsonShape::Fail(path(), e.what());
        }
    });
}

// Runs in both passes, because elements may hold references or records that contain them.
void FieldReader::ListField(std::string_view name, ListSlot slot) {
    const ordered_json* value = Find(name);
    if (!value) return;
    // Kept in a local because each element's scope points at it throughout the loop.
    const std::string path = PathOf(name);
    JsonShape::RequireArray(*value, path);
    // The values pass sized the list; the references pass walks the same elements.
    if (pass == ReadPass::Values) slot.Resize(value->size());
    assert(slot.Size() == value->size());
    for (size_t i = 0; i < value->size(); ++i) {
        // Only the element is set here. A record inside the list is visited with the empty name,
        // finds this element and opens its own member scope on top.
        scopes.push_back(Scope{nullptr, &(*value)[i], &path, i, {}});
        slot.VisitElement(i, *this);
        scopes.pop_back();
    }
}

void FieldReader::StructField(std::string_view name, const std::function<void(FieldVisitor&)>& visitMembers) {
    // The temporary path lives until VisitRecord returns, which is as long as the scope points at
    // it.
    if (const ordered_json* value = Find(name)) VisitRecord(*value, PathOf(name), visitMembers);
}

// Left out, the record keeps what it holds; null removes it.
void FieldReader::OptionalStructField(std::string_view name, bool& present,
                                      const std::function<void(FieldVisitor&)>& visitMembers) {
    const ordered_json* value = Find(name);
    if (!value) return;
    // For a std::optional field, the caller drops the record when this comes back false, and the
    // visit creates one if it was empty.
    present = !value->is_null();
    if (present) VisitRecord(*value, PathOf(name), visitMembers);
}

} // namespace hog
