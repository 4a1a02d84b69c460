/*
 * Runs the consent form and the manage-data panel under one object, whose active state shows or
 * hides the whole screen. The manager calls Initialize to clone one link button per partner; the
 * first start then fills the toggles and binds the handlers. The tracking toggles write to the
 * manager's stored choices as they change, but the services hear of them only through
 * UpdateTracking, when play is accepted or the settings are confirmed. Whether the form is still
 * active decides where closing the panel leads.
 */
#include "kit/ads/ZephtidePrivacyUI.h"
#include "kit/services/Texts.h"

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/PlayClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace hog {

HOG_REGISTER_COMPONENT(ZephtidePrivacyUI)

void ZephtidePrivacyUI::OnEnable() { PlayClock::Hold(this); }
// Hold and release are tied to the object's active state and keyed by this, so Hide needs no
// release of its own.
void ZephtidePrivacyUI::OnDisable() { PlayClock::Release(this); }

namespace {
// May be null, so callers check it; the toggle handlers look it up at the time of the change
// instead of keeping a pointer.
ZephtidePrivacyManager* Manager() { return ZephtidePrivacyManager::Instance(); }
} // namespace

void ZephtidePrivacyUI::SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* shown = object.Get()) shown->SetActive(active);
}

// A toggle missing from the scene counts as off, so without age16 or agree the form cannot be
// accepted.
bool ZephtidePrivacyUI::IsOn(const Handle<Toggle>& toggle) {
    Toggle* t = toggle.Get();
    return t && t->IsOn();
}

void ZephtidePrivacyUI::Initialize(const std::vector<PartnerPrivacyPolicy>& policies) {
    // A second run would add another set of links beside the first.
    if (initialized) return;
    Button* templateButton = policyButton.Get();
    if (!templateButton && !policies.empty())
        Log::Error("ZephtidePrivacyUI: no policyButton template; the partners' policies are not linked", this);
    if (templateButton) {
        Transform* parent = &templateButton->GetGameObject().GetTransform();
        // Copies go under the template's parent, which makes them siblings of the template and not
        // children of it.
        parent = parent->Parent();
        for (const PartnerPrivacyPolicy& policy : policies) {
            GameObject& copy = Instantiate(templateButton->GetGameObject(), Vector3{0, 0, 0}, 0, parent);
            // Copied into the handler because policy refers to an element of the caller's list,
            // while the handler stays on the button after this loop.
            std::string link = policy.link;
            if (Button* button = copy.GetComponent<Button>())
                button->OnClick.Add([link] { Application::OpenURL(link); });
            // The copy may still be inactive at this point, as it is activated only below, so the
            // search has to include inactive objects.
            if (Text* label = copy.GetComponentInChildren<Text>(IncludeInactive::Yes))
                partnerLabels.emplace_back(Handle<Text>(label), policy.partner);
            copy.SetActive(true);
        }
    }
    initialized = true;
    LabelPartners();
}

void ZephtidePrivacyUI::LabelPartners() {
    // Records which revision of the texts the labels were made from; OnUpdate compares against it
    // and rewrites the labels only when it differs.
    labelledRevision = Texts::Revision();
    for (auto& [label, partner] : partnerLabels)
        if (Text* shown = label.Get()) shown->SetText(Texts::Format("privacy.partner", fmt::arg("partner", partner)));
}

void ZephtidePrivacyUI::OnUpdate() {
    if (labelledRevision != Texts::Revision()) LabelPartners();
}

// The screen's first frame: the toggles show the stored choices before their changes are
// bound, so opening the screen stores nothing.
void ZephtidePrivacyUI::OnStart() {
    // Runs before the handlers are added below; the other way round, setting a toggle could write
    // a choice back to the settings.
    UpdateToggles();
    ZephtidePrivacyUI* self = this;
    if (Toggle* toggle = analytics.Get())
        toggle->OnValueChanged.Add([](bool value) {
            if (ZephtidePrivacyManager* manager = Manager()) manager->SetAnalyticsTrackingOn(value);
        });
    if (Toggle* toggle = advertising.Get())
        toggle->OnValueChanged.Add([](bool value) {
            if (ZephtidePrivacyManager* manager = Manager()) manager->SetAdvertisingTrackingOn(value);
        });
    if (Toggle* toggle = age16.Get()) toggle->OnValueChanged.Add([self](bool) { self->UpdatePlayButton(); });
    if (Toggle* toggle = agree.Get()) toggle->OnValueChanged.Add([self](bool) { self->UpdatePlayButton(); });
    if (Image* image = playImage.Get()) image->SetColor(lockedPlayColor);
    BindButtons();
}

void ZephtidePrivacyUI::BindButtons() {
    ZephtidePrivacyUI* self = this;
    if (Button* button = playButton.Get()) button->OnClick.Add([self] { self->OnAcceptTracking(); });
    if (Button* button = manageDataButton.Get()) button->OnClick.Add([self] { self->ShowPrivacySettings(); });
    if (Button* button = closeSettingsButton.Get()) button->OnClick.Add([self] { self->OnCloseSettings(); });
    if (Button* button = confirmSettingsButton.Get()) button->OnClick.Add([self] { self->OnSetFinalSettings(); });
}

void ZephtidePrivacyUI::UpdateToggles() {
    ZephtidePrivacyManager* manager = Manager();
    // Without a manager the toggles keep the state the scene gave them.
    if (!manager) return;
    if (Toggle* toggle = analytics.Get()) toggle->SetIsOn(manager->GetAnalyticsTracking());
    if (Toggle* toggle = advertising.Get()) toggle->SetIsOn(manager->GetAdvertisingTracking());
}

void ZephtidePrivacyUI::UpdatePlayButton() {
    // Only the tint changes here. The button can still be pressed while it looks locked, which is
    // why OnAcceptTracking tests the same two toggles itself.
    if (Image* image = playImage.Get()) image->SetColor(IsOn(age16) && IsOn(agree) ? playColor : lockedPlayColor);
}

void ZephtidePrivacyUI::ShowConsent() {
    Log::Warning("SHOWING CONSENT PROMPT", this);
    // The screen's object is activated as well as the form, since a child stays invisible under an
    // inactive parent.
    GetGameObject().SetActive(true);
    SetActive(consentForm, true);
    SetActive(manageDataSettings, false);
}

// Leaves the consent form as it is. If the panel was opened from the form, the form stays active
// behind it, and OnCloseSettings relies on that to find the way back.
void ZephtidePrivacyUI::ShowPrivacySettings() {
    GetGameObject().SetActive(true);
    SetActive(manageDataSettings, true);
}

void ZephtidePrivacyUI::HideCategories() {
    SetActive(consentForm, false);
    SetActive(manageDataSettings, false);
    SetActive(fixSettings, false);
}

void ZephtidePrivacyUI::Hide() {
    // The panels are switched off one by one, not just hidden with their parent. Otherwise the
    // form would keep its own active flag, and settings opened later would appear with the form
    // and return to it on closing.
    HideCategories();
    GetGameObject().SetActive(false);
}

void ZephtidePrivacyUI::OnAcceptTracking() {
    if (!IsOn(age16) || !IsOn(agree)) return;
    // From the stored choices, so that a tracking the player switched off in the settings
    // panel is not consented to by pressing play.
    if (ZephtidePrivacyManager* manager = Manager()) manager->UpdateTracking();
    Hide();
}

// Leaving the panel is no agreement: only play on the form and confirming the settings
// pass a choice on to the services.
void ZephtidePrivacyUI::OnCloseSettings() {
    GameObject* form = consentForm.Get();
    // ActiveSelf reads the form's own flag: still set means the player came from an unanswered
    // form and goes back to it; cleared means the panel was opened alone, and the screen closes.
    if (form && form->ActiveSelf())
        ShowConsent();
    else
        Hide();
}

void ZephtidePrivacyUI::OnSetFinalSettings() {
    Hide();
    // The toggles stored their values when they changed, so confirming only has to pass the stored
    // choices on. This path does not ask for the age16 and agree toggles.
    if (ZephtidePrivacyManager* manager = Manager()) manager->UpdateTracking();
}

void ZephtidePrivacyUI::VisitFields(FieldVisitor& visitor) {
    visitor.Field("consentForm", consentForm);
    visitor.Field("manageDataSettings", manageDataSettings);
    visitor.Field("fixSettings", fixSettings);
    visitor.Field("analytics", analytics);
    visitor.Field("advertising", advertising);
    visitor.Field("policyButton", policyButton);
    visitor.Field("age16", age16);
    visitor.Field("agree", agree);
    visitor.Field("playImage", playImage);
    visitor.Field("playColor", playColor);
    visitor.Field("lockedPlayColor", lockedPlayColor);
    visitor.Field("playButton", playButton);
    visitor.Field("manageDataButton", manageDataButton);
    visitor.Field("closeSettingsButton", closeSettingsButton);
    visitor.Field("confirmSettingsButton", confirmSettingsButton);
}

void ZephtidePrivacyUI::VisitState(StateVisitor& visitor) const { visitor.State("initialized", initialized); }

} // namespace hog
