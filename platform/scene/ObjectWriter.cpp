/*
 * Turns a live object tree into JSON, parents before children, leaving out empty parts. Field
 * values come from running a component's VisitFields through a FieldWriter. With
 * DefaultFields::Omit they are then compared with those of a freshly made component of the same
 * type, which are kept per type name for the life of the writer.
 */
#include "platform/scene/ObjectWriter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"

#include <fmt/format.h>

#include <stdexcept>

namespace hog {

using nlohmann::ordered_json;

ObjectWriter::ObjectWriter(DefaultFields defaultFields, ReferenceEncoder referenceEncoder)
    : defaults(defaultFields),
      encoder(std::move(referenceEncoder)) {}

ordered_json ObjectWriter::Write(const GameObject& object) {
    ordered_json entry = ordered_json::object();
    entry["name"] = object.Name();
    if (!object.ActiveSelf()) entry["active"] = false;

    Transform& transform = object.GetTransform();
    ordered_json placement = FieldsOf(transform);
    // A rect transform is written even when all default, so the kind is known.
    if (object.GetTransformKind() == TransformKind::Rect)
        entry["rectTransform"] = std::move(placement);
    else if (!placement.empty())
        entry["transform"] = std::move(placement);

    ordered_json components = ordered_json::array();
    for (auto& component : object.Components()) {
        // The transform is itself one of the components and was written above as the placement.
        // Pair in ObjectCopy.cpp skips destroyed components too; the two must agree, or originals
        // would be matched with the wrong copies.
        if (component.get() == &transform || component->Lifecycle().destroyed) continue;
        ordered_json written = ordered_json::object();
        written["type"] = component->TypeName();
        ordered_json fields = FieldsOf(*component);
        if (!fields.empty()) written["fields"] = std::move(fields);
        components.push_back(std::move(written));
    }
    if (!components.empty()) entry["components"] = std::move(components);

    ordered_json children = ordered_json::array();
    for (auto& child : object.Children()) children.push_back(Write(*child));
    if (!children.empty()) entry["children"] = std::move(children);
    return entry;
}

ordered_json ObjectWriter::FieldsOf(Component& component) {
    // Looked up for exact copies too: an unregistered type could never be read back.
    const ordered_json& fresh = DefaultsOf(component);
    FieldWriter writer(component, encoder);
    ordered_json fields = writer.Write([&component](FieldVisitor& visitor) { component.VisitFields(visitor); });
    if (defaults == DefaultFields::Write) return fields;
    ordered_json changed = ordered_json::object();
    // A field unknown to the defaults is kept. With defaults {"speed": 1, "loop": false} and
    // current fields {"speed": 2, "loop": false}, only {"speed": 2} remains.
    for (auto& [name, value] : fields.items())
        if (auto found = fresh.find(name); found == fresh.end() || *found != value) changed[name] = value;
    return changed;
}

const ordered_json& ObjectWriter::DefaultsOf(const Component& component) {
    std::string_view type = component.TypeName();
    if (auto found = defaultsByType.find(type); found != defaultsByType.end()) return found->second;
    const ComponentTypeInfo* info = ComponentRegistry::Find(type);
    if (!info)
        throw std::logic_error(
            fmt::format("{} cannot be written: component type {} is not registered", component.DescribeForLog(), type));
    // The component exists only to have its fields written and is destroyed on return; it is never
    // attached to an object.
    std::unique_ptr<Component> fresh = info->Create();
    FieldWriter writer(*fresh, encoder);
    ordered_json fields = writer.Write([&fresh](FieldVisitor& visitor) { fresh->VisitFields(visitor); });
    // Entries of a std::map stay in place when others are added, so the returned reference remains
    // valid as more types are met.
    return defaultsByType.emplace(std::string(type), std::move(fields)).first->second;
}

} // namespace hog
