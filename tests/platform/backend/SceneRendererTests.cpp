/*
 * Draws small scenes through the whole renderer and checks single pixels, from sprites and their
 * order to canvases, groups, masks, fills and text. At() draws a new frame before it reads its
 * pixel, so a test can change the scene between two checks without drawing itself; PixelAt() only
 * reads the last frame. Unless a test sets another viewport or screen size, the view is 200 x 100
 * pixels at 10 per unit, world (0, 0) is screen (100, 50) and y runs upwards. The small test
 * pictures are 2 units wide, so one at the centre covers [90, 110) by [40, 60).
 */
#include "platform/backend/DrawingFixture.h"
#include "platform/core/Log.h"
#include "platform/render/WorldText.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace hog {
namespace {

using namespace test;
using Drawing = DrawingFixture;

// The sprite covers [120, 140) by [50, 70). The points inside lie near two opposite corners, and
// those outside lie just past each of the four sides, so a wrong size or a shift of a few pixels
// is noticed.
TEST_F(Drawing, SpriteShowsAtItsScreenPointAndNowhereElse) {
    AddSprite("Red", Picture("sprites/red.png", {Red}), {3, 1, 0});
    // 2 units at 10 pixels per unit about (130, 60).
    EXPECT_EQ(At(130, 60), Opaque(Red));
    EXPECT_EQ(At(121, 51), Opaque(Red));
    EXPECT_EQ(At(138, 68), Opaque(Red));
    for (auto [x, y] : {std::pair{117, 60}, {142, 60}, {130, 47}, {130, 72}, {60, 60}})
        EXPECT_EQ(At(x, y), Opaque(Background)) << x << ", " << y;
}

TEST_F(Drawing, RaisedViewportMovesTheViewUpAndLeavesBlackBelow) {
    AddSprite("Red", Picture("sprites/red.png", {Red}));
    EXPECT_EQ(At(100, 44), Opaque(Red)) << "the full view puts the sprite over [40, 60)";
    // From 0.2 a height of 1 would reach past the top, so only the part on the screen counts: 80
    // pixels for the same 10 units.
    camera->SetViewportRect({0, 0.2f, 1, 1});
    // The view is now the upper 80 pixels: 8 pixels per unit about (100, 60), so the
    // sprite covers [52, 68) upwards.
    EXPECT_EQ(At(100, 44), Opaque(Background));
    EXPECT_EQ(At(100, 53), Opaque(Red));
    EXPECT_EQ(At(100, 67), Opaque(Red));
    EXPECT_EQ(At(100, 69), Opaque(Background));
    EXPECT_EQ(At(100, 10), Black) << "below the viewport nothing is drawn";
}

TEST_F(Drawing, PicturesAreCutAtTheViewportEdge) {
    camera->SetViewportRect({0, 0, 0.5f, 1});
    // The left half: 10 pixels per unit about (50, 50); the sprite straddles its right
    // edge, so only its left half shows.
    SpriteRenderer& halves = AddSprite("Halves", Picture("sprites/halves.png", {Red, Blue}), {5, 0, 0});
    EXPECT_EQ(At(96, 50), Opaque(Red));
    EXPECT_EQ(At(102, 50), Black);
    // Mirroring brings the blue half to the left, inside the view. This shows that the cut takes
    // away a part of the screen and not a fixed part of the picture.
    halves.SetFlipX(true);
    EXPECT_EQ(At(96, 50), Opaque(Blue));
    // A turned picture no longer has sides along the viewport's edge, yet the cut must stay at x
    // 100; the point (102, 50) lies well inside the turned picture.
    halves.GetTransform().SetLocalRotation(30);
    EXPECT_EQ(At(102, 50), Black);
}

TEST_F(Drawing, PlainRectanglesAreCutAtTheViewportEdge) {
    camera->SetViewportRect({0, 0, 0.5f, 1});
    // The left half: 10 pixels per unit about (50, 50). The floor is 10 units wide about
    // world (5, -5): screen x from 50 to 150, cut at 100.
    AddSprite("Floor", Sprite::Make("floor", 100, 20, 10), {5, -5, 0}).SetColor(Green);
    EXPECT_EQ(At(95, 2), Opaque(Green));
    EXPECT_EQ(At(105, 2), Black);
}

// The tint is multiplied with the picture's colour, and its alpha mixes the result with what lies
// below. Half of white over the background (0.2, 0.4, 0.6) gives 0.5 + 0.5 * 0.2 = 0.6 for red,
// and 0.7 and 0.8 for green and blue.
TEST_F(Drawing, TintMultipliesThePictureAndItsAlphaBlends) {
    SpriteRenderer& sprite = AddSprite("White", Picture("sprites/white.png", {White}));
    sprite.SetColor({0, 1, 0, 1});
    EXPECT_EQ(At(100, 50), Opaque(Green));
    sprite.SetColor({1, 1, 1, 0.5f});
    EXPECT_TRUE(Near(At(100, 50), {0.6f, 0.7f, 0.8f})) << At(100, 50);
    sprite.SetColor({1, 1, 1, 0});
    EXPECT_EQ(At(100, 50), Opaque(Background));
}

TEST_F(Drawing, SpriteWithoutAFileIsAPlainRectangleOfItsColour) {
    // 20 pixels at 10 per unit make 2 units, so the block ends at y 60 and the point at 62 is
    // outside it.
    AddSprite("Block", Sprite::Make("block", 20, 20, 10)).SetColor(Green);
    EXPECT_EQ(At(100, 50), Opaque(Green));
    EXPECT_EQ(At(100, 62), Opaque(Background));
}

// All three sprites lie at the centre, so one pixel shows whether any of them is drawn. The child
// is active itself and is hidden only through its parent.
TEST_F(Drawing, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    AddSprite("Hidden", Picture("sprites/red.png", {Red})).GetGameObject().SetActive(false);
    AddSprite("Off", Picture("sprites/blue.png", {Blue})).SetEnabled(false);
    GameObject& parent = scene->CreateObject("Parent");
    AddSprite("Child", Picture("sprites/white.png", {White}), {}, &parent);
    parent.SetActive(false);
    EXPECT_EQ(At(100, 50), Opaque(Background));
}

// Two sprites in the same place, told apart only by their sorting order, depth and place in the
// hierarchy. Top is the colour that must win. The depths are world values, and a smaller z is
// nearer to the camera.
struct OrderCase {
    const char* Name;
    int RedOrder, BlueOrder;
    float RedZ, BlueZ;
    bool RedIsChildOfBlue;
    Color Top;
};

class DrawingOrder : public Drawing, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawingOrder, FollowsSortingOrderThenNearnessThenHierarchy) {
    const OrderCase& c = GetParam();
    auto red = Picture("sprites/red.png", {Red});
    auto blue = Picture("sprites/blue.png", {Blue});
    // Red comes first in the hierarchy unless it is Blue's child.
    GameObject* redParent = nullptr;
    SpriteRenderer* redSprite = nullptr;
    if (!c.RedIsChildOfBlue) redSprite = &AddSprite("Red", red, {0, 0, c.RedZ});
    SpriteRenderer& blueSprite = AddSprite("Blue", blue, {0, 0, c.BlueZ});
    if (c.RedIsChildOfBlue) {
        redParent = &blueSprite.GetGameObject();
        // A child's position is relative to its parent, so Blue's depth is taken off to leave Red
        // at the world depth the case asks for: for Red at -3 under Blue at -2 the local z is -1.
        redSprite = &AddSprite("Red", red, {0, 0, c.RedZ - c.BlueZ}, redParent);
    }
    redSprite->SetSortingOrder(c.RedOrder);
    blueSprite.SetSortingOrder(c.BlueOrder);
    EXPECT_EQ(At(100, 50), Opaque(c.Top));
}

// The cases go from the weakest rule to the strongest. With equal order and depth the later object
// wins, a smaller z beats the hierarchy, and a sorting order of 1 beats even a sprite that is 5
// units nearer.
INSTANTIATE_TEST_SUITE_P(Cases, DrawingOrder,
                         ::testing::Values(OrderCase{"LaterInHierarchyOnTop", 0, 0, 0, 0, false, Blue},
                                           OrderCase{"HigherSortingOrderWins", 1, 0, 0, 0, false, Red},
                                           OrderCase{"SortingOrderBeatsNearness", 0, 1, -5, 0, false, Blue},
                                           OrderCase{"SmallerZIsNearer", 0, 0, -1, 0, false, Red},
                                           OrderCase{"ChildOverParent", 0, 0, 0, 0, true, Red}),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

// A way of placing the two-coloured picture and the colours it must then show. The two points lie
// diagonally across the centre, so they separate left from right and also above from below, which
// a quarter turn needs.
struct PlacementCase {
    const char* Name;
    float Rotation;
    Vector3 Scale;
    bool FlipX, FlipY;
    // The colours at (95, 55), above and left of the centre, and at (105, 45), below and right.
    Color UpperLeft, LowerRight;
};

class DrawingPlacement : public Drawing, public ::testing::WithParamInterface<PlacementCase> {};

// The picture is red on its left half and blue on its right, on every row.
TEST_P(DrawingPlacement, TurnsScalesAndMirrorsThePicture) {
    const PlacementCase& c = GetParam();
    SpriteRenderer& sprite = AddSprite("Halves", Picture("sprites/halves.png", {Red, Blue}));
    sprite.GetTransform().SetLocalRotation(c.Rotation);
    sprite.GetTransform().SetLocalScale(c.Scale);
    sprite.SetFlipX(c.FlipX);
    sprite.SetFlipY(c.FlipY);
    EXPECT_EQ(At(95, 55), Opaque(c.UpperLeft));
    EXPECT_EQ(At(105, 45), Opaque(c.LowerRight));
}

// Angles turn counterclockwise: after 90 degrees the red left half lies below the centre, so the
// upper point is blue and the lower one red. Mirroring by flip and by negative scale cancel each
// other. At a scale of 0.2 the 20 pixels shrink to 4, from 98 to 102, and both points miss the
// picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingPlacement,
    ::testing::Values(PlacementCase{"AsItIs", 0, {1, 1, 1}, false, false, Red, Blue},
                      PlacementCase{"FlipX", 0, {1, 1, 1}, true, false, Blue, Red},
                      PlacementCase{"FlipYKeepsColumns", 0, {1, 1, 1}, false, true, Red, Blue},
                      PlacementCase{"QuarterTurnPutsLeftBelow", 90, {1, 1, 1}, false, false, Blue, Red},
                      PlacementCase{"HalfTurn", 180, {1, 1, 1}, false, false, Blue, Red},
                      PlacementCase{"NegativeScaleMirrors", 0, {-1, 1, 1}, false, false, Blue, Red},
                      PlacementCase{"FlipAndNegativeScaleCancel", 0, {-1, 1, 1}, true, false, Red, Blue},
                      PlacementCase{"SmallScaleShrinks", 0, {0.2f, 0.2f, 1}, false, false, Background, Background}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST_F(Drawing, ChildrenFollowTheirParentsTurn) {
    GameObject& parent = scene->CreateObject("Parent");
    parent.GetTransform().SetLocalRotation(90);
    parent.GetTransform().SetLocalScale({2, 2, 1});
    // The parent's scale doubles the offset of 2 to 4 units and its turn points it upwards. The
    // picture's 20 pixels double as well, so it spans y 70 to 110 and the screen cuts it at 100.
    AddSprite("Child", Picture("sprites/halves.png", {Red, Blue}), {2, 0, 0}, &parent);
    // Local (2, 0) is world (0, 4): screen (100, 90). The picture is 40 pixels and turned,
    // red below and blue above.
    EXPECT_EQ(At(100, 80), Opaque(Red));
    EXPECT_EQ(At(100, 98), Opaque(Blue));
    EXPECT_EQ(At(100, 50), Opaque(Background));
}

TEST_F(Drawing, MissingOrBrokenImagesAreLoggedOnceAndNotDrawn) {
    LogCapture log;
    WriteImage("sprites/gone.png", {Red});
    auto gone = AssetDatabase::Current().Load<Sprite>("sprites/gone.png");
    // The sprite is loaded while its image still exists, and the image is removed before the first
    // frame, so the failure comes up when the picture is needed for drawing.
    std::filesystem::remove(content.Path() / "sprites/gone.png");
    AddSprite("Gone", gone, {-3, 0, 0});
    // A whole header but no picture data: the sprite loads, the picture cannot.
    WriteImage("sprites/cut.png", {Red});
    // A PNG has 8 bytes of signature and 25 of header chunk, 33 together, so 40 bytes keep the
    // header with the picture's size and cut off the data after it.
    std::filesystem::resize_file(content.Path() / "sprites/cut.png", 40);
    AddSprite("Cut", AssetDatabase::Current().Load<Sprite>("sprites/cut.png"), {3, 0, 0});
    AddSprite("Fine", Picture("sprites/blue.png", {Blue}));

    EXPECT_EQ(At(70, 50), Opaque(Background));
    EXPECT_EQ(At(130, 50), Opaque(Background));
    EXPECT_EQ(At(100, 50), Opaque(Blue));
    // One more frame, the fourth, so that an error logged in each frame would push the count above
    // the 2 expected.
    At(0, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite image sprites/gone.png: file not found"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite image sprites/cut.png: cannot be decoded"));
}

// A rectangle without a picture and one with a white picture must give identical pixels, including
// at partly covered edges. Each tint is drawn both ways and compared exactly, with no tolerance
// for rounding.
TEST_F(Drawing, PlainRectangleBlendsExactlyAsAWhitePictureTintedTheSame) {
    AddSprite("Red", Picture("sprites/red.png", {Red}), {-7, 0, 0});
    Canvas& canvas = MakeCanvas();
    auto white = Picture("sprites/white.png", {White});
    // Over the world's background and a picture, cut by the screen's edge, edges on
    // fractions of a pixel.
    std::vector<std::pair<int, int>> points{{0, 25}, {30, 40}, {54, 49}, {54, 50}, {55, 35}, {31, 20}};
    auto pixels = [&] {
        std::vector<Pixel> seen;
        for (auto [x, y] : points) seen.push_back(At(static_cast<float>(x), static_cast<float>(y)));
        return seen;
    };
    for (Color tint : {Color{0.3f, 0.6f, 0.9f, 0.5f}, Color{1, 0.2f, 0, 0.13f}, Color{0.5f, 0.5f, 0.5f, 0.97f},
                       Color{0.2f, 0.7f, 0.4f, 1}}) {
        // The rectangle runs from x -5.5 to 54.9 and y 20.3 to 50.3. The points at x 54, y 50 and
        // y 20 therefore sit on its broken edges, while the one at x 55 lies just outside.
        Image& plain = PlainImage("Plain", canvas.GetGameObject(), {-5.5f, 20.3f, 60.4f, 30}, tint);
        std::vector<Pixel> filled = pixels();
        plain.SetSprite(white);
        EXPECT_EQ(filled, pixels()) << "alpha " << tint.a;
        EXPECT_NE(filled[1], At(30, 60)) << "the rectangle is drawn";
        // Removed at once, so that the next tint is not drawn over this rectangle.
        engine->DestroyImmediate(plain.GetGameObject());
    }
}

TEST_F(Drawing, UiImageCoversTheWorld) {
    AddSprite("Red", Picture("sprites/red.png", {Red}), {3, 1, 0});
    // The panel covers [125, 135) by [55, 65) inside the sprite's [120, 140) by [50, 70), so the
    // sprite still shows around it.
    PlainImage("Panel", MakeCanvas().GetGameObject(), {125, 55, 10, 10}, Blue);
    EXPECT_EQ(At(130, 60), Opaque(Blue));
    EXPECT_EQ(At(122, 52), Opaque(Red));
}

TEST_F(Drawing, CanvasesDrawBySortingOrderThenHierarchy) {
    // The canvas with the higher order is made first. If the hierarchy alone decided, the lower
    // canvas would be drawn last and (10, 10) would be blue.
    Canvas& upper = MakeCanvas(1);
    Canvas& lower = MakeCanvas(0);
    PlainImage("Upper", upper.GetGameObject(), {0, 0, 50, 50}, Red);
    PlainImage("Lower", lower.GetGameObject(), {0, 0, 50, 50}, Blue);
    GameObject& back = PlainImage("Back", lower.GetGameObject(), {60, 0, 20, 20}, Blue).GetGameObject();
    // Placed relative to its parent, so it covers x 60 to 70 and y 0 to 10 and leaves the rest of
    // Back visible.
    PlainImage("Front", back, {0, 0, 10, 10}, Green);
    EXPECT_EQ(At(10, 10), Opaque(Red));
    EXPECT_EQ(At(65, 5), Opaque(Green)) << "a child is drawn over its parent";
    EXPECT_EQ(At(75, 15), Opaque(Blue));
}

// The alphas of two nested groups and the colour they leave. With 0.5 in both, the panel has 0.25:
// blue is 255 * 0.25, about 64, and red keeps the other 191.
struct GroupCase {
    const char* Name;
    float Outer, Inner;
    // Blue over red with the combined alpha.
    Color Seen;
};

class DrawingGroups : public Drawing, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(DrawingGroups, AlphaIsMultipliedDownTheTree) {
    const GroupCase& c = GetParam();
    AddSprite("Red", Picture("sprites/red.png", {Red}));
    // Covers the screen but has no image, so it adds nothing to the picture and only carries the
    // outer group.
    GameObject& outer = Element("Outer", MakeCanvas().GetGameObject(), {0, 0, 200, 100});
    outer.AddComponent<CanvasGroup>().SetAlpha(c.Outer);
    Image& panel = PlainImage("Panel", outer, {90, 40, 20, 20}, Blue);
    panel.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(c.Inner);
    EXPECT_TRUE(Near(At(100, 50), c.Seen)) << At(100, 50);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawingGroups,
                         ::testing::Values(GroupCase{"Opaque", 1, 1, Blue}, GroupCase{"HiddenByItsGroup", 1, 0, Red},
                                           GroupCase{"HiddenByAGroupAbove", 0, 1, Red},
                                           GroupCase{"Half", 0.5f, 1, {127 / 255.0f, 0, 128 / 255.0f}},
                                           GroupCase{"HalfOfHalf", 0.5f, 0.5f, {191 / 255.0f, 0, 64 / 255.0f}}),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

// Three ways to hide UI, one for each rectangle: the image is disabled, its object is inactive, or
// its canvas is disabled. The points at x 10, 40 and 70 are the middles of the three.
TEST_F(Drawing, DisabledAndInactiveUiIsNotDrawn) {
    GameObject& canvas = MakeCanvas().GetGameObject();
    PlainImage("Off", canvas, {0, 0, 20, 20}, Red).SetEnabled(false);
    PlainImage("Hidden", canvas, {30, 0, 20, 20}, Red).GetGameObject().SetActive(false);
    Canvas& second = MakeCanvas();
    PlainImage("InDisabledCanvas", second.GetGameObject(), {60, 0, 20, 20}, Red);
    second.SetEnabled(false);
    for (float x : {10.0f, 40.0f, 70.0f}) EXPECT_EQ(At(x, 10), Opaque(Background)) << x;
}

struct FillCase {
    const char* Name;
    FillMethod Method;
    // Points of the 40 x 20 rectangle at (20, 20): inside the filled part and outside it.
    Vector2 Filled, Empty;
};

class DrawingFill : public Drawing, public ::testing::WithParamInterface<FillCase> {};

// The bar covers [20, 60) by [20, 40). Half of it ends at x 40 when filled horizontally and at y
// 30 when filled vertically, and the points of each case lie 2 pixels to either side of that line.
TEST_P(DrawingFill, HalfFilledImageCoversHalfItsRectangle) {
    const FillCase& c = GetParam();
    Image& bar = PlainImage("Bar", MakeCanvas().GetGameObject(), {20, 20, 40, 20}, Green);
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(c.Method);
    bar.SetFillAmount(0.5f);
    EXPECT_EQ(At(c.Filled.x, c.Filled.y), Opaque(Green));
    EXPECT_EQ(At(c.Empty.x, c.Empty.y), Opaque(Background));
    // An amount of 0 must leave nothing, not even where the bar was filled before.
    bar.SetFillAmount(0);
    EXPECT_EQ(At(c.Filled.x, c.Filled.y), Opaque(Background));
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawingFill,
                         ::testing::Values(FillCase{"Horizontal", FillMethod::Horizontal, {38, 30}, {42, 30}},
                                           FillCase{"Vertical", FillMethod::Vertical, {50, 28}, {50, 32}}),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST_F(Drawing, FilledPictureShowsOnlyTheFilledPartOfThePicture) {
    Image& bar = PlainImage("Bar", MakeCanvas().GetGameObject(), {20, 20, 40, 20}, White);
    bar.SetSprite(Picture("sprites/halves.png", {Red, Blue}));
    bar.SetType(ImageType::Filled);
    // No fill method is set, so this relies on the default filling from the left. The filled half
    // covers x 20 to 40, which is exactly the red half of the picture.
    bar.SetFillAmount(0.5f);
    // Squeezing the whole picture into the filled half would show blue there.
    EXPECT_EQ(At(24, 30), Opaque(Red));
    EXPECT_EQ(At(36, 30), Opaque(Red));
    EXPECT_EQ(At(44, 30), Opaque(Background));
}

TEST_F(Drawing, MasksClipTheirSubtree) {
    GameObject& viewport = Element("Viewport", MakeCanvas().GetGameObject(), {20, 20, 40, 40});
    viewport.AddComponent<RectMask>();
    // Content covers x 40 to 100 on the screen, since its place is relative to the viewport, and
    // the mask ends at x 60. Both points lie inside Content, so only the mask can hide the one at
    // 65.
    PlainImage("Content", viewport, {20, 0, 60, 20}, Green);
    EXPECT_EQ(At(55, 30), Opaque(Green));
    EXPECT_EQ(At(65, 30), Opaque(Background));
}

// The box around every pixel that is not the background.
std::optional<Rect> DrawnBox(OffscreenRenderer& offscreen, Pixel background) {
    // Draws a frame of its own, so callers see the scene as it is now. The comparison is exact, so
    // the faint pixels at the edges of letters count as drawn.
    offscreen.Draw();
    // The box starts inside out, so that the first pixel found sets all four bounds; a maxX still
    // at -1 means that nothing was drawn.
    int minX = offscreen.Width(), minY = offscreen.Height(), maxX = -1, maxY = -1;
    for (int y = 0; y < offscreen.Height(); ++y)
        for (int x = 0; x < offscreen.Width(); ++x)
            if (!(offscreen.PixelAt(x, y) == background)) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return std::nullopt;
    // The far edges are exclusive, hence the + 1: a single pixel at (5, 7) gives a box of 1 x 1 at
    // (5, 7).
    return Rect{float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1)};
}

struct TextCase {
    Alignment Where;
    // Where the text's box must lie inside the label at (10, 10), 180 x 80.
    float MinX, MaxX, MinY, MaxY;
};

class DrawingLabels : public Drawing, public ::testing::WithParamInterface<TextCase> {};

// Checks where the drawn letters lie rather than their shapes. The limits leave room for
// differences between fonts but are narrow enough to tell the alignments apart.
TEST_P(DrawingLabels, TextSitsInsideItsRectangleAsAligned) {
    const TextCase& c = GetParam();
    Text& label = Element("Label", MakeCanvas().GetGameObject(), {10, 10, 180, 80}).AddComponent<Text>();
    label.SetText("Hi");
    label.SetFontSize(20);
    label.SetColor(White);
    label.SetAlignment(c.Where);
    std::optional<Rect> box = DrawnBox(*offscreen, Opaque(Background));
    ASSERT_TRUE(box);
    EXPECT_GE(box->x, c.MinX);
    EXPECT_LE(box->xMax(), c.MaxX);
    EXPECT_GE(box->y, c.MinY);
    EXPECT_LE(box->yMax(), c.MaxY);
    EXPECT_GT(box->width, 10) << "two letters of 20 pixels";
}

// The label spans x 10 to 190 and y 10 to 90. Each case allows an area 40 pixels wide and 30 high
// at the aligned corner or about the centre (100, 50); the upper one has the larger y.
INSTANTIATE_TEST_SUITE_P(Cases, DrawingLabels,
                         ::testing::Values(TextCase{Alignment::UpperLeft, 10, 50, 60, 90},
                                           TextCase{Alignment::MiddleCenter, 80, 120, 35, 65},
                                           TextCase{Alignment::LowerRight, 150, 190, 10, 40}));

TEST_F(Drawing, TextTakesItsColourAndGroupAlpha) {
    GameObject& label = Element("Label", MakeCanvas().GetGameObject(), {0, 0, 200, 100});
    Text& text = label.AddComponent<Text>();
    text.SetText("H");
    text.SetFontSize(80);
    text.SetColor(Red);
    text.SetAlignment(Alignment::MiddleCenter);
    offscreen->Draw();
    int red = 0;
    // Counts only pixels of full red along one row through the middle, so the blended edges of the
    // letter do not add to the sum.
    for (int x = 60; x < 140; ++x) red += offscreen->PixelAt(x, 50) == Opaque(Red);
    EXPECT_GT(red, 8) << "the stems of the H are solid";
    // The group sits on the label's own object, and an alpha of 0 must leave no pixel of the text
    // at all.
    label.AddComponent<CanvasGroup>().SetAlpha(0);
    EXPECT_EQ(DrawnBox(*offscreen, Opaque(Background)), std::nullopt);
}

TEST_F(Drawing, WorldTextIsPlacedAndSortedWithTheSprites) {
    GameObject& sign = scene->CreateObject("Sign");
    sign.GetTransform().SetPosition({-5, 0, 0});
    WorldText& text = sign.AddComponent<WorldText>();
    text.SetText("Hi");
    // World text is measured in units: 2 units at 10 pixels each make 20 pixels, the limit for the
    // box's height below.
    text.SetFontSize(2);
    text.SetColor(White);
    text.SetAlignment(Alignment::MiddleLeft);
    std::optional<Rect> box = DrawnBox(*offscreen, Opaque(Background));
    ASSERT_TRUE(box);
    // The left middle of the text sits at world (-5, 0): screen (50, 50).
    EXPECT_GE(box->x, 50);
    EXPECT_LE(box->x, 55);
    EXPECT_LT(box->y, 50);
    EXPECT_GT(box->yMax(), 50);
    EXPECT_LE(box->height, 20);

    SpriteRenderer& cover = AddSprite("Cover", Picture("sprites/blue.png", {Blue}), {-4, 0, 0});
    // Scaled to 10 units, the sprite covers x 10 to 110 and the full height of the screen, and
    // with it the whole box of the text.
    cover.GetTransform().SetLocalScale({5, 5, 1});
    // Looks through the box found before the cover was added. Any pixel there that is not the
    // cover's blue must come from the text.
    auto textShows = [&] {
        offscreen->Draw();
        for (int y = int(box->y); y < int(box->yMax()); ++y)
            for (int x = int(box->x); x < int(box->xMax()); ++x)
                if (!(offscreen->PixelAt(x, y) == Opaque(Blue))) return true;
        return false;
    };
    EXPECT_FALSE(textShows()) << "the sprite later in the hierarchy hides the text";
    // Sorting order comes before hierarchy for text as it does for sprites, so 1 lifts the text
    // above the cover.
    text.SetSortingOrder(1);
    EXPECT_TRUE(textShows());
}

TEST_F(Drawing, FollowsTheScreenSize) {
    AddSprite("Red", Picture("sprites/red.png", {Red}));
    // Draws one frame at the old size, so that the renderer has to change size and does not merely
    // start at the new one.
    At(0, 0);
    EXPECT_EQ(offscreen->Width(), 200);
    Screen::Set(300, 120, 96);
    // 12 pixels per unit about (150, 60).
    EXPECT_EQ(At(160, 60), Opaque(Red));
    EXPECT_EQ(offscreen->Width(), 300);
    EXPECT_EQ(offscreen->Height(), 120);
}

} // namespace
} // namespace hog
