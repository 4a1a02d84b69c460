/*
 * Builds live objects from a document in two passes. Build creates the objects with their
 * transforms, components and field values, and remembers every component that has fields;
 * ResolveReferences visits those again once all objects exist, because a reference may name an
 * object further on. MoveRoot then hands a finished tree to its real scene. The document must stay
 * alive and unchanged until the second pass is over. A failure throws FieldError and leaves what
 * was built so far in the scene, so prefabs and copies are built in a scratch scene.
 */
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

} // namespace

SceneBuilder::SceneBuilder(Scene& target) : scene(target) { assert(!scene.IsActivated()); }

// Looks at the top level only; the entries of "objects" are checked one by one as BuildObject
// reaches them.
void SceneBuilder::CheckOutline(const ordered_json& document) {
    // An empty path would leave the message starting with a bare colon, hence the name in
    // brackets. The next check passes an empty path so that an unknown member is reported by its
    // key alone.
    JsonShape::RequireObject(document, "(root)");
    JsonShape::AllowMembers(document, "", {"objects"});
    const ordered_json* objects = JsonShape::Optional(document, "objects");
    if (!objects) JsonShape::Fail("objects", "missing");
    JsonShape::RequireArray(*objects, "objects");
}

void SceneBuilder::Build(const ordered_json& document) {
    // Must come first: indexing a const document by a key it does not have is undefined.
    CheckOutline(document);
    const ordered_json& objects = document["objects"];
    for (size_t i = 0; i < objects.size(); ++i) BuildObject(objects[i], nullptr, fmt::format("objects[{}]", i));
}

// The path grows with the recursion: the second child of the first object is
// "objects[0].children[1]".
void SceneBuilder::BuildObject(const ordered_json& entry, GameObject* parent, const std::string& path) {
    JsonShape::RequireObject(entry, path);
    JsonShape::AllowMembers(entry, path, {"name", "active", "transform", "rectTransform", "components", "children"});
    std::string name = JsonShape::RequiredString(entry, path, "name");
    const ordered_json* plain = JsonShape::Optional(entry, "transform");
    const ordered_json* rect = JsonShape::Optional(entry, "rectTransform");
    if (plain && rect)
        JsonShape::Fail(JsonShape::Member(path, "rectTransform"),
                        R"(an object has "transform" or "rectTransform", not both)");

    // The kind is fixed at creation, so both members are looked up beforehand. The mere presence
    // of "rectTransform" decides it, even when that is {}, which is why ObjectWriter writes an
    // empty one.
    GameObject& object = scene.CreateObject(std::move(name), parent, rect ? TransformKind::Rect : TransformKind::Plain);
    if (const ordered_json* active = JsonShape::Optional(entry, "active")) {
        if (!active->is_boolean())
            JsonShape::Fail(JsonShape::Member(path, "active"), "expected true or false, " + JsonShape::Found(*active));
        object.SetActive(active->get<bool>());
    }
    if (const ordered_json* placement = rect ? rect : plain) {
        Transform& transform = object.GetTransform();
        // Transforms are read in this pass only; they are not added to built, so ResolveReferences
        // does not visit them.
        FieldReader(*placement, JsonShape::Member(path, rect ? "rectTransform" : "transform"), ReadPass::Values)
            .Read([&transform](FieldVisitor& visitor) { transform.VisitFields(visitor); });
    }
    if (const ordered_json* components = JsonShape::Optional(entry, "components")) {
        JsonShape::RequireArray(*components, JsonShape::Member(path, "components"));
        for (size_t i = 0; i < components->size(); ++i)
            BuildComponent(object, (*components)[i], fmt::format("{}.components[{}]", path, i));
    }
    if (const ordered_json* children = JsonShape::Optional(entry, "children")) {
        JsonShape::RequireArray(*children, JsonShape::Member(path, "children"));
        for (size_t i = 0; i < children->size(); ++i)
            BuildObject((*children)[i], &object, fmt::format("{}.children[{}]", path, i));
    }
}

void SceneBuilder::BuildComponent(GameObject& object, const ordered_json& entry, const std::string& path) {
    JsonShape::RequireObject(entry, path);
    JsonShape::AllowMembers(entry, path, {"type", "fields"});
    std::string type = JsonShape::RequiredString(entry, path, "type");
    const ComponentTypeInfo* info = ComponentRegistry::Find(type);
    if (!info) JsonShape::Fail(JsonShape::Member(path, "type"), fmt::format("unknown component type \"{}\"", type));
    std::unique_ptr<Component> created = info->Create();
    // The object already got its transform from CreateObject, so a registered transform type is
    // refused here before it could be added as a second one.
    if (dynamic_cast<Transform*>(created.get()))
        JsonShape::Fail(JsonShape::Member(path, "type"),
                        R"(an object's transform goes in its "transform" or "rectTransform")");

    // Ownership passes to the object before the fields are read, so VisitFields runs on a
    // component that already belongs to its object.
    Component& component = object.AddComponent(std::move(created));
    const ordered_json* fields = JsonShape::Optional(entry, "fields");
    if (!fields) return;
    std::string fieldsPath = JsonShape::Member(path, "fields");
    FieldReader(*fields, fieldsPath, ReadPass::Values).Read([&component](FieldVisitor& visitor) {
        component.VisitFields(visitor);
    });
    // Fields points into the document and is not a copy. Components without "fields" returned
    // earlier, as they have nothing to resolve.
    built.push_back(BuiltComponent{&component, fields, std::move(fieldsPath)});
}

// Runs each VisitFields a second time, now for references only. The resolver decides what a
// reference looks like: a path for prefabs, an index into a list of targets for live copies.
void SceneBuilder::ResolveReferences(const ReferenceResolver& resolver) {
    for (auto& entry : built) {
        Component& component = *entry.Target;
        FieldReader(*entry.Fields, entry.Path, ReadPass::References, resolver)
            .Read([&component](FieldVisitor& visitor) { component.VisitFields(visitor); });
    }
}

GameObject& SceneBuilder::MoveRoot(Scene& scratch, Scene& target, GameObject* parent, ActivateNow activate) {
    assert(scratch.Roots().size() == 1);
    assert(!parent || &parent->GetScene() == &target);
    // Only ownership moves below, not the object, so this reference stays good after the release
    // and can be returned.
    GameObject& root = *scratch.Roots().front();
    std::unique_ptr<GameObject> owned = scratch.ReleaseRoot(root);
    owned->MoveToScene(target);
    // The current count as index means the last place: with three children already there, the copy
    // goes in at 3.
    if (parent)
        parent->AdoptChild(std::move(owned), parent->Children().size());
    else
        target.AdoptRoot(std::move(owned), target.Roots().size());
    // Under an inactive parent the copy becomes inactive in its hierarchy.
    root.RefreshActiveInHierarchy();
    // With ActivateNow::No the components stay uncreated, and the caller has to see to
    // CreatePending, as Instantiate does once the copy is placed.
    if (activate == ActivateNow::Yes && target.IsActivated())
        ComponentLifecycle::Of(target.GetEngine()).CreatePending(root);
    return root;
}

} // namespace hog
