#include "platform/scene/ObjectCopy.h"

#include "platform/core/Scene.h"
#include "platform/scene/ObjectWriter.h"
#include "platform/scene/SceneBuilder.h"

#include <fmt/format.h>

#include <cassert>
#include <stdexcept>
#include <unordered_map>

namespace hog {
namespace {

using nlohmann::ordered_json;
using CopyMap = std::unordered_map<const Object*, Object*>;

// The copy mirrors the original object for object and component for component, which
// is what lets references be remapped; enabled flags have no place in the file, so they
// are carried over here.
void Pair(const GameObject& original, GameObject& copy, CopyMap& copies) {
    copies[&original] = &copy;
    size_t next = 0;
    for (auto& component : original.Components()) {
        if (component->Lifecycle().destroyed) continue;
        assert(next < copy.Components().size());
        Component& made = *copy.Components()[next++];
        copies[component.get()] = &made;
        made.SetEnabled(component->Enabled());
    }
    assert(next == copy.Components().size() && original.Children().size() == copy.Children().size());
    for (size_t i = 0; i < original.Children().size(); ++i) Pair(*original.Children()[i], *copy.Children()[i], copies);
}

} // namespace

GameObject& CopyObject(const GameObject& original, Scene& scene, GameObject* parent) {
    // References are captured by identity, so targets outside the tree survive the copy.
    std::vector<Handle<Object>> targets;
    ObjectWriter writer(DefaultFields::Write, [&targets](Object& target, std::string&) {
        targets.emplace_back(&target);
        ordered_json reference = ordered_json::object();
        reference["ref"] = targets.size() - 1;
        return reference;
    });
    ordered_json document = ordered_json::object();
    document["objects"] = ordered_json::array({writer.Write(original)});

    Scene scratch(scene.GetEngine(), "copy", "", -1);
    try {
        SceneBuilder builder(scratch);
        builder.Build(document);
        CopyMap copies;
        Pair(original, *scratch.Roots().front(), copies);
        builder.ResolveReferences([&](const ordered_json& reference) {
            Object* target = targets[reference.at("ref").get<size_t>()].Get();
            auto copy = copies.find(target);
            return ResolvedReference{copy == copies.end() ? target : copy->second, {}};
        });
    } catch (const FieldError& e) {
        // What was just written did not read back: a VisitFields that reads and writes differently.
        throw std::logic_error(fmt::format("copy of {}: {}", original.DescribeForLog(), e.what()));
    }
    return SceneBuilder::MoveRoot(scratch, scene, parent, ActivateNow::No);
}

} // namespace hog
