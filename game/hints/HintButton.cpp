/*
 * Ties a button to one hint and mirrors the hint's state every frame. HintService binds the hint
 * at its own start; until then presses and updates do nothing. A press calls the hint's Enable,
 * which decides between running and asking for a video, and the update shows the result by
 * polling.
 */
#include "game/hints/HintButton.h"

#include "game/ads/Advertisment.h"
#include "game/hints/HintBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace hog {

HOG_REGISTER_COMPONENT(HintButton)

void HintButton::OnCreate() {
    Button* pressable = button.Get();
    if (!pressable) {
        Log::Error("HintButton: no button wired; the hint cannot be pressed", this);
        return;
    }
    // The click handler holds a handle, not a bare pointer, so a click after this component is
    // gone does nothing.
    Handle<HintButton> self(this);
    pressable->OnClick.Add([self] {
        if (HintButton* pressed = self.Get()) pressed->Activate();
    });
}

void HintButton::Activate() {
    if (HintBase* bound = hint.Get()) bound->Enable();
}

void HintButton::Initialize(HintBase* boundHint) { hint.Reset(boundHint); }

std::string HintButton::FormatRemainingTime(float seconds) {
    // Whole seconds of the span; minutes as the span's minutes part, hours left out.
    long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    // 29.7 seconds gives 00:29, and 3725 seconds, which is 62 minutes and 5 seconds, gives 02:05.
    // Zero or less gives 00:00.
    return fmt::format("{0:02}:{1:02}", (whole / 60) % 60, whole % 60);
}

void HintButton::OnUpdate() {
    HintBase* bound = hint.Get();
    if (!bound) return;
    Text* text = label.Get();
    if (bound->IsActive()) {
        if (text) text->SetText(FormatRemainingTime(bound->RemainingTime()));
        // The time replaced the count, so the count is written again when the hint ends.
        lastCount = -1;
    } else if (bound->AvailableCount() != lastCount) {
        if (text) text->SetText(fmt::format("x{0}", bound->AvailableCount()));
        lastCount = bound->AvailableCount();
    }
    // The badge is set every frame, as a video can become available without the count changing.
    if (GameObject* badge = rvHint.Get())
        badge->SetActive(bound->AvailableCount() <= 0 && !bound->IsActive() && Advertisment::IsRvAvailable());
}

void HintButton::VisitFields(FieldVisitor& visitor) {
    visitor.Field("button", button);
    visitor.Field("label", label);
    visitor.Field("rvHint", rvHint);
    visitor.Field("icon", icon);
}

void HintButton::VisitState(StateVisitor& visitor) const {
    visitor.State("lastCount", lastCount);
    visitor.State("Label", label ? label->GetText() : std::string());
    visitor.State("BadgeShown", rvHint ? rvHint->ActiveSelf() : false);
}

} // namespace hog
