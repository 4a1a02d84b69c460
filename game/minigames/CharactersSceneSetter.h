#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace hog {

class AnimationRandomer;
class Prefab;

// A designer's tool for the balloon level: puts a random character on every animated
// pivot below it, and takes them away again.
class CharactersSceneSetter : public Component {
    HOG_COMPONENT(CharactersSceneSetter)
public:
    // The template a draw n of 0..99 picks: 30 % the first, 25 % the second, 35 % the
    // third, 5 % each of the last two.
    static int TemplateIndexFor(int n);

    void SetCharacters();
    void ClearScene();

    const std::vector<Handle<AnimationRandomer>>& CharacterPivots() const { return characterPivots; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    std::vector<Handle<AnimationRandomer>> characterPivots;
    std::vector<std::shared_ptr<Prefab>> charactersPrefabs;
};

} // namespace hog
