/*
 * Walks the hidden objects of a scene, then its time counters, then four types of utility
 * component, and fills in what is still empty, noting a line for each change. Scene components are
 * changed in memory alone, while kinds, which several objects may share, are gathered in a set and
 * written to their files at the end. Values already set are kept, so a second pass does not give
 * an object another GUID.
 */
#include "tools/design/SceneFiller.h"

#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectId.h"
#include "game/shell/LevelTimeCounter.h"
#include "game/tools/AnimationRandomer.h"
#include "game/tools/AnimatorRandomCycleOffset.h"
#include "game/tools/RandomSpriteSetter.h"
#include "game/tools/SpriteRendererRenamer.h"
#include "platform/core/Engine.h"
#include "platform/files/AtomicFile.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/AssetDatabase.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

namespace hog {
namespace {

// Works for a component type with `StaticTypeName` and a `FillEmptyReferences` whose true result
// is reported as a change; a component that returns false adds no line.
template <class T>
void FillEmptyReferences(Scene& scene, std::vector<std::string>& changes) {
    for (T* component : scene.FindComponents<T>(IncludeInactive::Yes))
        if (component->FillEmptyReferences())
            changes.push_back(scene.PathOf(component->GetGameObject()) + ": " + std::string(T::StaticTypeName()) +
                              " takes the component on its object");
}

} // namespace

std::string SceneFiller::NewGuid() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string text;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        int value = nibble(generator);
        // Version 4, variant 1, as random GUIDs are.
        if (i == 12) value = 4;
        // Keeps two random bits under a leading 8, so the digit is 8, 9, a or b: 13 becomes 8 | 1
        // = 9.
        if (i == 16) value = 8 | (value & 3);
        text += "0123456789abcdef"[value];
    }
    return text;
}

std::vector<std::string> SceneFiller::Fill(Scene& scene) {
    std::vector<std::string> changes;
    std::set<HiddenObjectId*> changedKinds;
    for (HiddenObject* object : scene.FindComponents<HiddenObject>(IncludeInactive::Yes)) {
        std::string path = scene.PathOf(object->GetGameObject());
        if (object->Guid().empty()) {
            object->SetGuid(NewGuid());
            changes.push_back(path + ": new guid " + object->Guid());
        }
        HiddenObjectId* kind = object->Id();
        if (!kind) continue;
        if (kind->Label.empty()) {
            kind->Label = std::filesystem::path(kind->ContentPath()).stem().string();
            changedKinds.insert(kind);
            changes.push_back(kind->ContentPath() + ": label \"" + kind->Label + "\"");
        }
        auto* renderer = object->GetGameObject().GetComponent<SpriteRenderer>();
        // An instance without a sprite leaves the picture open for a later one; once it is set,
        // further instances of the kind change nothing.
        if (!kind->ObjectSprite && renderer && renderer->GetSprite()) {
            kind->ObjectSprite = renderer->GetSprite();
            changedKinds.insert(kind);
            changes.push_back(kind->ContentPath() + ": picture " + kind->ObjectSprite->ContentPath() + " from " + path);
        }
    }
    for (LevelTimeCounter* counter : scene.FindComponents<LevelTimeCounter>(IncludeInactive::Yes))
        if (counter->Guid().empty()) {
            counter->SetGuid(NewGuid());
            changes.push_back(scene.PathOf(counter->GetGameObject()) + ": new time counter guid " + counter->Guid());
        }
    FillEmptyReferences<AnimationRandomer>(scene, changes);
    FillEmptyReferences<AnimatorRandomCycleOffset>(scene, changes);
    FillEmptyReferences<RandomSpriteSetter>(scene, changes);
    FillEmptyReferences<SpriteRendererRenamer>(scene, changes);
    // Written after the walk so that a kind given both a label and a picture is saved once, with
    // both.
    for (HiddenObjectId* kind : changedKinds) {
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        fields["Label"] = kind->Label;
        if (kind->ObjectSprite) fields["ObjectSprite"] = kind->ObjectSprite->ContentPath();
        // The file is built afresh from these values, not merged into the old one; the ordered
        // JSON keeps the type before the fields.
        nlohmann::ordered_json file = {{"type", "HiddenObjectId"}, {"fields", fields}};
        AtomicReplace(AssetDatabase::Current().FullPath(kind->ContentPath()), file.dump(2) + "\n");
    }
    return changes;
}

} // namespace hog
