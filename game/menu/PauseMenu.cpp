/*
 * Runs the pause menu: it freezes game time while open, switches settings from its buttons and
 * keeps its card fitted to them. Clicks wired at creation either call a menu action or flip a
 * stored setting, after which the labels are read again from the settings. Opening and closing
 * share one flag and one saved time scale, which must be set and restored as a pair. Each frame
 * the menu yields to a closed curtain first, then handles Escape, then lays the buttons out again
 * if it is still open.
 */
#include "game/menu/PauseMenu.h"

#include "game/audio/SoundSettings.h"
#include "game/comfort/ComfortSettings.h"
#include "game/menu/ButtonFlow.h"
#include "game/shell/Fader.h"
#include "kit/services/TextSize.h"
#include "kit/services/Texts.h"
#include "platform/app/Application.h"
#include "platform/core/Container.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GrowsWithText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hog {

HOG_REGISTER_COMPONENT(PauseMenu)

void PauseMenu::Inject(Container& container) { fader = container.TryResolve<Fader>(); }

// Wires the buttons once. The panel is hidden directly rather than through Close, which does
// nothing while `open` is false.
void PauseMenu::OnCreate() {
    Engine::Current().KeepAcrossLoads(GetGameObject());
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
    // A phone app leaves through the system, never through a button of its own; a web
    // page is left by closing its tab, and a quit would only stop it on its last frame.
    RuntimePlatform platform = Application::Platform();
    if (Button* quit = quitButton.Get())
        quit->GetGameObject().SetActive(platform != RuntimePlatform::Android && platform != RuntimePlatform::Web);
    OnClick(menuButton, &PauseMenu::ToggleOpen);
    OnClick(resumeButton, &PauseMenu::Close);
    OnSwitch(soundButton, &SoundSettings::SoundOn, &SoundSettings::SetSoundOn);
    OnSwitch(musicButton, &SoundSettings::MusicOn, &SoundSettings::SetMusicOn);
    OnClick(quitButton, &PauseMenu::QuitGame);
    OnClick(languageButton, &PauseMenu::NextLanguage);
    OnClick(textSizeButton, &PauseMenu::NextTextSize);
    OnSwitch(leftHandedButton, &ComfortSettings::LeftHanded, &ComfortSettings::SetLeftHanded);
    OnSwitch(lessMotionButton, &ComfortSettings::ReducedMotion, &ComfortSettings::SetReducedMotion);
    OnSwitch(vibrationButton, &ComfortSettings::VibrationOn, &ComfortSettings::SetVibrationOn);
    // Nothing to switch on a device without a vibration motor.
    if (Button* vibration = vibrationButton.Get()) vibration->GetGameObject().SetActive(Device::CanVibrate());
    TextSize::Apply();
    ShowSwitches();
}

// A button the scene leaves unset is skipped, so a menu may lack some of them. The handler holds a
// bare `this`, so the button must not be clicked after the menu is gone.
void PauseMenu::OnClick(Handle<Button>& button, void (PauseMenu::*action)()) {
    if (Button* b = button.Get()) b->OnClick.Add([this, action] { (this->*action)(); });
}

// Takes plain function pointers, so the getter and setter must be static functions such as those
// of SoundSettings and ComfortSettings.
void PauseMenu::OnSwitch(Handle<Button>& button, bool (*isOn)(), void (*setOn)(bool)) {
    if (Button* b = button.Get())
        b->OnClick.Add([this, isOn, setOn] {
            // The state is read at the click, not when the handler was wired, so a setting changed
            // elsewhere in between is still flipped from its current value.
            setOn(!isOn());
            ShowSwitches();
        });
}

void PauseMenu::OnDestroy() {
    // A menu torn down while open must not leave the game frozen.
    if (open) Time::SetTimeScale(timeScaleBeforeOpen);
}

// The curtain counts as closed while its group blocks raycasts. With no fader or no group it
// counts as open, so the menu still works without one.
bool PauseMenu::CurtainClosed() const {
    CanvasGroup* curtain = fader ? fader->Group() : nullptr;
    return curtain && curtain->BlocksRaycasts();
}

void PauseMenu::Open() {
    if (open || CurtainClosed()) return;
    open = true;
    // The scale is saved before it is zeroed, and the guard above keeps a second Open from saving
    // that zero. If the game ran at 0.5, Close brings back 0.5 rather than 1.
    timeScaleBeforeOpen = Time::TimeScale();
    Time::SetTimeScale(0);
    if (GameObject* shown = panel.Get()) shown->SetActive(true);
    ShowSwitches();
    StackButtons();
}

// The guard matters: a Close without a matching Open would write an outdated scale over whatever
// the game has set since.
void PauseMenu::Close() {
    if (!open) return;
    open = false;
    Time::SetTimeScale(timeScaleBeforeOpen);
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
}

void PauseMenu::ToggleOpen() { open ? Close() : Open(); }

void PauseMenu::OnUpdate() {
    // A load stops the menu: the curtain's fades run on the game's clock.
    if (open && CurtainClosed()) Close();
    // Handled after the curtain check, so Escape pressed during a load cannot reopen the menu that
    // was just closed: Open refuses while the curtain is closed.
    if (Input::KeyDown("Escape")) ToggleOpen();
    // Buttons may show or hide while the menu is open; the column closes up behind them.
    if (open) StackButtons();
}

// Expects the hierarchy screen, card, column, each the direct parent of the next. If any of them
// is missing or has no RectTransform, the layout is left as it is.
void PauseMenu::StackButtons() {
    RectTransform* column = buttons.Get();
    GameObject* cardObject = column ? column->GetGameObject().Parent() : nullptr;
    auto* card = cardObject ? dynamic_cast<RectTransform*>(&cardObject->GetTransform()) : nullptr;
    auto* screen =
        card && cardObject->Parent() ? dynamic_cast<RectTransform*>(&cardObject->Parent()->GetTransform()) : nullptr;
    if (!card || !screen) return;
    // The card keeps the title and the margins it was drawn with around the buttons, and
    // the whole card stays on the screen: buttons that would run off it go side by side.
    Vector2 chrome =
        GrowsWithText::SizeDeltaAt(*card, Text::Scale()) - GrowsWithText::SizeDeltaAt(*column, Text::Scale());
    // Kept free above and below the card, hence taken off twice.
    constexpr float ScreenMargin = 16;
    // The limit is what the card's own parts leave over: a screen 800 high with 200 of chrome
    // gives 800 - 200 - 32 = 568 for the buttons.
    Vector2 block = FlowButtons(*column, spacing, screen->Size().y - chrome.y - 2 * ScreenMargin);
    column->SetSize(block);
    // The chrome is added back in both directions. A block of 300 by 400 with chrome of 60 by 120
    // makes a card of 360 by 520.
    card->SetSize(block + chrome);
}

// Rewrites every label, not just the one that changed, because a new language alters them all.
// Labels that are not set are skipped.
void PauseMenu::ShowSwitches() {
    auto show = [](const Handle<Text>& label, const std::string& line) {
        if (Text* text = label.Get()) text->SetText(line);
    };
    show(soundLabel, Texts::Get(SoundSettings::SoundOn() ? "menu.sound.on" : "menu.sound.off"));
    show(musicLabel, Texts::Get(SoundSettings::MusicOn() ? "menu.music.on" : "menu.music.off"));
    // The language's name is itself a text of the current language, so the row names the new
    // language as soon as it is switched.
    show(languageLabel, Texts::Format("menu.language", fmt::arg("language", Texts::Get("language.name"))));
    show(textSizeLabel, Texts::Format("menu.textsize", fmt::arg("percent", TextSize::Percent())));
    show(leftHandedLabel, Texts::Get(ComfortSettings::LeftHanded() ? "menu.lefthanded.on" : "menu.lefthanded.off"));
    show(lessMotionLabel, Texts::Get(ComfortSettings::ReducedMotion() ? "menu.lessmotion.on" : "menu.lessmotion.off"));
    show(vibrationLabel, Texts::Get(ComfortSettings::VibrationOn() ? "menu.vibration.on" : "menu.vibration.off"));
}

void PauseMenu::NextLanguage() {
    Texts::SetLanguage(Texts::NextLanguage());
    ShowSwitches();
}

void PauseMenu::NextTextSize() {
    TextSize::SetPercent(TextSize::NextPercent());
    ShowSwitches();
}

void PauseMenu::QuitGame() {
    // Closing first restores the time scale and clears `open`, so OnDestroy has nothing left to
    // undo.
    Close();
    Application::Quit();
}

void PauseMenu::VisitFields(FieldVisitor& visitor) {
    visitor.Field("panel", panel);
    visitor.Field("buttons", buttons);
    visitor.Field("menuButton", menuButton);
    visitor.Field("resumeButton", resumeButton);
    visitor.Field("soundButton", soundButton);
    visitor.Field("musicButton", musicButton);
    visitor.Field("quitButton", quitButton);
    visitor.Field("languageButton", languageButton);
    visitor.Field("textSizeButton", textSizeButton);
    visitor.Field("soundLabel", soundLabel);
    visitor.Field("musicLabel", musicLabel);
    visitor.Field("languageLabel", languageLabel);
    visitor.Field("textSizeLabel", textSizeLabel);
    visitor.Field("leftHandedButton", leftHandedButton);
    visitor.Field("lessMotionButton", lessMotionButton);
    visitor.Field("vibrationButton", vibrationButton);
    visitor.Field("leftHandedLabel", leftHandedLabel);
    visitor.Field("lessMotionLabel", lessMotionLabel);
    visitor.Field("vibrationLabel", vibrationLabel);
    visitor.Field("spacing", spacing);
}

// Apart from `open`, the values are read live from ComfortSettings, since the menu keeps no copy
// of them.
void PauseMenu::VisitState(StateVisitor& visitor) const {
    visitor.State("IsOpen", open);
    visitor.State("LeftHanded", ComfortSettings::LeftHanded());
    visitor.State("LessMotion", ComfortSettings::ReducedMotion());
    visitor.State("Vibration", ComfortSettings::VibrationOn());
}

} // namespace hog
