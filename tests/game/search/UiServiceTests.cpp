/*
 * Tests the search list from a found object to its updated entry: the list scrolls the entry to
 * its centre, a picture flies from the object to the entry's icon, and on landing the labels and
 * the general counter change and the entry pulses. The levels are small ones built in code, and
 * the tests step frames and watch the pictures, where an inactive one counts as landed. Timing
 * tests use frames of 1/32 second, so that the 0.2 second scroll and the flight can be told apart.
 * The last part checks the scroll calculations on a bare scroll view without a level.
 */
#include "game/comfort/ComfortSettings.h"
#include "game/search/HiddenObjectId.h"
#include "game/search/ImageToSpriteSync.h"
#include "game/search/SearchTargetUiElement.h"
#include "game/search/UiService.h"
#include "game/search/UiUtilities.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "testing/game/LevelFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hog {
namespace {

using test::SearchLevelFile;

// Three candles and a bell.
SearchLevelFile CandlesAndBell() {
    SearchLevelFile file;
    file.Objects = {{"C1", "candle", -3, 1, "00000000-0000-4000-8000-0000000000c1"},
                    {"C2", "candle", 0, 2, "00000000-0000-4000-8000-0000000000c2"},
                    {"C3", "candle", 3, 1, "00000000-0000-4000-8000-0000000000c3"},
                    {"B1", "bell", 0, -1, "00000000-0000-4000-8000-0000000000b1"}};
    return file;
}

// Seven kinds of one instance each: the 760 pixels of entries overflow the 600 pixel view
// by 160, and the middle entry (K3) is centred at the normalised position 0.5.
SearchLevelFile SevenKinds() {
    SearchLevelFile file;
    // The objects stand 1.5 units apart from -4.5 to 4.5, so K3 is at (0, 1), the point the scroll
    // tests tap. The index also gives each its own guid.
    for (int i = 0; i < 7; ++i)
        file.Objects.push_back({fmt::format("K{}", i), fmt::format("kind{}", i), -4.5f + 1.5f * static_cast<float>(i),
                                1, fmt::format("00000000-0000-4000-8000-0000000000{:02}", i)});
    return file;
}

class SearchList : public test::LevelFixture {
protected:
    UiService& List() { return *engine->FindObjectOfType<UiService>(); }
    // Throws when there is no entry, so a test fails with the object's name and does not go on
    // with a null pointer.
    SearchTargetUiElement& EntryFor(const std::string& objectName) {
        SearchTargetUiElement* entry = List().EntryOf(Object(objectName).Id());
        if (!entry) throw std::runtime_error("no list entry for the kind of " + objectName);
        return *entry;
    }
    std::string Label(const std::string& objectName) { return EntryFor(objectName).CountLabel()->GetText(); }
    RectTransform& Icon(const std::string& objectName) {
        return static_cast<RectTransform&>(EntryFor(objectName).IconRenderer()->GetTransform());
    }
    Vector3 EntryScale(const std::string& objectName) { return EntryFor(objectName).GetTransform().LocalScale(); }

    GeneralCounter& Counter() { return *engine->FindObjectOfType<GeneralCounter>(); }
    std::string CounterText() { return Counter().CounterText()->GetText(); }
    float Fill() { return Counter().ProggressBar()->FillAmount(); }

    // The flying pictures made so far, landed ones included.
    std::vector<ImageToSpriteSync*> Pictures() {
        // A landed picture is switched off but still there, so a search for active objects alone
        // would miss it.
        return engine->FindObjectsOfType<ImageToSpriteSync>(IncludeInactive::Yes);
    }
    size_t LandedCount() {
        size_t landed = 0;
        for (ImageToSpriteSync* picture : Pictures())
            if (!picture->GetGameObject().ActiveSelf()) ++landed;
        return landed;
    }

    ScrollRect& Scroll() { return *engine->FindObjectOfType<ScrollRect>(); }
};

TEST_F(SearchList, LabelsStartAtZeroAndARestartRestoresTheFoundCountsWithoutAFlight) {
    StartLevel(CandlesAndBell());
    EXPECT_EQ(Label("C1"), "0/3");
    EXPECT_EQ(Label("B1"), "0/1");
    EXPECT_EQ(CounterText(), "0/4");
    for (const char* name : {"C1", "B1"}) {
        EXPECT_EQ(EntryFor(name).IconRenderer()->GetSprite(), Object(name).Id()->ObjectSprite) << name;
        EXPECT_TRUE(EntryFor(name).GetGameObject().ActiveSelf()) << name;
    }

    TapWorld(-3, 1);
    TapWorld(0, 2);
    Step(90);
    ASSERT_EQ(Label("C1"), "2/3") << "both flights have landed before the restart";

    Restart();
    LoadLevel();
    Step(2);
    EXPECT_EQ(Search().FoundObjectsCount, 2);
    EXPECT_EQ(Label("C1"), "2/3");
    EXPECT_EQ(Label("B1"), "0/1");
    EXPECT_TRUE(Pictures().empty()) << "restored finds do not fly";
    // The restored finds must not be reported as new ones, so no "found" message may stand beside
    // this one.
    EXPECT_EQ(messages, (std::vector<std::string>{"force-ui"}));
    EXPECT_EQ(CounterText(), "2/4");
    // The text is right at once, while the bar is given another 60 frames to reach 2 / 4.
    Step(60);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
}

class FlyingPicture : public SearchList, public ::testing::WithParamInterface<float> {};

TEST_P(FlyingPicture, StartsOverTheObjectAtItsSizeOnScreenWithItsKindsPicture) {
    float scale = GetParam();
    SearchLevelFile file = CandlesAndBell();
    file.Objects[0].Scale = scale;
    StartLevel(file);
    TapWorld(-3, 1);
    ASSERT_EQ(Pictures().size(), 1u);
    GameObject& picture = Pictures().front()->GetGameObject();
    auto& rect = static_cast<RectTransform&>(picture.GetTransform());
    // The world point of the tapped object in screen pixels, which is where the picture has to
    // begin.
    auto [sx, sy] = SearchLevelFile::ScreenOf(-3, 1);
    // The list is still scrolling; the picture has not moved yet.
    EXPECT_NEAR(rect.Position().x, sx, 0.01f);
    EXPECT_NEAR(rect.Position().y, sy, 0.01f);
    // Only C1 is scaled, so the three cases expect 72, 36 and 144 pixels.
    EXPECT_NEAR(rect.Size().x, 72 * scale, 0.01f) << "a one unit object is 72 pixels wide";
    EXPECT_NEAR(rect.Size().y, 72 * scale, 0.01f);
    EXPECT_EQ(picture.GetComponent<Image>()->GetSprite(), Object("C1").Id()->ObjectSprite);
    // Without this, two null sprites would pass the comparison above.
    EXPECT_NE(picture.GetComponent<Image>()->GetSprite(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scales, FlyingPicture, ::testing::Values(1.0f, 0.5f, 2.0f));

struct FlightCase {
    const char* Name;
    bool LessMotion;
    // The flight alone; the scroll before it is added in the test.
    double Seconds;
};

class FlightTime : public SearchList, public ::testing::WithParamInterface<FlightCase> {};

// Frames of 1/32 second; the test level's flight of 0.5 s starts about when the list's
// 0.2 s scroll ends.
TEST_P(FlightTime, TheFoundPictureLandsAsTheMotionSettingHasIt) {
    ComfortSettings::SetReducedMotion(GetParam().LessMotion);
    StartLevel(CandlesAndBell());
    constexpr double Frame = 1.0 / 32;
    TapWorld(-3, 1, Frame);
    int frames = StepUntil([&] { return LandedCount() == 1; }, 200, Frame);
    // The usual case expects 0.7 s, about 22 frames, and less motion 0.325 s, about 10. The
    // tolerance of 2.5 frames is under 0.08 s, far less than the 0.375 s between the two, so one
    // setting cannot pass for the other.
    EXPECT_NEAR(frames * Frame, 0.2 + GetParam().Seconds, 2.5 * Frame);
}

// The last argument names each case in the test output. GoogleTest wants these names unique and
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, FlightTime,
                         ::testing::Values(FlightCase{"Usual", false, 0.5}, FlightCase{"LessMotion", true, 0.125}),
                         [](const auto& c) { return c.param.Name; });

struct TemplateAnchors {
    const char* Name;
    Vector2 Min;
    Vector2 Max;
};

class PictureTemplate : public SearchList, public ::testing::WithParamInterface<TemplateAnchors> {};

// The flight's own anchors must neither move nor resize a picture whose template is anchored
// elsewhere on the canvas.
TEST_P(PictureTemplate, AnchoredElsewhereStartsItsFlightWhereItWasAtItsSize) {
    const TemplateAnchors& c = GetParam();
    // Prepared but not yet loaded, so that the picture's prefab can be replaced before the level
    // makes use of it.
    PrepareLevel(CandlesAndBell());
    content.Write(
        "prefabs/Flying.json",
        nlohmann::ordered_json{
            {"objects",
             {{{"name", "Flying"},
               {"rectTransform",
                {{"anchorMin", {c.Min.x, c.Min.y}}, {"anchorMax", {c.Max.x, c.Max.y}}, {"sizeDelta", {80, 80}}}},
               {"components",
                {{{"type", "Image"}},
                 {{"type", "ImageToSpriteSync"},
                  {"fields",
                   {{"SelfRect", {{"object", "Flying"}, {"component", "RectTransform"}}},
                    {"SelfRenderer", {{"object", "Flying"}, {"component", "Image"}}}}}}}}}}}}
            .dump());
    LoadLevel();
    Step(2);
    TapWorld(-3, 1);
    ASSERT_EQ(Pictures().size(), 1u);
    auto& rect = static_cast<RectTransform&>(Pictures().front()->GetGameObject().GetTransform());
    const Vector3 start = rect.Position();
    const Vector2 size = rect.Size();
    // The size comes from the found object, not from the 80 that the template's sizeDelta gives.
    ASSERT_NEAR(size.x, 72, 0.01f) << "placed over the one unit object";
    // The flight sets anchors of its own, so their change marks its first frame. Position and size
    // are compared in that frame, where a jump caused by the new anchors cannot be taken for the
    // flight's own movement.
    ASSERT_GT(StepUntil([&] { return rect.AnchorMin() != c.Min; }), 0) << "the flight begins";
    EXPECT_NEAR(rect.Position().x, start.x, 0.01f);
    EXPECT_NEAR(rect.Position().y, start.y, 0.01f);
    EXPECT_NEAR(rect.Size().x, size.x, 0.01f);
    EXPECT_NEAR(rect.Size().y, size.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureTemplate,
                         ::testing::Values(TemplateAnchors{"AtTheLowerLeftCorner", {0, 0}, {0, 0}},
                                           TemplateAnchors{"StretchedOverTheCanvas", {0, 0}, {1, 1}}),
                         [](const auto& testCase) { return testCase.param.Name; });

TEST_F(SearchList, TwoQuickFindsOfDifferentKindsEachLandOnTheirOwnEntry) {
    StartLevel(CandlesAndBell());
    TapWorld(-3, 1);
    TapWorld(0, -1);
    std::vector<ImageToSpriteSync*> pictures = Pictures();
    ASSERT_EQ(pictures.size(), 2u);
    // The pictures are expected in the order of the finds, so index i stands for both a picture
    // and its object.
    const std::vector<std::string> foundObjects{"C1", "B1"};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(pictures[i]->GetGameObject().ActiveSelf()) << "both pictures are in the air";
        EXPECT_EQ(pictures[i]->GetGameObject().GetComponent<Image>()->GetSprite(),
                  Object(foundObjects[i]).Id()->ObjectSprite);
    }
    ASSERT_GT(StepUntil([&] { return LandedCount() == 2; }), 0);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(foundObjects[i]);
        // A landed picture keeps its last position and size while inactive, so it can still be
        // measured against the icon. A flight that went to the other kind's entry would fail here.
        auto& rect = static_cast<RectTransform&>(pictures[i]->GetGameObject().GetTransform());
        RectTransform& icon = Icon(foundObjects[i]);
        EXPECT_FALSE(rect.GetGameObject().ActiveSelf()) << "hidden once it has landed";
        EXPECT_NEAR(rect.Position().x, icon.Position().x, 0.01f);
        EXPECT_NEAR(rect.Position().y, icon.Position().y, 0.01f);
        EXPECT_NEAR(rect.Size().x, icon.Size().x, 0.01f);
        EXPECT_NEAR(rect.Size().y, icon.Size().y, 0.01f);
    }
    EXPECT_EQ(Label("C1"), "1/3");
    EXPECT_EQ(Label("B1"), "1/1");
}

struct IconCase {
    const char* Name;
    float Scale;
    Vector2 Pivot;
    // Of the icon's container and of the canvas the picture flies on: the flight must count
    // every scale above the icon once.
    float ContainerScale = 1;
    float CanvasScale = 1;
};

class LandingOnTheIcon : public SearchList, public ::testing::WithParamInterface<IconCase> {};

// The landed picture covers the icon's rectangle on screen exactly, whatever the icon's
// scale, its container's and its pivot.
TEST_P(LandingOnTheIcon, CoversTheIconsRectangleOnScreen) {
    StartLevel(CandlesAndBell());
    RectTransform& icon = Icon("C1");
    // All scales and the pivot are set before the tap, so they hold for the whole flight.
    icon.SetLocalScale({GetParam().Scale, GetParam().Scale, 1});
    icon.SetPivot(GetParam().Pivot);
    const float containerScale = GetParam().ContainerScale;
    icon.Parent()->SetLocalScale({containerScale, containerScale, 1});
    const float canvasScale = GetParam().CanvasScale;
    engine->FindObjectOfType<Canvas>()->GetTransform().SetLocalScale({canvasScale, canvasScale, 1});
    TapWorld(-3, 1);
    ASSERT_EQ(Pictures().size(), 1u);
    auto& rect = static_cast<RectTransform&>(Pictures().front()->GetGameObject().GetTransform());
    ASSERT_GT(StepUntil([&] { return LandedCount() == 1; }), 0);
    Vector3 landed[4], target[4];
    // The corners bring position, size, pivot and every scale together, so a mistake in any of
    // them shows, even one that leaves the centre in place.
    rect.GetWorldCorners(landed);
    icon.GetWorldCorners(target);
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_NEAR(landed[corner].x, target[corner].x, 0.01f) << "corner " << corner;
        EXPECT_NEAR(landed[corner].y, target[corner].y, 0.01f) << "corner " << corner;
    }
    // Corners 0 and 2 are opposite ones, so their difference in x is the width. This checks the
    // target itself: the half scale container gives 80 * 0.5 = 40, and the half scale icon on the
    // double scale canvas 80 * 0.5 * 2 = 80.
    EXPECT_NEAR(target[2].x - target[0].x, 80 * GetParam().Scale * containerScale * canvasScale, 0.01f)
        << "the 80 pixel icon at its scales";
}

INSTANTIATE_TEST_SUITE_P(Cases, LandingOnTheIcon,
                         ::testing::Values(IconCase{"AsBuilt", 1, {0.5f, 0.5f}},
                                           IconCase{"HalfScale", 0.5f, {0.5f, 0.5f}},
                                           IconCase{"DoubleScale", 2, {0.5f, 0.5f}},
                                           IconCase{"HalfScaleLowerLeftPivot", 0.5f, {0, 0}},
                                           IconCase{"InAHalfScaleContainer", 1, {0.5f, 0.5f}, 0.5f},
                                           IconCase{"OnADoubleScaleCanvas", 0.5f, {0.5f, 0.5f}, 1, 2}),
                         [](const auto& testCase) { return testCase.param.Name; });

TEST_F(SearchList, GeneralCounterAgreesWithTheSearchServiceAfterEveryLanding) {
    StartLevel(CandlesAndBell());
    EXPECT_EQ(CounterText(), "0/4");
    EXPECT_FLOAT_EQ(Fill(), 0);
    // One find on its own, then three close together.
    TapWorld(-3, 1);
    ASSERT_GT(StepUntil([&] { return LandedCount() == 1; }), 0);
    EXPECT_EQ(CounterText(), "1/4");
    Step(60);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);

    TapWorld(0, 2);
    TapWorld(3, 1);
    TapWorld(0, -1);
    int landings = 0;
    // The first find has landed already, so the count goes from 1 to 4. The limit of 120 frames
    // ends the loop even if a picture never lands.
    size_t landed = 1;
    for (int frame = 0; frame < 120 && landed < 4; ++frame) {
        Step();
        // Only frames in which a picture landed are of interest. Two landing together would raise
        // the count by two but landings by one, so three landings prove separate frames.
        if (LandedCount() == landed) continue;
        landed = LandedCount();
        ++landings;
        // Every object is found by now, so each landing shows the full count.
        EXPECT_EQ(CounterText(), "4/4") << "at landing " << landed;
    }
    EXPECT_EQ(landings, 3) << "each flight lands in a frame of its own";
    Step(60);
    EXPECT_EQ(CounterText(), "4/4");
    EXPECT_FLOAT_EQ(Fill(), 1);
}

TEST_F(SearchList, GeneralCounterOfALevelWithoutObjectsShowsAnEmptyBar) {
    PrepareLevel(SearchLevelFile{});
    LoadLevel();
    // Filled first, so that the 0 expected below has to be set by the counter and is not just what
    // the bar started with. The share of 0 out of 0 must come out as 0; a NaN would fail the
    // comparison.
    Counter().ProggressBar()->SetFillAmount(1);
    Step(70);
    EXPECT_EQ(CounterText(), "0/0");
    EXPECT_EQ(Fill(), 0.0f);
}

TEST_F(SearchList, EntryHitAgainWhilePulsingJumpsToTheEndOfThePulseFirst) {
    StartLevel(CandlesAndBell());
    TapWorld(-3, 1);
    // A gap of four frames between the taps lets the second picture land while the entry still
    // pulses from the first.
    Step(4);
    TapWorld(3, 1);
    float largest = 0;
    float beforeSecondLanding = 0;
    float atSecondLanding = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Kept from before the step, because the frame of the second landing replaces the scale
        // that the first pulse had reached.
        float previous = EntryScale("C1").x;
        size_t landedBefore = LandedCount();
        Step();
        Vector3 scale = EntryScale("C1");
        EXPECT_FLOAT_EQ(scale.x, scale.y);
        largest = std::max(largest, scale.x);
        // True in one frame only, the one that takes the count from 1 to 2.
        if (landedBefore == 1 && LandedCount() == 2) {
            beforeSecondLanding = previous;
            atSecondLanding = scale.x;
        }
    }
    EXPECT_GT(beforeSecondLanding, 1.0f) << "the first pulse was under way when the second find landed";
    EXPECT_FLOAT_EQ(atSecondLanding, 1.0f) << "the first pulse jumped to its end";
    // One pulse peaks at 1.1. If the second started from an entry still enlarged, it would go
    // beyond that; after the jump to the end it starts from 1 again.
    EXPECT_LE(largest, 1.1f + 1e-5f);
    EXPECT_GT(largest, 1.09f) << "the entry did pulse";
    EXPECT_FLOAT_EQ(EntryScale("C1").x, 1.0f);
}

struct CentringCase {
    const char* Name;
    float StartPosition;
};

class ListScrollBeforeTheFlight : public SearchList, public ::testing::WithParamInterface<CentringCase> {};

// Frames of 1/32 second: six end 0.1875 s after the find, eight 0.25 s.
TEST_P(ListScrollBeforeTheFlight, CentresTheEntryThenTheFlightStartsAfterAFifthOfASecond) {
    StartLevel(SevenKinds());
    // One case starts with the entry already centred and the other has to scroll to it. The flight
    // waits the same fifth of a second in both.
    Scroll().SetHorizontalNormalizedPosition(GetParam().StartPosition);
    constexpr double Frame = 1.0 / 32;
    TapWorld(0, 1, Frame);
    ASSERT_EQ(Pictures().size(), 1u);
    GameObject& picture = Pictures().front()->GetGameObject();
    Vector3 start = picture.GetTransform().Position();
    // The tap itself accounts for the other two of the six frames.
    Step(4, Frame);
    EXPECT_EQ(picture.GetTransform().Position(), start) << "still scrolling after 0.1875 s";
    // The flight's tweens are made as the scroll ends, at 0.2 s.
    Step(2, Frame);
    EXPECT_NE(picture.GetTransform().Position(), start) << "flying after 0.25 s";
    EXPECT_NEAR(Scroll().HorizontalNormalizedPosition(), 0.5f, 1e-4f);
    // Asked again after the scroll, the calculation must give the position the list is already in.
    EXPECT_NEAR(UiUtilities::GetElementCenteredScroll(Scroll(), Icon("K3"), 0), 0.5f, 1e-4f);
}

TEST_F(SearchList, ScrollOfAnEntryAlreadyCentredStaysWhereItIs) {
    StartLevel(SevenKinds());
    // Takes effect at once, so the position can be checked without a step.
    UiUtilities::ScrollToCenter(Scroll(), Icon("K3"), 0);
    ASSERT_NEAR(Scroll().HorizontalNormalizedPosition(), 0.5f, 1e-4f);
    TapWorld(0, 1);
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        // Checked in every frame, since a list that swung away and came back would pass a single
        // check at the end.
        ASSERT_NEAR(Scroll().HorizontalNormalizedPosition(), 0.5f, 1e-4f) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ListScrollBeforeTheFlight,
                         ::testing::Values(CentringCase{"AlreadyCentred", 0.5f}, CentringCase{"FromTheLeftEnd", 0}),
                         [](const auto& testCase) { return testCase.param.Name; });

// A scroll view at (100, 100) on the screen whose content holds one 100 pixel element.
struct ScrollCase {
    const char* Name;
    Axis Along;
    float ViewLength;
    float ContentLength;
    // The element's centre from the content's low edge.
    float TargetCentre;
    float StartPosition;
    // In the content's own units, and given for the first calculation only; it need not match the
    // way to the target.
    float Distance;
    // The distance divided by the hidden length, content less view: 300 / (1000 - 400) = 0.5. It
    // is not clamped, so -600 gives -1. Where nothing is hidden it is 0, as there is no length to
    // divide by.
    float ExpectedNormalizedDistance;
    // The centre less half the view, over the hidden length, clamped to 0 and 1. The vertical case
    // gives (300 - 100) / 600 = 1/3; a centre at 950 gives 750 / 600, which becomes 1.
    float ExpectedCentredPosition;
};

class ScrollHelpers : public test::UiFixture, public ::testing::WithParamInterface<ScrollCase> {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        const ScrollCase& c = GetParam();
        bool horizontal = c.Along == Axis::Horizontal;
        // Puts place and length on the tested axis and a fixed 0 and 100 on the other, so the same
        // layout serves both directions.
        auto area = [&](float along, float length) {
            return horizontal ? Rect{along, 0, length, 100} : Rect{0, along, 100, length};
        };
        GameObject& view = Element("Scroll", area(100, c.ViewLength));
        view.AddComponent<Image>();
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& viewport = Element("Viewport", view, area(0, c.ViewLength));
        GameObject& contentObject = Element("Content", viewport, area(0, c.ContentLength));
        // The element is 100 long, so its low edge lies 50 before its centre.
        target = &RectOf(Element("Target", contentObject, area(c.TargetCentre - 50, 100)));
        scroll->SetViewport(&RectOf(viewport));
        scroll->SetContent(&RectOf(contentObject));
        // Set last, because a normalised position has a meaning only once the viewport and the
        // content are known.
        scroll->SetNormalizedPosition(c.Along, c.StartPosition);
    }
    // The number by which UiUtilities takes an axis: 0 for horizontal, 1 for vertical.
    int AxisIndex() const { return GetParam().Along == Axis::Horizontal ? 0 : 1; }

    ScrollRect* scroll = nullptr;
    RectTransform* target = nullptr;
};

TEST_P(ScrollHelpers, NormalizeTheDistanceAndFindTheCentredPosition) {
    const ScrollCase& c = GetParam();
    EXPECT_NEAR(UiUtilities::NormalizeScrollDistance(*scroll, AxisIndex(), c.Distance), c.ExpectedNormalizedDistance,
                1e-5f);
    EXPECT_NEAR(UiUtilities::GetElementCenteredScroll(*scroll, *target, AxisIndex()), c.ExpectedCentredPosition, 1e-5f);

    // Must bring the view to the position just calculated, whatever the case's start position was.
    UiUtilities::ScrollToCenter(*scroll, *target, AxisIndex());
    EXPECT_NEAR(scroll->NormalizedPosition(c.Along), c.ExpectedCentredPosition, 1e-5f);
}

// Where the content overflows, 600 units of it are hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollHelpers,
    ::testing::Values(ScrollCase{"Overflowing", Axis::Horizontal, 400, 1000, 500, 0, 300, 0.5f, 0.5f},
                      ScrollCase{"AlreadyCentred", Axis::Horizontal, 400, 1000, 500, 0.5f, 0, 0, 0.5f},
                      ScrollCase{"NearTheLowEndClampsToZero", Axis::Horizontal, 400, 1000, 100, 0.5f, -600, -1, 0},
                      ScrollCase{"NearTheHighEndClampsToOne", Axis::Horizontal, 400, 1000, 950, 0, 150, 0.25f, 1},
                      ScrollCase{"Vertical", Axis::Vertical, 200, 800, 300, 0, 600, 1, 1.0f / 3},
                      ScrollCase{"ContentThatFits", Axis::Horizontal, 400, 300, 250, 0, 100, 0, 0},
                      ScrollCase{"ContentAsLongAsTheView", Axis::Horizontal, 400, 400, 350, 0, 50, 0, 0}),
    [](const auto& testCase) { return testCase.param.Name; });

} // namespace
} // namespace hog
