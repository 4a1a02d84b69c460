#pragma once

#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace hog::test {

// A UI object whose lower left corner sits at area's x, y from its parent's lower left
// corner (the screen's for a canvas), with area's size.
inline GameObject& MakeRectElement(Scene& scene, const char* name, GameObject& parent, Rect area) {
    GameObject& object = scene.CreateObject(name, &parent, TransformKind::Rect);
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({area.width, area.height});
    rect.SetAnchoredPosition({area.x, area.y});
    return object;
}

} // namespace hog::test
