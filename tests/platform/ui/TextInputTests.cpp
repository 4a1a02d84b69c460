/*
 * Checks how a TextInput gains and loses focus, edits its text and claims keys while it is
 * focused. SetUp builds a field with a label and a placeholder and records each change
 * notification in a list. The tests drive the field by frames of input: Tap on or off the field,
 * and Type for characters and pressed keys. Only a focused field takes typing, so the tests focus
 * it first, by a click or by ActivateInputField.
 */
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hog {
namespace {

class TextInputs : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& object = Element("Input", {100, 100, 300, 200});
        object.AddComponent<Image>();
        input = &object.AddComponent<TextInput>();
        label = &Element("Text", object, {0, 0, 300, 200}).AddComponent<Text>();
        // Label and placeholder cover the whole field, so they are taken out of the pointer's way
        // and a press lands on the field's own Image.
        label->SetRaycastTarget(false);
        placeholder = &Element("Placeholder", object, {0, 0, 300, 200}).AddComponent<Text>();
        placeholder->SetRaycastTarget(false);
        input->SetLabel(label);
        input->SetPlaceholder(placeholder);
        input->OnValueChanged.Add([this](const std::string& text) { changes.push_back(text); });
    }

    // Runs one frame with the text and keys but no press, so the pointer resting off the field
    // does not end the focus.
    void Type(std::string text, std::vector<std::string> keys = {}) {
        Frame(InputFrame{.PointerPosition = Off, .KeysDown = std::move(keys), .Text = std::move(text)});
    }

    TextInput* input = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes;
    // The field spans (100, 100) to (400, 300), so On lies inside it and Off beyond its right and
    // top edges.
    static constexpr Vector2 On{150, 150};
    static constexpr Vector2 Off{700, 550};
};

TEST_F(TextInputs, TypingGoesNowhereUntilAClickFocuses) {
    Type("lost");
    EXPECT_EQ(input->GetText(), "");
    EXPECT_TRUE(placeholder->Enabled());

    Tap(On);
    EXPECT_TRUE(input->IsFocused());
    Type("First");
    Type("", {"Return"});
    Type("Second");
    EXPECT_EQ(input->GetText(), "First\nSecond");
    EXPECT_EQ(label->GetText(), "First\nSecond");
    EXPECT_FALSE(placeholder->Enabled());
    EXPECT_EQ(input->CurrentState(), SelectionState::Selected);
    // There is one notification for a frame's typing, not one for each character, and the
    // unfocused "lost" has left no entry. Return adds a line break and counts as a change.
    EXPECT_EQ(changes, (std::vector<std::string>{"First", "First\n", "First\nSecond"}));
}

TEST_F(TextInputs, BackspaceRemovesWholeCharacters) {
    input->ActivateInputField();
    // In UTF-8 these are four characters in six bytes, two of them taking two bytes each. Removing
    // single bytes would leave half a character behind.
    Type("d\xC3\xA9j\xC3\xA0");
    Type("", {"Backspace"});
    EXPECT_EQ(input->GetText(), "d\xC3\xA9j");
    Type("", {"Backspace"});
    Type("", {"Backspace"});
    EXPECT_EQ(input->GetText(), "d");
    Type("", {"Backspace"});
    Type("", {"Backspace"});
    EXPECT_EQ(input->GetText(), "");
    EXPECT_TRUE(placeholder->Enabled());
    // One change for the typing and four for the characters removed; the fifth backspace finds
    // nothing.
    EXPECT_EQ(changes.size(), 5u) << "a backspace on empty text changes nothing";
}

TEST_F(TextInputs, CharacterLimitCountsCharactersNotBytes) {
    input->SetCharacterLimit(3);
    input->ActivateInputField();
    // Four characters in six bytes. The limit of 3 keeps the first three, which take five bytes,
    // and drops the rest instead of refusing the whole input.
    Type("\xC3\xA9t\xC3\xA9s");
    EXPECT_EQ(input->GetText(), "\xC3\xA9t\xC3\xA9");
    Type("x");
    // Typing into a full field alters nothing and so notifies nobody.
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(TextInputs, PressElsewhereOrDeactivationEndsTheFocus) {
    Tap(On);
    Type("a");
    Tap(Off);
    EXPECT_FALSE(input->IsFocused());
    Type("b");
    EXPECT_EQ(input->GetText(), "a");

    input->ActivateInputField();
    // The focus was taken while the field was still interactable. The frame run by Type has to
    // drop both the focus and the character.
    input->SetInteractable(false);
    Type("c");
    EXPECT_FALSE(input->IsFocused());
    EXPECT_EQ(input->GetText(), "a");
    input->ActivateInputField();
    EXPECT_FALSE(input->IsFocused()) << "a non-interactable field takes no focus";
}

TEST_F(TextInputs, KeysAFocusedFieldTakesAreTypingNotShortcuts) {
    // A focused field claims letters, digits, space, backspace and return, since they edit the
    // text. Keys that do not edit it here, such as Escape, still count as shortcuts.
    const std::vector<std::pair<std::string, bool>> keys{
        {"N", false},      {"7", false},     {"Space", false}, {"Backspace", false},
        {"Return", false}, {"Escape", true}, {"F1", true},     {"Left", true},
    };
    for (const auto& [key, shortcutWhileFocused] : keys) {
        // The previous round leaves the field focused, so the focus is taken away before the key
        // is tried without it.
        input->DeactivateInputField();
        Type("", {key});
        EXPECT_TRUE(EventSystem::ShortcutKeyDown(key)) << key << " without a focused field";
        input->ActivateInputField();
        Type("", {key});
        EXPECT_EQ(EventSystem::ShortcutKeyDown(key), shortcutWhileFocused) << key << " while the field is focused";
        EXPECT_FALSE(EventSystem::ShortcutKeyDown("Tab")) << "a key not pressed this frame";
    }
}

} // namespace
} // namespace hog
