#include "platform/scene/SceneBuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/internal/ComponentLifecycle.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonShape.h"

#include <fmt/format.h>

#include <cassert>

namespace hog {
namespace {

using nlohmann::ordered_json;
using Shape = JsonShape;

} // namespace

SceneBuilder::SceneBuilder(Scene& target) : scene(target) { assert(!scene.IsActivated()); }

void SceneBuilder::CheckOutline(const ordered_json& document) {
    Shape::RequireObject(document, "(root)");
    Shape::AllowMembers(document, "", {"objects"});
    const ordered_json* objects = Shape::Optional(document, "objects");
    if (!objects) Shape::Fail("objects", "missing");
    Shape::RequireArray(*objects, "objects");
}

void SceneBuilder::Build(const ordered_json& document) {
    CheckOutline(document);
    const ordered_json& objects = document["objects"];
    for (size_t i = 0; i < objects.size(); ++i) BuildObject(objects[i], nullptr, fmt::format("objects[{}]", i));
}

void SceneBuilder::BuildObject(const ordered_json& entry, GameObject* parent, const std::string& path) {
    Shape::RequireObject(entry, path);
    Shape::AllowMembers(entry, path, {"name", "active", "transform", "rectTransform", "components", "children"});
    std::string name = Shape::RequiredString(entry, path, "name");
    const ordered_json* plain = Shape::Optional(entry, "transform");
    const ordered_json* rect = Shape::Optional(entry, "rectTransform");
    if (plain && rect) Shape::Fail(Shape::Member(path, "rectTransform"), R"(an object has "transform" or "rectTransform", not both)");

    GameObject& object = scene.CreateObject(std::move(name), parent, rect ? TransformKind::Rect : TransformKind::Plain);
    if (const ordered_json* active = Shape::Optional(entry, "active")) {
        if (!active->is_boolean()) Shape::Fail(Shape::Member(path, "active"), "expected true or false, " + Shape::Found(*active));
        object.SetActive(active->get<bool>());
    }
    if (const ordered_json* placement = rect ? rect : plain) {
        Transform& transform = object.GetTransform();
        FieldReader(*placement, Shape::Member(path, rect ? "rectTransform" : "transform"), ReadPass::Values)
            .Read([&transform](FieldVisitor& visitor) { transform.VisitFields(visitor); });
    }
    if (const ordered_json* components = Shape::Optional(entry, "components")) {
        Shape::RequireArray(*components, Shape::Member(path, "components"));
        for (size_t i = 0; i < components->size(); ++i)
            BuildComponent(object, (*components)[i], fmt::format("{}.components[{}]", path, i));
    }
    if (const ordered_json* children = Shape::Optional(entry, "children")) {
        Shape::RequireArray(*children, Shape::Member(path, "children"));
        for (size_t i = 0; i < children->size(); ++i)
            BuildObject((*children)[i], &object, fmt::format("{}.children[{}]", path, i));
    }
}

void SceneBuilder::BuildComponent(GameObject& object, const ordered_json& entry, const std::string& path) {
    Shape::RequireObject(entry, path);
    Shape::AllowMembers(entry, path, {"type", "fields"});
    std::string type = Shape::RequiredString(entry, path, "type");
    const ComponentTypeInfo* info = ComponentRegistry::Find(type);
    if (!info) Shape::Fail(Shape::Member(path, "type"), fmt::format("unknown component type \"{}\"", type));
    std::unique_ptr<Component> created = info->Create();
    if (dynamic_cast<Transform*>(created.get()))
        Shape::Fail(Shape::Member(path, "type"), R"(an object's transform goes in its "transform" or "rectTransform")");

    Component& component = object.AddComponent(std::move(created));
    const ordered_json* fields = Shape::Optional(entry, "fields");
    if (!fields) return;
    std::string fieldsPath = Shape::Member(path, "fields");
    FieldReader(*fields, fieldsPath, ReadPass::Values).Read([&component](FieldVisitor& visitor) {
        component.VisitFields(visitor);
    });
    built.push_back(BuiltComponent{&component, fields, std::move(fieldsPath)});
}

void SceneBuilder::ResolveReferences(const ReferenceResolver& resolver) {
    for (auto& entry : built) {
        Component& component = *entry.Target;
        FieldReader(*entry.Fields, entry.Path, ReadPass::References, resolver).Read([&component](FieldVisitor& visitor) {
            component.VisitFields(visitor);
        });
    }
}

GameObject& SceneBuilder::MoveRoot(Scene& scratch, Scene& target, GameObject* parent, ActivateNow activate) {
    assert(scratch.Roots().size() == 1);
    assert(!parent || &parent->GetScene() == &target);
    GameObject& root = *scratch.Roots().front();
    std::unique_ptr<GameObject> owned = scratch.ReleaseRoot(root);
    owned->MoveToScene(target);
    if (parent)
        parent->AdoptChild(std::move(owned), parent->Children().size());
    else
        target.AdoptRoot(std::move(owned), target.Roots().size());
    // Under an inactive parent the copy becomes inactive in its hierarchy.
    root.RefreshActiveInHierarchy();
    if (activate == ActivateNow::Yes && target.IsActivated())
        ComponentLifecycle::Of(target.GetEngine()).CreatePending(root);
    return root;
}

} // namespace hog
