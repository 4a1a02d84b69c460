/*
 * Keeps the UI container and the camera clear of the banner, using the banner's share of the
 * screen height as the bottom offset. OnUpdate compares the facade's banner flag with the last one
 * seen, and UpdateOffset applies a change to both targets, either of which may be absent.
 */
#include "game/ads/BannerOffseter.h"

#include "game/ads/Advertisment.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(BannerOffseter)

namespace {

Rect BannerLayout() { return Sdks::AdMediation().GetBannerLayout(Advertisment::BannerAdUnitAndroid().value_or("")); }

} // namespace

// Scales the layout height to pixels, with 160 dpi as one to one: a height of 50 at 320 dpi gives
// 100.
float BannerOffseter::BannerHeight() const { return BannerLayout().height * Screen::Dpi() / 160; }

// A fraction and not a percentage: 100 pixels on a screen 2000 high give 0.05.
float BannerOffseter::BannerHeightPercentage() const { return BannerHeight() / static_cast<float>(Screen::Height()); }

void BannerOffseter::OnStart() { UpdateOffset(); }

void BannerOffseter::OnUpdate() {
    if (prevBannerState != Advertisment::IsBannerShown()) UpdateOffset();
}

void BannerOffseter::UpdateOffset() {
    prevBannerState = Advertisment::IsBannerShown();
    float bottom = prevBannerState ? BannerHeightPercentage() : 0;
    if (RectTransform* container = UiContainer.Get()) {
        container->SetAnchorMin({0, bottom});
        // Zero offsets put the container's edges exactly on its anchors, so the anchor alone sets
        // the gap.
        container->SetOffsetMin({0, 0});
        container->SetOffsetMax({0, 0});
    }
    CameraOffsetter* controller = OffsetController.Get();
    // Kept in the engine's statics and not in the component, so another instance can remove the
    // same offset object that this one added.
    auto& offset = Engine::Current().Statics<Statics>().offset;
    if (!prevBannerState) {
        if (controller) controller->RemoveOffset(offset);
        return;
    }
    offset->BottomOffset = BannerHeightPercentage();
    if (controller) controller->AddOffset(offset);
    Rect layout = BannerLayout();
    Log::Info(fmt::format("Added banner offset. Banner rect: {0}. Calculated height: {1}",
                          fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", layout.x, layout.y,
                                      layout.width, layout.height),
                          BannerHeight()),
              this);
}

void BannerOffseter::VisitFields(FieldVisitor& visitor) {
    visitor.Field("UiContainer", UiContainer);
    visitor.Field("OffsetController", OffsetController);
}

void BannerOffseter::VisitState(StateVisitor& visitor) const {
    visitor.State("prevBannerState", prevBannerState);
    visitor.State("BannerHeight", BannerHeight());
}

} // namespace hog
