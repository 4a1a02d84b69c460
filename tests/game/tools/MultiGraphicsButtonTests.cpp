/*
 * Checks that the button tints its own graphic and those of its children together as its state
 * changes. The fixture builds the children before it adds the button, because the button collects
 * its graphics once. The tests then move a pointer over it frame by frame, or set a state
 * directly, and compare the tints.
 */
#include "game/tools/MultiGraphicsButton.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

// The four channels all differ, so a fade that swapped two of them would be noticed.
const Color PressedColor{0.5f, 0.25f, 0.75f, 0.9f};
const Color HighlightedColor{1, 0.9f, 0.6f, 1};

class MultiGraphicsButtons : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& object = Element("Button", {100, 100, 200, 80});
        frame = &object.AddComponent<Image>();
        icon = &Element("Icon", object, {10, 10, 60, 60}).AddComponent<Image>();
        label = &Element("Label", object, {80, 10, 110, 60}).AddComponent<Text>();
        GameObject& badge = Element("Badge", object, {180, 60, 20, 20});
        hiddenBadge = &badge.AddComponent<Image>();
        // Switched off before the button is added, to show that inactive graphics are collected as
        // well.
        badge.SetActive(false);
        ColorBlock colors;
        colors.Pressed = PressedColor;
        colors.Highlighted = HighlightedColor;
        // Set to 2 so that applying it would show: the pressed green would be 0.5 instead of the
        // expected 0.25.
        colors.ColorMultiplier = 2;
        // Shorter than the third of a second that HoverAWhile and HoldAWhile run, so a fade is
        // over when they return.
        colors.FadeDuration = 0.2f;
        // Enabled at once in a running scene: its first state change gathers the graphics.
        button = &object.AddComponent<MultiGraphicsButton>();
        button->SetColors(colors);
    }

    // A third of a second of frames with the pointer resting there.
    void HoverAWhile(Vector2 at) {
        for (int i = 0; i < 20; ++i) Hover(at);
    }
    void HoldAWhile(Vector2 at) {
        for (int i = 0; i < 20; ++i) Hold(at);
    }

    // An inactive graphic is given the fade too, but it only moves while shown.
    std::vector<Graphic*> Shown() const { return {frame, icon, label}; }
    // Fits only instant changes, since the hidden badge does not move during a fade.
    std::vector<Graphic*> All() const { return {frame, icon, label, hiddenBadge}; }

    void ExpectAllTinted(Color color, const char* moment) const { ExpectTinted(All(), color, moment); }
    void ExpectShownTinted(Color color, const char* moment) const { ExpectTinted(Shown(), color, moment); }
    static void ExpectTinted(const std::vector<Graphic*>& graphics, Color color, const char* moment) {
        for (Graphic* graphic : graphics) {
            EXPECT_NEAR(graphic->Tint().r, color.r, 1e-4) << graphic->GetGameObject().Name() << " " << moment;
            EXPECT_NEAR(graphic->Tint().g, color.g, 1e-4) << graphic->GetGameObject().Name() << " " << moment;
            EXPECT_NEAR(graphic->Tint().b, color.b, 1e-4) << graphic->GetGameObject().Name() << " " << moment;
            EXPECT_NEAR(graphic->Tint().a, color.a, 1e-4) << graphic->GetGameObject().Name() << " " << moment;
        }
    }

    MultiGraphicsButton* button = nullptr;
    Image* frame = nullptr;
    Image* icon = nullptr;
    Text* label = nullptr;
    Image* hiddenBadge = nullptr;
    // Inside the button, which spans 100 to 300 across and 100 to 180 down; Off is well outside
    // it.
    static constexpr Vector2 On{150, 140};
    static constexpr Vector2 Off{700, 500};
};

TEST_F(MultiGraphicsButtons, PressingFadesEveryGraphicToThePressedColourAndReleasingBack) {
    HoverAWhile(On);
    ExpectShownTinted(HighlightedColor, "hovered, without the multiplier");
    Press(On);
    Hold(On);
    // Green falls from 0.9 to 0.25, so shortly after the press it must lie strictly between the
    // two.
    EXPECT_LT(frame->Tint().g, HighlightedColor.g) << "on its way";
    EXPECT_GT(frame->Tint().g, PressedColor.g) << "not there at once";
    HoldAWhile(On);
    ExpectShownTinted(PressedColor, "held");
    Release(Off);
    HoverAWhile(Off);
    ExpectShownTinted(Color::White(), "released away from it");
}

TEST_F(MultiGraphicsButtons, TheFadeRunsWhileTheGameIsPaused) {
    // With a time scale of 0 the scaled time stands still, so the fade can finish only if it runs
    // on unscaled time.
    Time::SetTimeScale(0);
    Hover(On);
    Press(On);
    HoldAWhile(On);
    ExpectShownTinted(PressedColor, "paused");
}

TEST_F(MultiGraphicsButtons, AnInstantChangeIsImmediateAndLaterChildrenAreNotPickedUp) {
    // The second argument asks for the change without a fade, so the tints are compared with no
    // frame in between.
    button->DoStateTransition(SelectionState::Pressed, true);
    ExpectAllTinted(PressedColor, "instant");
    // Added after the graphics were collected, so the next change passes it by and it stays white.
    Image& late = Element("Late", button->GetGameObject(), {0, 0, 10, 10}).AddComponent<Image>();
    button->DoStateTransition(SelectionState::Disabled, true);
    ExpectAllTinted(button->Colors().Disabled, "disabled");
    EXPECT_EQ(late.Tint(), Color::White());
}

} // namespace
} // namespace hog
