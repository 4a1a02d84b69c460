#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class Button;
class Fader;
class GameObject;
class RectTransform;
class Text;

// The pause menu, which is also the game's settings screen: opened by Escape (a phone's
// back button) or the small menu button, it stops the game's clock and covers the scene
// so no tap reaches it. Resume, sound on/off, music on/off, the language, the text size,
// the left-handed layout, less motion, vibration (where the device has a motor) and,
// except on a phone, quit. Each switch's row reads its state back in the player's
// language whenever the menu opens or a switch changes.
// Every active child of `buttons` is stacked top to bottom in child order, in columns
// side by side where one would run off the screen, and the card holding them grows or
// shrinks with them, so a screen that needs one more button adds it there and nothing
// else. Lives in the bootstrap scene and is kept across loads; it does not open while the
// curtain is closed, and closes itself when a scene load begins.
class PauseMenu : public Component {
    HOG_COMPONENT(PauseMenu)
public:
    bool IsOpen() const { return open; }
    void Open();
    void Close();
    // The small button that opens the menu, which stays over the scene during play.
    Button* MenuButton() const { return menuButton.Get(); }

    void Inject(Container& container) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    bool CurtainClosed() const;
    void StackButtons();
    void ShowSwitches();
    void OnClick(Handle<Button>& button, void (PauseMenu::*action)());
    // A switch's button flips the stored setting and shows its new state.
    void OnSwitch(Handle<Button>& button, bool (*isOn)(), void (*setOn)(bool));
    void NextLanguage();
    void NextTextSize();
    void QuitGame();
    void ToggleOpen();

    Fader* fader = nullptr;
    Handle<GameObject> panel;
    Handle<RectTransform> buttons;
    Handle<Button> menuButton;
    Handle<Button> resumeButton;
    Handle<Button> soundButton;
    Handle<Button> musicButton;
    Handle<Button> quitButton;
    Handle<Button> languageButton;
    Handle<Button> textSizeButton;
    Handle<Text> soundLabel;
    Handle<Text> musicLabel;
    Handle<Text> languageLabel;
    Handle<Text> textSizeLabel;
    Handle<Button> leftHandedButton;
    Handle<Button> lessMotionButton;
    Handle<Button> vibrationButton;
    Handle<Text> leftHandedLabel;
    Handle<Text> lessMotionLabel;
    Handle<Text> vibrationLabel;
    float spacing = 16;

    bool open = false;
    float timeScaleBeforeOpen = 1;
};

} // namespace hog
