/*
 * Stores the player's advertising and analytics choices and carries them to the mediation and
 * analytics services. Storing and passing on are separate steps: the setters write only to the
 * stored settings, and UpdateTracking reads them back and grants or revokes each consent. On
 * waking, the manager finds its screen among the children, hands it the partner list, wires its
 * own two buttons and listens for the mediation service's initialisation, which may open the
 * consent dialog.
 */
#include "kit/ads/ZephtidePrivacyManager.h"

#include "kit/ads/ZephtidePrivacyUI.h"
#include "platform/app/Application.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/sdk/Sdks.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Button.h"

namespace hog {

HOG_REGISTER_COMPONENT(ZephtidePrivacyManager)

void PartnerPrivacyPolicy::VisitFields(FieldVisitor& visitor) {
    visitor.Field("partner", partner);
    visitor.Field("link", link);
}

bool ZephtidePrivacyManager::GetAdvertisingTracking() const {
    return StoredSettings::GetInt(ADVERTISING_TRACKING, 1) == 1;
}
bool ZephtidePrivacyManager::GetAnalyticsTracking() const { return StoredSettings::GetInt(ANALYTICS_TRACKING, 1) == 1; }

// Changes the stored choice only; the mediation service keeps its earlier consent until
// UpdateTracking or a direct grant or revoke runs.
void ZephtidePrivacyManager::SetAdvertisingTrackingOn(bool isOn) {
    StoredSettings::SetInt(ADVERTISING_TRACKING, isOn ? 1 : 0);
    StoredSettings::Save();
}

void ZephtidePrivacyManager::SetAnalyticsTrackingOn(bool isOn) {
    StoredSettings::SetInt(ANALYTICS_TRACKING, isOn ? 1 : 0);
    StoredSettings::Save();
}

// The two choices are independent, and each service is told either way. With advertising stored as
// 0 and analytics as 1, the mediation service gets false and event submission is enabled.
void ZephtidePrivacyManager::UpdateTracking() {
    if (GetAdvertisingTracking())
        GrantAdvertisingConsent();
    else
        RevokeAdvertisingConsent();
    if (GetAnalyticsTracking())
        GrantAnalyticsConsent();
    else
        RevokeAnalyticsConsent();
}

// Does not touch the stored choice, so a later UpdateTracking replaces this with whatever is
// stored.
void ZephtidePrivacyManager::GrantAdvertisingConsent() {
    Log("GRANTING ADVERTISING CONSENT");
    Sdks::AdMediation().SetHasUserConsent(true);
}

void ZephtidePrivacyManager::RevokeAdvertisingConsent() {
    Log("REVOKING ADVERTISING CONSENT");
    Sdks::AdMediation().SetHasUserConsent(false);
}

void ZephtidePrivacyManager::GrantAnalyticsConsent() {
    Log("GRANTING ANALYTICS CONSENT");
    Sdks::Analytics().SetEnabledEventSubmission(true);
}

void ZephtidePrivacyManager::RevokeAnalyticsConsent() {
    Log("REVOKING ANALYTICS CONSENT");
    Sdks::Analytics().SetEnabledEventSubmission(false);
}

void ZephtidePrivacyManager::ShowConsentDialog() {
    // The handle stays empty when OnAwake found no screen, and the request then does nothing.
    if (ZephtidePrivacyUI* screen = ui.Get()) screen->ShowConsent();
}

void ZephtidePrivacyManager::ShowSettings() {
    if (ZephtidePrivacyUI* screen = ui.Get()) screen->ShowPrivacySettings();
}

void ZephtidePrivacyManager::OpenZephtidePolicy() { Application::OpenURL(privacyPolicyUrl); }

void ZephtidePrivacyManager::OpenMailToSupport() {
    // The subject's space written as a link may carry it.
    Application::OpenURL("mailto:" + supportMailAddress + "?subject=Zephtide%20Studios%20GDPR");
}

void ZephtidePrivacyManager::OnAwake() {
    // Inactive children are included because the screen hides itself by deactivating its own
    // object.
    ZephtidePrivacyUI* screen = GetGameObject().GetComponentInChildren<ZephtidePrivacyUI>(IncludeInactive::Yes);
    if (!screen) {
        Error("no ZephtidePrivacyUI among the children; consent cannot be asked");
    } else {
        ui.Reset(screen);
        // Called from here because the partner list is a field of this object, not of the screen.
        screen->Initialize(partnerPolicies);
    }
    if (Button* button = policyButton.Get()) button->OnClick.Add([this] { OpenZephtidePolicy(); });
    if (Button* button = supportButton.Get()) button->OnClick.Add([this] { OpenMailToSupport(); });
    // The analytics service forgets between runs that submission was switched off, so a
    // player who refused analytics would be tracked again from the next start.
    if (!GetAnalyticsTracking()) RevokeAnalyticsConsent();
    // The id is kept for OnDestroy: the listener captures this and must not outlive the manager.
    sdkListenerId =
        Sdks::AdMediation().AddSdkInitializedListener([this](const AdMediationConfiguration& configuration) {
            // Any consent state other than Applies is treated as consent rules not applying.
            OnSdkInitialized(configuration.ConsentDialogState == ConsentState::Applies);
        });
}

void ZephtidePrivacyManager::OnSdkInitialized(bool consentApplies) {
    // Advertising consent is the mediation service's to keep between runs.
    if (consentApplies && !Sdks::AdMediation().HasUserConsent() && GetAdvertisingTracking()) ShowConsentDialog();
}

void ZephtidePrivacyManager::OnDestroy() {
    // An id of 0 means no listener was added, as when the object is destroyed before OnAwake ran.
    if (sdkListenerId) Sdks::AdMediation().RemoveSdkInitializedListener(sdkListenerId);
}

void ZephtidePrivacyManager::VisitFields(FieldVisitor& visitor) {
    Singleton<ZephtidePrivacyManager>::VisitFields(visitor);
    visitor.Field("partnerPolicies", partnerPolicies);
    visitor.Field("privacyPolicyUrl", privacyPolicyUrl);
    visitor.Field("supportMailAddress", supportMailAddress);
    visitor.Field("policyButton", policyButton);
    visitor.Field("supportButton", supportButton);
}

void ZephtidePrivacyManager::VisitState(StateVisitor& visitor) const {
    // Reports the choices as the getters see them, so a setting that was never stored appears as
    // true.
    visitor.State("AdvertisingTracking", GetAdvertisingTracking());
    visitor.State("AnalyticsTracking", GetAnalyticsTracking());
}

} // namespace hog
