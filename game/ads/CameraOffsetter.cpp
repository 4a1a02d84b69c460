/*
 * Keeps a list of shared offset entries and, once an entry was added or removed, writes their sum
 * every frame into the bottom of the target camera's viewport. Owners may change an entry's value
 * in place, and the next update picks it up.
 */
#include "game/ads/CameraOffsetter.h"

#include "platform/camera/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"

#include <algorithm>

namespace hog {

HOG_REGISTER_COMPONENT(CameraOffsetter)

void CameraOffsetter::Offset::VisitFields(FieldVisitor& visitor) { visitor.Field("BottomOffset", BottomOffset); }

void CameraOffsetter::AddOffset(const std::shared_ptr<Offset>& offset) {
    if (std::find(offsets.begin(), offsets.end(), offset) == offsets.end()) offsets.push_back(offset);
    isDirty = true;
}

void CameraOffsetter::RemoveOffset(const std::shared_ptr<Offset>& offset) {
    std::erase(offsets, offset);
    isDirty = true;
}

void CameraOffsetter::OnCreate() { cameraRect = {0, 0, 1, 1}; }

void CameraOffsetter::OnUpdate() {
    // Rewritten every frame once anything changed, as an offset's value may change in place.
    if (!isDirty) return;
    float sum = 0;
    for (const auto& offset : offsets) sum += offset->BottomOffset;
    // Only the bottom edge moves; the size stays 1. With entries of 0.1 and 0.05 the rectangle is
    // {0, 0.15, 1, 1}, and with none left it returns to {0, 0, 1, 1}.
    cameraRect = {0, sum, 1, 1};
    if (Camera* camera = Target.Get()) camera->SetViewportRect(cameraRect);
}

void CameraOffsetter::VisitFields(FieldVisitor& visitor) { visitor.Field("Target", Target); }

void CameraOffsetter::VisitState(StateVisitor& visitor) const {
    visitor.State("cameraRect", std::vector<float>{cameraRect.x, cameraRect.y, cameraRect.width, cameraRect.height});
    visitor.State("offsets", offsets.size());
}

} // namespace hog
