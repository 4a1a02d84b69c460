#pragma once

#include "kit/services/Singleton.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace hog {

class Button;
class ZephtidePrivacyUI;

// An advertising partner whose privacy policy the consent screen links.
struct PartnerPrivacyPolicy {
    std::string partner;
    std::string link;

    void VisitFields(FieldVisitor& visitor);
};

// The player's two privacy choices, advertising tracking and analytics tracking, kept in
// the stored settings and passed on to the ad-mediation and analytics services. Asks for
// consent with its screen (a child object) when the ad-mediation service reports that
// consent rules apply to this player and it holds no consent yet.
class ZephtidePrivacyManager : public Singleton<ZephtidePrivacyManager> {
    HOG_COMPONENT(ZephtidePrivacyManager)
public:
    static constexpr const char* ADVERTISING_TRACKING = "AdvertisingTracking";
    static constexpr const char* ANALYTICS_TRACKING = "AnalyticsTracking";

    // Absent counts as allowed; only 1 counts as allowed.
    bool GetAdvertisingTracking() const;
    bool GetAnalyticsTracking() const;
    // Stored and committed at once.
    void SetAdvertisingTrackingOn(bool isOn);
    void SetAnalyticsTrackingOn(bool isOn);

    // Grants or revokes each consent in the services from the stored choices.
    void UpdateTracking();
    void GrantAdvertisingConsent();
    void RevokeAdvertisingConsent();
    void GrantAnalyticsConsent();
    void RevokeAnalyticsConsent();

    void ShowConsentDialog();
    void ShowSettings();
    void OpenZephtidePolicy();
    void OpenMailToSupport();

    void OnDestroy() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

protected:
    void OnAwake() override;

private:
    void OnSdkInitialized(bool consentApplies);

    std::vector<PartnerPrivacyPolicy> partnerPolicies;
    std::string privacyPolicyUrl;
    std::string supportMailAddress;
    // The scene's buttons for the policy page and the support mail.
    Handle<Button> policyButton;
    Handle<Button> supportButton;

    Handle<ZephtidePrivacyUI> ui;
    int sdkListenerId = 0;
};

} // namespace hog
