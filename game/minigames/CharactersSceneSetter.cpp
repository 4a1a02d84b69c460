/*
 * Places random characters under the animated pivots below this object and takes them away again.
 * SetCharacters rebuilds the list of pivots, draws a template for each and lets a CharacterCreator
 * in the new copy choose its sprites. ClearScene walks that same list, so it reaches only pivots
 * recorded there. SetCharacters removes nothing itself, so ClearScene goes first where characters
 * already stand.
 */
#include "game/minigames/CharactersSceneSetter.h"

#include "game/minigames/CharacterCreator.h"
#include "game/tools/AnimationRandomer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Prefab.h"

#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(CharactersSceneSetter)

namespace {

// SetCharacters and ClearScene both take the first child as the character's holder, so the order
// of a pivot's children matters.
GameObject* FirstChild(AnimationRandomer& pivot) {
    auto& children = pivot.GetGameObject().Children();
    return children.empty() ? nullptr : children.front().get();
}

} // namespace

// The bounds are exclusive and tested in rising order: 29 gives 0, 30 gives 1, 94 gives 3 and 95
// gives 4.
int CharactersSceneSetter::TemplateIndexFor(int n) {
    if (n < 30) return 0;
    if (n < 55) return 1;
    if (n < 90) return 2;
    if (n < 95) return 3;
    return 4;
}

void CharactersSceneSetter::SetCharacters() {
    characterPivots.clear();
    for (AnimationRandomer* pivot : GetGameObject().GetComponentsInChildren<AnimationRandomer>())
        characterPivots.emplace_back(pivot);
    for (const Handle<AnimationRandomer>& handle : characterPivots) {
        AnimationRandomer& pivot = *handle.Get();
        GameObject* holder = FirstChild(pivot);
        int index = TemplateIndexFor(Random::Range(0, 100));
        // The list may hold fewer than five templates: an index past its end becomes null, and
        // that pivot is skipped with a warning.
        const Prefab* chosen = index < static_cast<int>(charactersPrefabs.size())
                                   ? charactersPrefabs[static_cast<size_t>(index)].get()
                                   : nullptr;
        if (!holder || !chosen) {
            Log::Warning(fmt::format("CharactersSceneSetter: pivot {} gets no character ({})",
                                     pivot.GetGameObject().Name(),
                                     holder ? fmt::format("no template {}", index) : "it has no child to hold one"),
                         this);
            continue;
        }
        GameObject& character = Instantiate(*chosen, &holder->GetTransform());
        if (auto* creator = character.GetComponentInChildren<CharacterCreator>(IncludeInactive::Yes))
            creator->SetSprites();
    }
}

void CharactersSceneSetter::ClearScene() {
    for (const Handle<AnimationRandomer>& handle : characterPivots) {
        // A pivot may have been destroyed since it was recorded, so the handle is checked before
        // use.
        AnimationRandomer* pivot = handle.Get();
        GameObject* holder = pivot ? FirstChild(*pivot) : nullptr;
        auto* creator = holder ? holder->GetComponentInChildren<CharacterCreator>(IncludeInactive::Yes) : nullptr;
        if (creator) Engine::Current().DestroyImmediate(creator->GetGameObject());
    }
}

void CharactersSceneSetter::VisitFields(FieldVisitor& visitor) {
    visitor.Field("characterPivots", characterPivots);
    visitor.Field("charactersPrefabs", charactersPrefabs);
}

} // namespace hog
