/*
 * Builds widget trees from live objects, copies them with Instantiate and checks the copies field
 * by field. Children are looked up by index, which relies on the copy keeping the order in which
 * the elements were created. References are compared with the matching object inside the copy, so
 * one that still points into the original tree fails.
 */
#include "platform/scene/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

// A copy of a live object goes through every editor field, so it shows what scene files
// carry and that references into the copied tree follow the copy.
using WidgetCopies = test::UiFixture;

TEST_F(WidgetCopies, ButtonCopyKeepsColoursAndTargetsItsOwnGraphic) {
    GameObject& original = Element("Button", {0, 0, 100, 40});
    Button& button = original.AddComponent<Button>();
    Image& background = Element("Background", original, {0, 0, 100, 40}).AddComponent<Image>();
    background.SetType(ImageType::Filled);
    background.SetFillMethod(FillMethod::Vertical);
    background.SetFillAmount(0.25f);
    background.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    background.SetRaycastTarget(false);
    Text& label = Element("Label", original, {0, 0, 100, 40}).AddComponent<Text>();
    label.SetText("Play");
    label.SetFontSize(32);
    label.SetAlignment(Alignment::MiddleCenter);
    ColorBlock colors;
    colors.Pressed = {1, 0, 0, 1};
    colors.FadeDuration = 0.3f;
    button.SetColors(colors);
    button.SetInteractable(false);
    // The graphic is on a child and not on the button's own object, so the copy has to map the
    // reference to its own child.
    button.SetTargetGraphic(&background);
    int clicks = 0;
    // Gives the original a handler, so that the final check means something: with none here, the
    // copy's event would be empty either way.
    button.OnClick.Add([&clicks] { ++clicks; });

    GameObject& copy = Instantiate(original);
    auto* copied = copy.GetComponent<Button>();
    // Ends the test on null, because the lines below read through this pointer.
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Colors(), colors);
    EXPECT_FALSE(copied->Interactable());
    // Background was created first and Label second, so they are children 0 and 1.
    auto* copiedBackground = copy.Children()[0]->GetComponent<Image>();
    EXPECT_EQ(copied->TargetGraphic(), copiedBackground);
    EXPECT_EQ(copiedBackground->Type(), ImageType::Filled);
    EXPECT_EQ(copiedBackground->GetFillMethod(), FillMethod::Vertical);
    EXPECT_EQ(copiedBackground->FillAmount(), 0.25f);
    EXPECT_EQ(copiedBackground->GetColor(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_FALSE(copiedBackground->RaycastTarget());
    auto* copiedLabel = copy.Children()[1]->GetComponent<Text>();
    EXPECT_EQ(copiedLabel->GetText(), "Play");
    EXPECT_EQ(copiedLabel->FontSize(), 32);
    EXPECT_EQ(copiedLabel->GetAlignment(), Alignment::MiddleCenter);
    EXPECT_FALSE(copied->OnClick.HasHandlers()) << "handlers are code, not scene data";
}

TEST_F(WidgetCopies, ToggleInputAndScrollViewCopiesKeepTheirFields) {
    GameObject& panel = Element("Panel", {0, 0, 400, 400});
    // The panel's children are made in the order Toggle, Input, Scroll, and the copy is read back
    // by those positions, 0 to 2.
    Toggle& toggle = Element("Toggle", panel, {0, 0, 20, 20}).AddComponent<Toggle>();
    Image& mark = Element("Mark", toggle.GetGameObject(), {0, 0, 20, 20}).AddComponent<Image>();
    toggle.SetMark(&mark);
    toggle.SetIsOn(true);
    TextInput& input = Element("Input", panel, {0, 100, 200, 100}).AddComponent<TextInput>();
    Text& label = Element("Text", input.GetGameObject(), {0, 0, 200, 100}).AddComponent<Text>();
    input.SetLabel(&label);
    input.SetCharacterLimit(140);
    // Five characters, far below the limit of 140 set just before, so the limit gives no reason to
    // shorten the text compared later.
    input.SetText("hello");
    ScrollRect& scroll = Element("Scroll", panel, {200, 0, 200, 100}).AddComponent<ScrollRect>();
    GameObject& contentObject = Element("Content", scroll.GetGameObject(), {0, 0, 600, 100});
    scroll.SetContent(&RectOf(contentObject));
    // Switches off one axis only, so the two flags differ and a copy that mixed them up would
    // show.
    scroll.SetVertical(false);

    GameObject& copy = Instantiate(panel);
    auto* toggleCopy = copy.Children()[0]->GetComponent<Toggle>();
    EXPECT_TRUE(toggleCopy->IsOn());
    // The mark sits two levels below the panel, so this covers a reference inside a nested part of
    // the copied tree.
    EXPECT_EQ(toggleCopy->Mark(), copy.Children()[0]->Children()[0]->GetComponent<Image>());
    auto* inputCopy = copy.Children()[1]->GetComponent<TextInput>();
    EXPECT_EQ(inputCopy->GetText(), "hello");
    EXPECT_EQ(inputCopy->CharacterLimit(), 140);
    EXPECT_EQ(inputCopy->Label(), copy.Children()[1]->Children()[0]->GetComponent<Text>());
    auto* scrollCopy = copy.Children()[2]->GetComponent<ScrollRect>();
    EXPECT_EQ(scrollCopy->Content(), &copy.Children()[2]->Children()[0]->GetTransform());
    EXPECT_TRUE(scrollCopy->Horizontal());
    EXPECT_FALSE(scrollCopy->Vertical());
}

} // namespace
} // namespace hog
