#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class Transform;

// Moves its object under another parent when it is created, keeping its place in the
// world: lets a scene keep a piece beside its logical owner and draw it elsewhere.
class RuntimeParentSetter : public Component {
    HOG_COMPONENT(RuntimeParentSetter)
public:
    Handle<Transform> ParentToSet;

    void OnCreate() override;
    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace hog
