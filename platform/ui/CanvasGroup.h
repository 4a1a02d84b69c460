#pragma once

#include "platform/core/Component.h"

namespace hog {

class GameObject;

// What the groups above an element allow it, all of them combined.
struct GroupState {
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

// Shared opacity and input switches for a whole subtree of UI elements. Nested groups
// multiply their alpha and must all allow interaction and hit testing, up to a group
// that ignores its parents.
class CanvasGroup : public Component {
    HOG_COMPONENT(CanvasGroup)
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // False hides the subtree from the hit test; it is still drawn.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    // The state of the object's subtree, given the state its parents leave.
    static GroupState Below(const GameObject& object, GroupState parents);
    // The combined state of the enabled groups on the object and its ancestors.
    static GroupState Resolve(const GameObject& object);

    void VisitFields(FieldVisitor& visitor) override;

private:
    // Combines the enabled groups of one object into `own`; true when one of them
    // ignores the groups above.
    static bool CombineOwn(const GameObject& object, GroupState& own);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace hog
