#pragma once

#include "platform/scene/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace hog {

// Turns a reference's target into its JSON, or sets `problem` when it cannot be named;
// the field is then written as null and the problem logged.
using ReferenceEncoder = std::function<nlohmann::ordered_json(Object& target, std::string& problem)>;

enum class SecretFields { Written, Hidden };

// Reads a record's fields into a JSON object, every field in visiting order.
class FieldWriter final : public FieldVisitor {
public:
    // `subject` owns the fields; it is named in log lines. Hidden secrets are written as
    // "(hidden)", or "" when empty, for a display of the fields.
    FieldWriter(const Object& subject, ReferenceEncoder encoder, SecretFields secrets = SecretFields::Written);

    nlohmann::ordered_json Write(const std::function<void(FieldVisitor&)>& visitFields);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, std::optional<std::string>& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, AnimationCurve& value) override;
    void EnumField(std::string_view name, int& value, std::span<const std::string_view> names) override;
    void ReferenceField(std::string_view name, ReferenceSlot slot) override;
    void AssetField(std::string_view name, AssetSlot slot) override;
    void ListField(std::string_view name, ListSlot slot) override;
    void StructField(std::string_view name, const std::function<void(FieldVisitor&)>& visitMembers) override;
    void OptionalStructField(std::string_view name, bool& present,
                             const std::function<void(FieldVisitor&)>& visitMembers) override;
    void SecretField(std::string_view name, std::string& value) override;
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
    void WarnNull(std::string_view name, std::string_view problem) const;

    const Object& subject;
    ReferenceEncoder encoder;
    SecretFields secrets;
    std::vector<Scope> scopes;
};

} // namespace hog
