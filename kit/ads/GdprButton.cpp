/*
 * Subscribes to the Button on its own object at creation and passes each click on to the privacy
 * manager. The manager is looked up per click, so it may appear after this button does.
 */
#include "kit/ads/GdprButton.h"

#include "kit/ads/ZephtidePrivacyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace hog {

HOG_REGISTER_COMPONENT(GdprButton)

void GdprButton::ShowGdprMenu() {
    if (ZephtidePrivacyManager* manager = ZephtidePrivacyManager::Instance())
        manager->ShowSettings();
    else
        Log::Warning("GdprButton: no ZephtidePrivacyManager in this run; the privacy settings cannot open", this);
}

void GdprButton::OnCreate() {
    Button* button = GetGameObject().GetComponent<Button>();
    // Without a Button nothing is subscribed, but ShowGdprMenu can still be called directly.
    if (!button) {
        Log::Error("GdprButton: no Button on this object", this);
        return;
    }
    button->OnClick.Add([this] { ShowGdprMenu(); });
}

} // namespace hog
