/*
 * Drives a toggle by pointer taps and by its setters, and checks its value, the alpha of its
 * mark's tint and the reported changes against each other. SetUp logs every notification in a
 * list, so a test can compare how many came as well as their order.
 */
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace hog {
namespace {

class Toggles : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& object = Element("Toggle", {100, 100, 50, 50});
        object.AddComponent<Image>();
        toggle = &object.AddComponent<Toggle>();
        mark = &Element("Mark", object, {10, 10, 30, 30}).AddComponent<Image>();
        toggle->SetMark(mark);
        toggle->OnValueChanged.Add([this](bool on) { changes.push_back(on); });
    }

    Toggle* toggle = nullptr;
    Image* mark = nullptr;
    std::vector<bool> changes;
    // Lies inside both rects: the toggle spans 100 to 150 on each axis and the mark, placed
    // relative to it, 110 to 140.
    static constexpr Vector2 On{120, 120};
};

TEST_F(Toggles, ClickFlipsTheValueAndItsMark) {
    EXPECT_EQ(mark->Tint().a, 0);
    Tap(On);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(mark->Tint().a, 1);
    Tap(On);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(mark->Tint().a, 0);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Toggles, OnlyRealChangesNotify) {
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(mark->Tint().a, 1);
    // The silent setter above already made the value true, so this call changes nothing and must
    // not notify.
    toggle->SetIsOn(true);
    EXPECT_TRUE(changes.empty());
    toggle->SetIsOn(false);
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(Toggles, NonInteractableToggleDoesNotFlip) {
    toggle->SetInteractable(false);
    Tap(On);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(changes.empty());
}

} // namespace
} // namespace hog
