/*
 * Checks how a graphic's final colour comes about and how canvas groups combine. The fade tests
 * start a cross-fade, advance frames of a fixed length with Step and read the tint, which is kept
 * apart from the graphic's own colour. The other tests nest groups and read the result through
 * DrawColor or CanvasGroup::Resolve, both of which take the groups above the object into account.
 */
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using Graphics = test::UiFixture;

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST_F(Graphics, CrossFadeFollowsItsClock) {
    Image& scaled = Element("Scaled", {0, 0, 10, 10}).AddComponent<Image>();
    Image& unscaled = Element("Unscaled", {0, 0, 10, 10}).AddComponent<Image>();
    Time::SetTimeScale(0.5f);
    scaled.CrossFadeColor(Color::Clear(), 0.5f, UpdateType::Scaled);
    unscaled.CrossFadeColor(Color::Clear(), 0.5f, UpdateType::Unscaled);

    // At half speed a 0.25 second frame adds 0.125 to the scaled fade, a quarter of its 0.5
    // seconds, but half of the unscaled one. The scaled fade therefore needs four such frames in
    // all.
    Step(1, 0.25);
    ExpectColor(scaled.Tint(), {0.75f, 0.75f, 0.75f, 0.75f});
    ExpectColor(unscaled.Tint(), {0.5f, 0.5f, 0.5f, 0.5f});
    Step(1, 0.25);
    EXPECT_EQ(unscaled.Tint(), Color::Clear());
    Step(2, 0.25);
    EXPECT_EQ(scaled.Tint(), Color::Clear());
    EXPECT_EQ(scaled.GetColor(), Color::White()) << "a fade tints; the colour stays";
}

TEST_F(Graphics, NewFadeStartsFromTheCurrentTintAndZeroDurationIsImmediate) {
    Image& image = Element("Image", {0, 0, 10, 10}).AddComponent<Image>();
    image.CrossFadeColor({0, 0, 0, 1}, 1, UpdateType::Scaled);
    Step(2, 0.25);
    // Half of the one second fade to black has passed, so red, green and blue stand at 0.5. The
    // alpha fade leaves them there and takes alpha halfway from 1 to 0.
    image.CrossFadeAlpha(0, 0.5f, UpdateType::Scaled);
    Step(1, 0.25);
    SCOPED_TRACE("the alpha fade ends the colour fade where it was");
    ExpectColor(image.Tint(), {0.5f, 0.5f, 0.5f, 0.5f});
    image.CrossFadeColor({1, 0, 0, 1}, 0, UpdateType::Scaled);
    EXPECT_EQ(image.Tint(), (Color{1, 0, 0, 1}));
    // These 0.75 seconds exceed the 0.25 left of the alpha fade, which would have brought alpha to
    // 0 had it still been running.
    Step(3, 0.25);
    EXPECT_EQ(image.Tint(), (Color{1, 0, 0, 1})) << "the replaced fade no longer runs";
}

TEST_F(Graphics, DrawColorMultipliesColourTintAndGroupAlphas) {
    GameObject& outer = Element("Outer", {0, 0, 100, 100});
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = Element("Inner", outer, {0, 0, 100, 100});
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    Image& image = Element("Image", inner, {0, 0, 10, 10}).AddComponent<Image>();
    image.SetColor({1, 0.5f, 1, 0.8f});
    image.CrossFadeColor({0.5f, 1, 1, 0.5f}, 0, UpdateType::Unscaled);

    // Alpha is 0.8 * 0.5 tint * 0.5 * 0.5 for the two groups, which gives 0.1. Leaving out either
    // group gives 0.2: first the outer one is ignored, later the inner one is disabled.
    ExpectColor(image.DrawColor(), {0.5f, 0.5f, 1, 0.1f});
    innerGroup.SetIgnoreParentGroups(true);
    ExpectColor(image.DrawColor(), {0.5f, 0.5f, 1, 0.2f});
    innerGroup.SetIgnoreParentGroups(false);
    innerGroup.SetEnabled(false);
    SCOPED_TRACE("a disabled group counts for nothing");
    ExpectColor(image.DrawColor(), {0.5f, 0.5f, 1, 0.2f});
}

TEST_F(Graphics, GroupStateCombinesUpToAGroupThatIgnoresItsParents) {
    GameObject& top = Element("Top", {0, 0, 100, 100});
    CanvasGroup& topGroup = top.AddComponent<CanvasGroup>();
    topGroup.SetInteractable(false);
    GameObject& middle = Element("Middle", top, {0, 0, 100, 100});
    CanvasGroup& middleGroup = middle.AddComponent<CanvasGroup>();
    GameObject& leaf = Element("Leaf", middle, {0, 0, 10, 10});
    leaf.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);

    GroupState state = CanvasGroup::Resolve(leaf);
    EXPECT_FALSE(state.Interactable);
    EXPECT_FALSE(state.BlocksRaycasts);
    // The walk up from the leaf now ends with the middle group, so the top group's flag no longer
    // reaches the result.
    middleGroup.SetIgnoreParentGroups(true);
    state = CanvasGroup::Resolve(leaf);
    EXPECT_TRUE(state.Interactable) << "the top group is cut off";
    EXPECT_FALSE(state.BlocksRaycasts) << "the leaf's own group still counts";
}

} // namespace
} // namespace hog
