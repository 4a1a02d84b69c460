#pragma once

#include "kit/ads/ZephtidePrivacyManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector.h"

#include <string>
#include <utility>
#include <vector>

namespace hog {

class Button;
class Image;
class Text;
class Toggle;

// The privacy screen, a child of the privacy manager: the consent form (two confirmations,
// a play button tinted as locked until both are on, a link per partner's policy), the
// manage-data panel (advertising and analytics tracking), and a fix-settings panel that it
// only ever hides. Its buttons are the scene's, wired to the operations below.
class ZephtidePrivacyUI : public Component {
    HOG_COMPONENT(ZephtidePrivacyUI)
public:
    // Builds one link under the template's parent per partner, in order; once only.
    void Initialize(const std::vector<PartnerPrivacyPolicy>& policies);
    void ShowConsent();
    void ShowPrivacySettings();
    // When both confirmations are on: passes the stored choices to the services and closes;
    // otherwise does nothing.
    void OnAcceptTracking();
    void OnCloseSettings();
    void OnSetFinalSettings();

    void OnStart() override;
    // A change of language relabels the partners' links.
    void OnUpdate() override;
    // Play stands still while the card is up.
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    void HideCategories();
    void Hide();
    void UpdatePlayButton();
    void UpdateToggles();
    void LabelPartners();
    void BindButtons();
    static void SetActive(const Handle<GameObject>& object, bool active);
    static bool IsOn(const Handle<Toggle>& toggle);

    Handle<GameObject> consentForm;
    Handle<GameObject> manageDataSettings;
    Handle<GameObject> fixSettings;
    Handle<Toggle> analytics;
    Handle<Toggle> advertising;
    Handle<Button> policyButton;
    Handle<Toggle> age16;
    Handle<Toggle> agree;
    Handle<Image> playImage;
    Color playColor = Color::White();
    Color lockedPlayColor{0.5f, 0.5f, 0.5f, 1};
    // The screen's buttons: play on the form, the form's way to the settings, and the
    // settings panel's close and confirm.
    Handle<Button> playButton;
    Handle<Button> manageDataButton;
    Handle<Button> closeSettingsButton;
    Handle<Button> confirmSettingsButton;

    bool initialized = false;
    // Each partner's link label and the partner's name.
    std::vector<std::pair<Handle<Text>, std::string>> partnerLabels;
    int labelledRevision = -1;
};

} // namespace hog
