#pragma once

#include "game/ads/CameraOffsetter.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>

namespace hog {

class RectTransform;

// Keeps the game clear of the banner: while the ads facade says the banner shows, the
// bottom of the UI container sits on the banner's top and the camera view is lifted by
// the banner's height.
class BannerOffseter : public Component {
    HOG_COMPONENT(BannerOffseter)
public:
    // The banner's height in screen pixels, from the layout the ad service reports.
    float BannerHeight() const;
    // That height as a share of the screen height.
    float BannerHeightPercentage() const;

    void OnStart() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

    // One entry for the whole run, shared by every BannerOffseter.
    struct Statics {
        std::shared_ptr<CameraOffsetter::Offset> offset = std::make_shared<CameraOffsetter::Offset>();
    };

private:
    void UpdateOffset();

    Handle<RectTransform> UiContainer;
    Handle<CameraOffsetter> OffsetController;
    bool prevBannerState = false;
};

} // namespace hog
