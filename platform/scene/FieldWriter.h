#pragma once

#include "platform/scene/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace hog {

// Turns a reference's target into its JSON; `fieldPath` names the field for log lines.
using ReferenceEncoder = std::function<nlohmann::ordered_json(Object& target, const std::string& fieldPath)>;

// Reads a record's fields into a JSON object, every field in visiting order.
class FieldWriter final : public FieldVisitor {
public:
    // `where` names the record in log lines, e.g. "'Canvas/List' Mover".
    FieldWriter(std::string where, ReferenceEncoder encoder);

    nlohmann::ordered_json Write(const std::function<void(FieldVisitor&)>& visitFields);

    // Integral values as integers, others as the shortest text that reads back to the
    // same float, so a file says 0.1 rather than 0.10000000149011612.
    static nlohmann::ordered_json FloatJson(float number);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, AnimationCurve& value) override;
    void EnumField(std::string_view name, int& value, std::span<const std::string_view> names) override;
    void ReferenceField(std::string_view name, ReferenceSlot slot) override;
    void AssetField(std::string_view name, AssetSlot slot) override;
    void ListField(std::string_view name, ListSlot slot) override;
    void StructField(std::string_view name, const std::function<void(FieldVisitor&)>& visitMembers) override;
    using FieldVisitor::Field;

private:
    // A record being filled, or one list element (Element) being set.
    struct Scope {
        nlohmann::ordered_json* Target;
        std::string Path;
        bool Element;
    };

    void Put(std::string_view name, nlohmann::ordered_json value);
    std::string PathOf(std::string_view name) const;

    std::string where;
    ReferenceEncoder encoder;
    std::vector<Scope> scopes;
};

} // namespace hog
