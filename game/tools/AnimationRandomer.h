#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace hog {

class AnimationClip;
class ClipPlayer;

// Plays one of several idle clips, chosen at random, from a random point, so that copies
// of one figure never move in step. Also marks the character pivots of the balloon game.
class AnimationRandomer : public Component {
    HOG_COMPONENT(AnimationRandomer)
public:
    ClipPlayer* Target() const { return target.Get(); }
    // The editor's fill-in: an empty target becomes the ClipPlayer on this object; true when it did.
    bool FillEmptyReferences();

    void OnCreate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<ClipPlayer> target;
    std::vector<std::shared_ptr<AnimationClip>> clips;
};

} // namespace hog
