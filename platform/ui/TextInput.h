#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <string_view>

namespace hog {

class Text;

// A multi-line text field. A click gives it the keyboard focus; while focused, the text
// typed each frame is appended, Backspace removes the last character and Return starts
// a new line. The label shows the text, the placeholder only while the text is empty.
class TextInput : public Selectable {
    HOG_COMPONENT(TextInput)
public:
    // Raised with the new text whenever the text changes.
    Event<const std::string&> OnValueChanged;

    const std::string& GetText() const { return text; }
    // Cut to the character limit.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // Most characters (code points) the text may hold; 0 for no limit.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value);

    Text* Label() const { return label.Get(); }
    void SetLabel(Text* value);
    Graphic* Placeholder() const { return placeholder.Get(); }
    void SetPlaceholder(Graphic* value);

    // Takes the keyboard focus, when active and interactable.
    void ActivateInputField();
    void DeactivateInputField();
    bool IsFocused() const;

    // This frame's keys and typed text; the event system calls it while focused.
    void HandleKeyboard();
    // Whether a focused field takes the named key for its text: the keys that type a
    // character, Space, Backspace and Return.
    static bool TakesKey(std::string_view key);

    void OnPointerClick() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    // Applies the limit and shows the text; true when it changed.
    bool Assign(std::string value);
    void ShowText();

    std::string text;
    int characterLimit = 0;
    Handle<Text> label;
    Handle<Graphic> placeholder;
};

} // namespace hog
