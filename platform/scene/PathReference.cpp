/*
 * Translates between live references and the path form that files store. Writing splits a target
 * into its object and, if it is one, its component, then names them by path and type; reading
 * checks the shape, finds the object by path and then searches its components. Bad input does not
 * throw but comes back as problem text for the caller to report. The returned functions keep a
 * reference to the scene, so the scene must outlive them.
 */
#include "platform/scene/PathReference.h"

#include "platform/core/Scene.h"

#include <fmt/format.h>

#include <cassert>

namespace hog {
namespace {

using nlohmann::ordered_json;

// Part is null when the reference means the object itself and not one of its components.
struct Target {
    GameObject* Owner;
    Component* Part;
};

Target Split(Object& target) {
    if (auto* object = dynamic_cast<GameObject*>(&target)) return {object, nullptr};
    auto* component = dynamic_cast<Component*>(&target);
    assert(component && "a reference names an object or a component");
    return {&component->GetGameObject(), component};
}

ordered_json Encode(const Scene& scene, const Target& target) {
    ordered_json reference = ordered_json::object();
    reference["object"] = scene.PathOf(*target.Owner);
    if (target.Part) reference["component"] = target.Part->TypeName();
    return reference;
}

ResolvedReference Problem(std::string text) { return ResolvedReference{nullptr, std::move(text)}; }

constexpr const char* Shape = R"(expected {"object": path} or {"object": path, "component": type} or null)";

} // namespace

ReferenceEncoder PathReference::Encoder(const Scene& scene) {
    return [&scene](Object& target, std::string& problem) -> ordered_json {
        Target split = Split(target);
        if (&split.Owner->GetScene() != &scene) {
            problem = fmt::format("{} is in scene {}, which scene {} cannot name", target.DescribeForLog(),
                                  split.Owner->GetScene().Name(), scene.Name());
            // The declared return type turns this into JSON null; the caller learns of the failure
            // from problem.
            return nullptr;
        }
        return Encode(scene, split);
    };
}

ReferenceEncoder PathReference::DescribingEncoder(const Scene& scene) {
    return [&scene](Object& target, std::string&) {
        Target split = Split(target);
        const Scene& own = split.Owner->GetScene();
        ordered_json reference = Encode(own, split);
        // Resolve refuses the extra member, so a reference into another scene is for describing
        // only and cannot be read back.
        if (&own != &scene) reference["scene"] = own.Name();
        return reference;
    };
}

ReferenceResolver PathReference::Resolver(const Scene& scene) {
    return [&scene](const ordered_json& reference) { return Resolve(scene, reference); };
}

ResolvedReference PathReference::Resolve(const Scene& scene, const ordered_json& reference) {
    if (!reference.is_object()) return Problem(fmt::format("{}, found {}", Shape, reference.type_name()));
    // Checked before the rest so that a misspelt key is named. Without this, {"object": "A",
    // "componnt": "Mover"} would quietly resolve to the object A.
    for (auto& [key, value] : reference.items())
        if (key != "object" && key != "component")
            return Problem(fmt::format("unknown member \"{}\" in a reference", key));
    auto object = reference.find("object");
    auto component = reference.find("component");
    if (object == reference.end() || !object->is_string() || (component != reference.end() && !component->is_string()))
        return Problem(Shape);

    const auto& path = object->get_ref<const std::string&>();
    GameObject* found = scene.FindByPath(path);
    if (!found) return Problem(fmt::format("no object at \"{}\"", path));
    if (component == reference.end()) return ResolvedReference{found, {}};
    const auto& type = component->get_ref<const std::string&>();
    // Destroyed components can still be in the list, so they are passed over; the first live match
    // in component order wins.
    for (auto& part : found->Components())
        if (!part->Lifecycle().destroyed && part->TypeName() == type) return ResolvedReference{part.get(), {}};
    return Problem(fmt::format("object \"{}\" has no {} component", path, type));
}

} // namespace hog
