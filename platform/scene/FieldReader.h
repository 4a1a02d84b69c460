#pragma once

#include "platform/scene/FieldError.h"
#include "platform/scene/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace hog {

// What a reference's JSON names; Problem is set instead when it names nothing usable.
struct ResolvedReference {
    Object* Target = nullptr;
    std::string Problem;
};
using ReferenceResolver = std::function<ResolvedReference(const nlohmann::ordered_json& reference)>;

// References are read in a pass of their own, once every object they may name exists.
enum class ReadPass { Values, References };

// Writes a record's fields from their JSON object. Fields the JSON leaves out keep their
// values; a member the record never visits is an error.
class FieldReader final : public FieldVisitor {
public:
    // `path` is where `fields` sits in its file; the resolver serves the references pass.
    FieldReader(const nlohmann::ordered_json& fields, std::string path, ReadPass pass, ReferenceResolver resolver = {});

    // Throws FieldError at the first problem.
    void Read(const std::function<void(FieldVisitor&)>& visitFields);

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
    using FieldVisitor::Field;

private:
    // A record's members, or a single list element (Element set, Members null). Paths are
    // made only for an error or a nested record, so a list element keeps its list's path
    // and its index rather than its own text.
    struct Scope {
        const nlohmann::ordered_json* Members = nullptr;
        const nlohmann::ordered_json* Element = nullptr;
        const std::string* Path = nullptr;
        size_t Index = 0;
        // By member position, which a record's members keep while it is read.
        std::vector<bool> Visited;
    };

    // The value the name stands for in the current scope, or null when the JSON leaves it out.
    const nlohmann::ordered_json* Find(std::string_view name);
    // Where the name sits in the current scope.
    std::string PathOf(std::string_view name) const;
    // Finds a plain value and hands it to `read` with a maker of its path, in the values pass only.
    template <class ReadFound>
    void ReadValue(std::string_view name, const ReadFound& read);
    void VisitRecord(const nlohmann::ordered_json& members, const std::string& path,
                     const std::function<void(FieldVisitor&)>& visitMembers);

    const nlohmann::ordered_json& fields;
    std::string basePath;
    ReadPass pass;
    ReferenceResolver resolver;
    std::vector<Scope> scopes;
};

} // namespace hog
