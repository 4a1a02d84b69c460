/*
 * Drives the pointer over small canvases and checks what it hits, which button it clicks and which
 * states a button passes through. Hit tests ask RaycastAll directly and expect the topmost element
 * first. Click and state tests send Hover, Press, Hold, Release and Tap through the fixture, so
 * the order of those calls is the gesture under test. Groups, masks and activity decide whether an
 * element is hit; whether a hit button reacts also depends on its being interactable.
 */
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace hog {
namespace {

using EventSystemHits = test::UiFixture;

constexpr Rect FullScreen{0, 0, 800, 600};

TEST_F(EventSystemHits, TransparentImageUnderBlockingGroupCoversEveryPoint) {
    GameObject& curtain = Element("Curtain", FullScreen);
    CanvasGroup& group = curtain.AddComponent<CanvasGroup>();
    group.SetAlpha(0);
    curtain.AddComponent<Image>().SetColor(Color::Clear());

    // A clear colour and a group alpha of 0 do not stop hits. The last point lies right on the
    // edge of the 800 wide rectangle and still counts.
    for (Vector2 point : {Vector2{0, 0}, Vector2{400, 300}, Vector2{799, 599}, Vector2{800, 0}})
        EXPECT_EQ(EventSystem::Current().RaycastAll(point).size(), 1u) << point.x << ", " << point.y;

    Hover({123, 456});
    EXPECT_TRUE(EventSystem::IsPointerOverUIObject());
    // The pointer does not move between the two questions, so the answer has to follow the group's
    // new value by itself.
    group.SetBlocksRaycasts(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUIObject());
}

// One row of the table: the settings of two nested groups, and in Hit whether an image below both
// is expected to be found.
struct GroupCase {
    const char* Name;
    bool OuterBlocks;
    bool InnerBlocks;
    bool InnerIgnoresParents;
    bool OuterActive;
    bool Hit;
};

class NestedGroupHits : public test::UiFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(NestedGroupHits, BlockingAndActivityCombineDownTheTree) {
    const GroupCase& c = GetParam();
    GameObject& outer = Element("Outer", {100, 100, 300, 300});
    outer.AddComponent<CanvasGroup>().SetBlocksRaycasts(c.OuterBlocks);
    GameObject& inner = Element("Inner", outer, {0, 0, 300, 300});
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.SetBlocksRaycasts(c.InnerBlocks);
    innerGroup.SetIgnoreParentGroups(c.InnerIgnoresParents);
    // The offsets add up to 100 + 0 + 50, so the image covers 150 to 250 on both axes. The point
    // 200, 200 is inside it; 120, 120 lies in both group objects, which have no graphic of their
    // own.
    Image& image = Element("Image", inner, {50, 50, 100, 100}).AddComponent<Image>();
    outer.SetActive(c.OuterActive);

    auto hits = EventSystem::Current().RaycastAll({200, 200});
    EXPECT_EQ(hits.size(), c.Hit ? 1u : 0u);
    // A failed EXPECT does not end the test, so front() must be kept from an empty list.
    if (c.Hit && !hits.empty()) {
        EXPECT_EQ(hits.front(), &image);
    }
    EXPECT_TRUE(EventSystem::Current().RaycastAll({120, 120}).empty()) << "outside the image";
}

// One group that lets rays through is enough to lose the hit, unless the inner one ignores its
// parents: OuterLetsThrough and InnerIgnoresOuter differ in that flag alone. Each Name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NestedGroupHits,
                         ::testing::Values(GroupCase{"BothBlock", true, true, false, true, true},
                                           GroupCase{"OuterLetsThrough", false, true, false, true, false},
                                           GroupCase{"InnerLetsThrough", true, false, false, true, false},
                                           GroupCase{"InnerIgnoresOuter", false, true, true, true, true},
                                           GroupCase{"InactiveParent", true, true, false, false, false}),
                         [](const auto& testCase) { return testCase.param.Name; });

TEST_F(EventSystemHits, ElementsThatTakeNoPointerInputAreMissed) {
    Image& plain = Element("NotATarget", {0, 0, 100, 100}).AddComponent<Image>();
    plain.SetRaycastTarget(false);
    GameObject& collapsed = Element("Collapsed", {200, 0, 100, 100});
    collapsed.AddComponent<Image>();
    RectOf(collapsed).SetLocalScale({0, 0, 1});
    Image& disabled = Element("Disabled", {400, 0, 100, 100}).AddComponent<Image>();
    disabled.SetEnabled(false);

    // 50 falls on the image that is no target and 450 on the disabled one. 200 and 250 are the
    // left edge and the middle of the collapsed element before its scale went to 0.
    for (float x : {50.0f, 200.0f, 250.0f, 450.0f})
        EXPECT_TRUE(EventSystem::Current().RaycastAll({x, 50}).empty()) << x;
}

TEST_F(EventSystemHits, MasksClipTheirSubtree) {
    GameObject& viewport = Element("Viewport", {100, 100, 100, 100});
    viewport.AddComponent<RectMask>();
    // Wide spans 50 to 350 in x, the mask only 100 to 200. The points at 80 and 230 are therefore
    // on the image but cut off by the mask.
    Image& wide = Element("Wide", viewport, {-50, 0, 300, 100}).AddComponent<Image>();

    EXPECT_EQ(EventSystem::Current().RaycastAll({150, 150}), std::vector<Graphic*>{&wide});
    EXPECT_TRUE(EventSystem::Current().RaycastAll({80, 150}).empty());
    EXPECT_TRUE(EventSystem::Current().RaycastAll({230, 150}).empty());
}

TEST_F(EventSystemHits, TopMostComesFirst) {
    // Sorting order beats creation order; within a canvas later siblings and children
    // are drawn over what comes before them.
    Canvas& front = MakeCanvas("Front", 5);
    Image& parent = Element("Parent", {0, 0, 200, 200}).AddComponent<Image>();
    Image& child = Element("Child", parent.GetGameObject(), {0, 0, 200, 200}).AddComponent<Image>();
    Image& sibling = Element("Sibling", {0, 0, 200, 200}).AddComponent<Image>();
    Image& onFront = Element("OnFront", front.GetGameObject(), {0, 0, 200, 200}).AddComponent<Image>();
    Canvas& back = MakeCanvas("Back", -1);
    Image& onBack = Element("OnBack", back.GetGameObject(), {0, 0, 200, 200}).AddComponent<Image>();

    // This is the draw order reversed. Back was created last, yet its sorting order of -1 puts it
    // at the bottom.
    std::vector<Graphic*> expected{&onFront, &sibling, &child, &parent, &onBack};
    EXPECT_EQ(EventSystem::Current().RaycastAll({100, 100}), expected);
}

TEST_F(EventSystemHits, WorldSpaceCanvasesTakeNoScreenInput) {
    // With a sorting order of 10 and a label over the whole area, this canvas would be hit first
    // if it took screen input.
    Canvas& world = MakeCanvas("World", 10);
    world.SetRenderMode(RenderMode::WorldSpace);
    Element("Label", world.GetGameObject(), {0, 0, 800, 600}).AddComponent<Text>();
    EXPECT_TRUE(EventSystem::Current().RaycastAll({10, 10}).empty());
}

// ---------------------------------------------------------------- routing

class ClickRouting : public test::UiFixture {
protected:
    // The button covers 100 to 300 by 100 to 200, so On lies inside it and Off outside.
    void SetUp() override {
        UiFixture::SetUp();
        buttonObject = &Element("Button", {100, 100, 200, 100});
        image = &buttonObject->AddComponent<Image>();
        button = &buttonObject->AddComponent<Button>();
        button->SetTargetGraphic(image);
        button->OnClick.Add([this] { ++clicks; });
    }

    GameObject* buttonObject = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    static constexpr Vector2 On{150, 150};
    static constexpr Vector2 Off{600, 500};
};

TEST_F(ClickRouting, PressAndReleaseOverTheButtonClickOnce) {
    Press(On);
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    // A small move during the press, still over the button, must not cost the click.
    Hold(On + Vector2{3, 0});
    Release(On + Vector2{3, 0});
    EXPECT_EQ(clicks, 1);
    Hover(On);
    Release(On);
    EXPECT_EQ(clicks, 1) << "a release without a press";
}

TEST_F(ClickRouting, ReleaseElsewhereOrPressElsewhereGivesNoClick) {
    // Other covers 500 to 700 by 400 to 600 and so contains Off. The gestures go from button to
    // button in both directions, then from the button to an empty point.
    GameObject& other = Element("Other", {500, 400, 200, 200});
    other.AddComponent<Image>();
    other.AddComponent<Button>();
    Press(On);
    Release(Off);
    Press(Off);
    Release(On);
    Press(On);
    Release({10, 10});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickRouting, PressOnAChildLabelClicksTheButton) {
    // The label covers 110 to 160 by 110 to 130, so the tap lands on it. It has no Button, and the
    // click goes to the one on its parent.
    Element("Label", *buttonObject, {10, 10, 50, 20}).AddComponent<Text>().SetText("Play");
    Tap({120, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickRouting, NothingClicksThroughABlockingElement) {
    // Added later to the same canvas, the curtain lies over the button and takes the tap, though
    // it is clear and has no Button.
    Element("Curtain", FullScreen).AddComponent<Image>().SetColor(Color::Clear());
    Tap(On);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickRouting, NonInteractableButtonIsHitButNotClicked) {
    button->SetInteractable(false);
    Tap(On);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);

    // The button's own flag is restored first, so that from here only the group above it can
    // disable it.
    button->SetInteractable(true);
    GameObject& panel = Element("Panel", FullScreen);
    panel.AddComponent<CanvasGroup>().SetInteractable(false);
    // Keeping the world placement leaves the button under On, so the hit check still finds it.
    RectOf(*buttonObject).SetParent(&RectOf(panel), KeepWorld::Yes);
    Hover(On);
    EXPECT_EQ(EventSystem::Current().RaycastAll(On).front(), image);
    Tap(On);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
}

TEST_F(ClickRouting, DisabledButtonIgnoresTheGesture) {
    Press(On);
    button->SetEnabled(false);
    Release(On);
    // Enabled again, the button must not remember the earlier press, or this second release would
    // click.
    button->SetEnabled(true);
    Release(On);
    EXPECT_EQ(clicks, 0);
}

// ---------------------------------------------------------------- state transitions

class RecordingButton : public Button {
public:
    struct Call {
        SelectionState State;
        bool Instant;
        bool operator==(const Call&) const = default;
    };
    // Records the call without passing it on to Button, so nothing is tinted. CurrentState can
    // still be read beside the list.
    void DoStateTransition(SelectionState state, bool instant) override { Calls.push_back({state, instant}); }
    std::vector<Call> Calls;
};

using StateTransitions = test::UiFixture;
using Call = RecordingButton::Call;

TEST_F(StateTransitions, SubclassSeesEachStateChangeOfThePointer) {
    GameObject& object = Element("Button", {100, 100, 200, 100});
    object.AddComponent<Image>();
    auto& button = object.AddComponent<RecordingButton>();
    Vector2 on{150, 150}, off{500, 500};

    Hover(off);
    Hover(on);
    Press(on);
    Hold(on);
    Release(on);
    Hover(off);
    Press(on);
    Hold(off);
    EXPECT_EQ(button.CurrentState(), SelectionState::Normal) << "held outside, the press does not show";
    Release(off);
    // The first entry is the initial state, the only instant one. Hover, press, release and
    // leaving then add one each. The repeated Hold adds none, and pressing from outside goes
    // straight to Pressed without Highlighted. Releasing outside adds nothing, as the button is
    // already back to Normal.
    std::vector<Call> expected{{SelectionState::Normal, true},   {SelectionState::Highlighted, false},
                               {SelectionState::Pressed, false}, {SelectionState::Highlighted, false},
                               {SelectionState::Normal, false},  {SelectionState::Pressed, false},
                               {SelectionState::Normal, false}};
    EXPECT_EQ(button.Calls, expected);

    button.Calls.clear();
    GameObject& panel = Element("Panel", FullScreen);
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    RectOf(object).SetParent(&RectOf(panel), KeepWorld::Yes);
    // While the group is not interactable, hovering on and off shows no highlight. The list
    // therefore holds one Disabled, and one Normal once the group is restored.
    group.SetInteractable(false);
    Hover(on);
    Hover(off);
    group.SetInteractable(true);
    Hover(off);
    EXPECT_EQ(button.Calls, (std::vector<Call>{{SelectionState::Disabled, false}, {SelectionState::Normal, false}}));
}

TEST_F(StateTransitions, DefaultTransitionTintsTheTargetInUnscaledTime) {
    GameObject& object = Element("Button", {100, 100, 200, 100});
    Image& image = object.AddComponent<Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    Button& button = object.AddComponent<Button>();
    ColorBlock colors;
    colors.Pressed = {0.5f, 0.5f, 0.5f, 1};
    // The multiplier applies to alpha as well and nothing is clamped: 0.5 * 2 = 1 for each colour
    // channel and 1 * 2 = 2 for alpha.
    colors.ColorMultiplier = 2;
    colors.FadeDuration = 0.2f;
    button.SetColors(colors);
    button.SetTargetGraphic(&image);
    // With scaled time standing still, the fade can only advance on unscaled time.
    Time::SetTimeScale(0);

    Press({150, 150});
    // Holding on lets the 0.2 second fade reach its end before the tint is read.
    for (int i = 0; i < 12; ++i) Hold({150, 150});
    EXPECT_EQ(image.Tint(), (Color{1, 1, 1, 2}));
    EXPECT_EQ(image.GetColor(), (Color{0.2f, 0.4f, 0.6f, 1})) << "the designer's colour stays";
}

} // namespace
} // namespace hog
