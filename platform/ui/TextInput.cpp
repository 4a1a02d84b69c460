/*
 * Edits a text from the keyboard and mirrors it in a label, a placeholder and a counter of
 * characters left. Setters and keys pass through Assign, which cuts to the limit and refreshes the
 * display only if the result differs; SetText then also raises OnValueChanged. A click asks the
 * event system for the focus, and disabling the field gives it back.
 */
#include "platform/ui/TextInput.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace hog {

HOG_REGISTER_COMPONENT(TextInput)

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code points:
// "é" is C3 A9 and counts once.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Cuts after `limit` code points, never inside one.
void TruncateCodePoints(std::string& s, size_t limit) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuationByte(s[i])) continue;
        // This byte starts the first code point past the limit, so the one before keeps all its
        // bytes: "aéb" with limit 2 is cut to its first 3 bytes.
        if (seen == limit) {
            s.resize(i);
            return;
        }
        ++seen;
    }
}

size_t CountCodePoints(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); }));
}

// Drops the trailing continuation bytes and then the lead byte, so "é" goes as a whole.
void RemoveLastCodePoint(std::string& s) {
    while (!s.empty() && IsContinuationByte(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// Typed text keeps line feeds; other control characters are not text.
std::string Printable(std::string_view typed) {
    std::string kept;
    for (char c : typed) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up belong to multi-byte characters and are kept; as a signed char they
        // would compare as negative and be lost.
        if (c == '\n' || (byte >= 0x20 && byte != 0x7F)) kept.push_back(c);
    }
    return kept;
}

} // namespace

bool TextInput::Assign(std::string value) {
    // Cutting before the comparison means that typing at the end of a full field counts as no
    // change and raises no event. A limit of 0 means no limit.
    if (characterLimit > 0) TruncateCodePoints(value, static_cast<size_t>(characterLimit));
    if (value == text) return false;
    text = std::move(value);
    ShowText();
    return true;
}

void TextInput::SetText(std::string value) {
    if (Assign(std::move(value))) OnValueChanged.Raise(text);
}

void TextInput::SetTextWithoutNotify(std::string value) { Assign(std::move(value)); }

void TextInput::SetCharacterLimit(int value) {
    characterLimit = std::max(0, value);
    Assign(text);
}

void TextInput::SetLabel(Text* value) {
    label.Reset(value);
    ShowText();
}

void TextInput::SetPlaceholder(Graphic* value) {
    placeholder.Reset(value);
    ShowText();
}

void TextInput::SetCounter(Text* value) {
    counter.Reset(value);
    ShowText();
}

void TextInput::SetCounterFormat(std::string value) {
    counterFormat = std::move(value);
    ShowText();
}

int TextInput::Remaining() const {
    if (characterLimit == 0) return 0;
    // VisitFields can leave a text longer than the limit; capping the count then gives 0 instead
    // of a negative number.
    return characterLimit - static_cast<int>(std::min(CountCodePoints(text), static_cast<size_t>(characterLimit)));
}

void TextInput::ShowText() {
    if (Text* shown = label.Get()) shown->SetText(text);
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
    Text* left = counter.Get();
    if (!left) return;
    left->SetEnabled(characterLimit > 0);
    if (characterLimit == 0) return;
    // The format is parsed only at run time, so a malformed one throws; the counter then shows the
    // bare number.
    try {
        // Named as well as first, so a translated format may say "{left}" or "{0}".
        left->SetText(fmt::format(fmt::runtime(counterFormat), fmt::arg("left", Remaining())));
    } catch (const fmt::format_error& e) {
        Log::Error(fmt::format("TextInput: counter format \"{}\" cannot be filled: {}", counterFormat, e.what()), this);
        left->SetText(std::to_string(Remaining()));
    }
}

void TextInput::ActivateInputField() {
    if (IsActiveAndEnabled() && IsInteractable()) EventSystem::Current().SetFocus(this);
}

// Clears the focus only if this field holds it, so disabling one field leaves another's focus
// alone.
void TextInput::DeactivateInputField() {
    if (IsFocused()) EventSystem::Current().SetFocus(nullptr);
}

bool TextInput::IsFocused() const { return EventSystem::Current().Focused() == this; }

// Edits a copy, so the keys and typed text of one call raise OnValueChanged at most once.
// Backspace and a typed "a" turn "xy" into "xa".
void TextInput::HandleKeyboard() {
    // Keys count before the typed text of the same frame.
    std::string edited = text;
    if (Input::KeyDown("Backspace")) RemoveLastCodePoint(edited);
    if (Input::KeyDown("Return")) edited.push_back('\n');
    edited += Printable(Input::TypedText());
    SetText(std::move(edited));
}

bool TextInput::TakesKey(std::string_view key) {
    return key.size() == 1 || key == "Space" || key == "Backspace" || key == "Return";
}

void TextInput::OnPointerClick() { ActivateInputField(); }

void TextInput::OnEnable() {
    Selectable::OnEnable();
    // VisitFields sets the text and references without refreshing the display, so it is brought up
    // to date here.
    ShowText();
}

void TextInput::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void TextInput::VisitFields(FieldVisitor& visitor) {
    Selectable::VisitFields(visitor);
    visitor.Field("text", text);
    visitor.Field("characterLimit", characterLimit);
    visitor.Field("label", label);
    visitor.Field("placeholder", placeholder);
    visitor.Field("counter", counter);
    visitor.Field("counterFormat", counterFormat);
    // Elsewhere only 0 is tested as "no limit", and a negative value would turn into a huge size_t
    // in Remaining.
    characterLimit = std::max(0, characterLimit);
}

void TextInput::VisitState(StateVisitor& visitor) const {
    Selectable::VisitState(visitor);
    visitor.State("focused", IsFocused());
}

} // namespace hog
