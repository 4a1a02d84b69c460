/*
 * Checks that a renderer which copies unchanged steps from the frame before still shows the pixels
 * that one starting from nothing would draw. The KeptFrame fixture builds a still scene, Settle()
 * draws it twice so that there is something to copy, and a test then changes one thing and draws
 * again. Two measures judge the result: the kept steps counted against the steps of the last
 * frame, and a comparison pixel by pixel with a second renderer. The screen is 200 x 100 pixels
 * with y upwards and 10 pixels per unit, so world (0, 0) is screen (100, 50).
 */
#include "platform/backend/DrawingFixture.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hog {
namespace {

using namespace test;

// A still scene: a red picture under a blue one that covers its right part, a plain green
// block, a world text and a canvas with a white panel and a label.
class KeptFrame : public DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // Red covers screen x 70 to 90 and Blue 80 to 100, so (85, 50) lies in their overlap and
        // tells which of the two is on top.
        red = &AddSprite("Red", Picture("sprites/red.png", {Red}), {-2, 0, 0});
        blue = &AddSprite("Blue", Picture("sprites/blue.png", {Blue}), {-1, 0, 0});
        // 20 pixels at 10 per unit make 2 units, so the block covers x 140 to 160 and y 60 to 80
        // on the screen.
        block = &AddSprite("Block", Sprite::Make("block", 20, 20, 10), {5, 2, 0});
        block->SetColor(Green);
        GameObject& sign = scene->CreateObject("Sign");
        sign.GetTransform().SetPosition({3, -3, 0});
        sign.AddComponent<WorldText>().SetText("Hi");
        sign.GetComponent<WorldText>()->SetFontSize(2);
        GameObject& canvas = MakeCanvas().GetGameObject();
        panel = &PlainImage("Panel", canvas, {160, 5, 30, 20}, White);
        label = &Element("Label", canvas, {10, 70, 60, 25}).AddComponent<Text>();
        label->SetText("Go");
        label->SetFontSize(20);
        label->SetColor(Red);
    }

    // Two frames, so that the second is copied from what the first kept.
    void Settle() {
        offscreen->Draw();
        offscreen->Draw();
    }
    size_t KeptSteps() { return offscreen->Scene()->Frames().KeptSteps(); }
    size_t Steps() { return offscreen->Scene()->Frames().Steps(); }

    // The first pixel at which the frame drawn differs from one drawn afresh by a renderer
    // that has kept nothing, as "x, y"; empty when they are the same.
    std::string FirstDifferenceFromAFreshDrawing() {
        // Built on the same engine, so both renderers draw the same scene in the same state and
        // differ only in what they have kept.
        OffscreenRenderer fresh(*engine);
        fresh.Draw();
        // The sizes must agree first, since the loops read both frames at the same coordinates.
        if (fresh.Width() != offscreen->Width() || fresh.Height() != offscreen->Height()) return "the size";
        for (int y = 0; y < fresh.Height(); ++y)
            for (int x = 0; x < fresh.Width(); ++x)
                if (!(fresh.PixelAt(x, y) == offscreen->PixelAt(x, y)))
                    return std::to_string(x) + ", " + std::to_string(y);
        return {};
    }

    // Components of objects in the fixture's scene, found again here so that tests can change
    // them; the pointers own nothing.
    SpriteRenderer* red = nullptr;
    SpriteRenderer* blue = nullptr;
    SpriteRenderer* block = nullptr;
    Image* panel = nullptr;
    Text* label = nullptr;
};

TEST_F(KeptFrame, AStillFrameIsCopiedWholeWithTheSamePixels) {
    Settle();
    // Guards the next check, which would also hold if both counts were 0.
    EXPECT_GT(Steps(), 5u);
    EXPECT_EQ(KeptSteps(), Steps()) << "nothing is painted again";
    EXPECT_EQ(FirstDifferenceFromAFreshDrawing(), "");
    EXPECT_EQ(offscreen->PixelAt(85, 50), Opaque(Blue));
    EXPECT_EQ(offscreen->PixelAt(175, 15), Opaque(White));
}

// One change to the still scene. Change takes the base fixture because KeptFrameChange needs this
// struct for its own declaration. The cases cast back to KeptFrameChange, which is valid because
// only that fixture's test calls Change.
struct ChangeCase {
    const char* Name;
    std::function<void(KeptFrame&)> Change;
    // A screen pixel whose colour the change makes, checked in the first frame after it.
    int X, Y;
    // Must differ from the colour the pixel had before, or the case would pass without the change
    // being seen.
    Color Shows;
};

// Opens the protected parts of the fixture to the case lambdas, which are not members and could
// not reach them otherwise.
class KeptFrameChange : public KeptFrame, public ::testing::WithParamInterface<ChangeCase> {
public:
    SpriteRenderer& Red() { return *red; }
    SpriteRenderer& Blue() { return *blue; }
    SpriteRenderer& Block() { return *block; }
    Image& Panel() { return *panel; }
    Camera& View() { return *camera; }
    std::shared_ptr<Sprite> GreenPicture() { return Picture("sprites/green.png", {Green}); }
};

TEST_P(KeptFrameChange, ShowsInTheNextFrame) {
    const ChangeCase& c = GetParam();
    Settle();
    // The change has to meet a frame that was copied whole; if everything were painted again
    // anyway, a missed change would go unnoticed.
    ASSERT_EQ(KeptSteps(), Steps());
    c.Change(*this);
    offscreen->Draw();
    EXPECT_EQ(offscreen->PixelAt(c.X, c.Y), Opaque(c.Shows));
    EXPECT_EQ(FirstDifferenceFromAFreshDrawing(), "");
    offscreen->Draw();
    EXPECT_EQ(KeptSteps(), Steps()) << "a frame after the change is copied whole again";
    EXPECT_EQ(FirstDifferenceFromAFreshDrawing(), "");
}

// Each pixel is picked from the scene's layout. The block's corner at (141, 61), for example, is
// green until a turn of 45 degrees pulls the corner away and leaves the background there.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptFrameChange,
    ::testing::Values(
        ChangeCase{"CameraMoves",
                   [](KeptFrame& f) {
                       // With the view centred on x -1, Blue covers screen x 90 to 110; before the
                       // move it ended at 100, so 105 was background.
                       static_cast<KeptFrameChange&>(f).View().GetTransform().SetPosition({-1, 0, -10});
                   },
                   105, 50, Blue},
        ChangeCase{"CameraBackground",
                   [](KeptFrame& f) { static_cast<KeptFrameChange&>(f).View().SetBackgroundColor(Green); }, 60, 20,
                   Green},
        ChangeCase{"SpriteMoves",
                   [](KeptFrame& f) {
                       // Blue's centre goes to screen x 40, which uncovers Red at (85, 50).
                       static_cast<KeptFrameChange&>(f).Blue().GetTransform().SetLocalPosition({-6, 0, 0});
                   },
                   85, 50, Red},
        ChangeCase{"SpriteTurns",
                   [](KeptFrame& f) { static_cast<KeptFrameChange&>(f).Block().GetTransform().SetLocalRotation(45); },
                   141, 61, Background},
        ChangeCase{"PictureChanges",
                   [](KeptFrame& f) {
                       auto& g = static_cast<KeptFrameChange&>(f);
                       g.Blue().SetSprite(g.GreenPicture());
                   },
                   85, 50, Green},
        ChangeCase{"ColourChanges", [](KeptFrame& f) { static_cast<KeptFrameChange&>(f).Block().SetColor(Blue); }, 150,
                   70, Blue},
        ChangeCase{"ObjectHidden",
                   [](KeptFrame& f) { static_cast<KeptFrameChange&>(f).Blue().GetGameObject().SetActive(false); }, 85,
                   50, Red},
        ChangeCase{"RendererDisabled", [](KeptFrame& f) { static_cast<KeptFrameChange&>(f).Block().SetEnabled(false); },
                   150, 70, Background},
        ChangeCase{"OrderChanges", [](KeptFrame& f) { static_cast<KeptFrameChange&>(f).Red().SetSortingOrder(1); }, 85,
                   50, Red},
        ChangeCase{"PanelColour", [](KeptFrame& f) { static_cast<KeptFrameChange&>(f).Panel().SetColor(Blue); }, 175,
                   15, Blue},
        ChangeCase{"PanelHidden",
                   [](KeptFrame& f) { static_cast<KeptFrameChange&>(f).Panel().GetGameObject().SetActive(false); }, 175,
                   15, Background}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

// The canvas is drawn over the world, so a new panel colour leaves the steps before it valid: some
// steps are kept, but fewer than all.
TEST_F(KeptFrame, AChangeOnTopKeepsWhatLiesBelowIt) {
    Settle();
    size_t all = Steps();
    panel->SetColor(Blue);
    offscreen->Draw();
    EXPECT_GT(KeptSteps(), 0u) << "the world below the panel stays kept";
    EXPECT_LT(KeptSteps(), all);
    EXPECT_EQ(FirstDifferenceFromAFreshDrawing(), "");
}

TEST_F(KeptFrame, ANewLabelShowsInTheNextFrame) {
    Settle();
    label->SetText("Stop");
    offscreen->Draw();
    EXPECT_EQ(FirstDifferenceFromAFreshDrawing(), "");
}

TEST_F(KeptFrame, AChangeAfterTheKeptPartStaysInsideTheViewport) {
    // The view is now 100 pixels wide, still at 10 pixels per unit, about (50, 50).
    camera->SetViewportRect({0, 0, 0.5f, 1});
    // Above the rest, across the viewport's right edge at screen x 100.
    SpriteRenderer& edge = AddSprite("Edge", Picture("sprites/white.png", {White}), {5, 0, 0});
    Settle();
    // Edge spans x 90 to 110. Painting it again over the kept part must still stop at 100, so 96
    // turns blue and 102 stays black.
    edge.SetColor(Blue);
    offscreen->Draw();
    EXPECT_GT(KeptSteps(), 0u);
    EXPECT_EQ(offscreen->PixelAt(96, 50), Opaque(Blue));
    EXPECT_EQ(offscreen->PixelAt(102, 50), Black);
    EXPECT_EQ(FirstDifferenceFromAFreshDrawing(), "");
}

TEST_F(KeptFrame, PicturesMadeInTheBackgroundKeepNothing) {
    // Replaces the fixture's renderer, so the frames kept by the earlier one cannot count here.
    offscreen = std::make_unique<OffscreenRenderer>(*engine, RasterTiming::Background);
    offscreen->Draw();
    offscreen->Scene()->DrawComplete();
    Settle();
    EXPECT_GT(Steps(), 5u);
    EXPECT_EQ(KeptSteps(), 0u);
    EXPECT_EQ(offscreen->PixelAt(85, 50), Opaque(Blue));
}

TEST_F(KeptFrame, ANewScreenSizeDrawsAfresh) {
    Settle();
    // A kept frame of 200 x 100 cannot serve one of 300 x 120, so the first frame keeps nothing
    // and the second is copied whole again.
    Screen::Set(300, 120, 96);
    offscreen->Draw();
    EXPECT_EQ(KeptSteps(), 0u);
    EXPECT_EQ(FirstDifferenceFromAFreshDrawing(), "");
    offscreen->Draw();
    EXPECT_EQ(KeptSteps(), Steps());
    EXPECT_EQ(FirstDifferenceFromAFreshDrawing(), "");
}

} // namespace
} // namespace hog
