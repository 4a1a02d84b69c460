/*
 * Checks that a scroll view converts between normalized positions and the place of its content,
 * and that dragging scrolls without clicking what lies beneath. SetUp nests the content in a
 * masked viewport inside the scroll view, so ContentCorner on the screen shows how far it has
 * moved. Position 0 shows the left or bottom end and 1 the right or top end, which means that the
 * content moves against the direction of scrolling.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

// A 200 x 100 viewport at (100, 100) on the screen over a 600 x 400 content.
class ScrollViews : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& view = Element("Scroll", {100, 100, 200, 100});
        view.AddComponent<Image>();
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& viewport = Element("Viewport", view, {0, 0, 200, 100});
        viewport.AddComponent<RectMask>();
        GameObject& contentObject = Element("Content", viewport, {0, 0, 600, 400});
        contentObject.AddComponent<Image>();
        contentRect = &RectOf(contentObject);
        scroll->SetViewport(&RectOf(viewport));
        scroll->SetContent(contentRect);
    }

    // The content's lower left corner on the screen.
    Vector2 ContentCorner() const {
        Vector3 corners[4];
        contentRect->GetWorldCorners(corners);
        return corners[0].XY();
    }

    ScrollRect* scroll = nullptr;
    RectTransform* contentRect = nullptr;
};

struct ScrollCase {
    const char* Name;
    Axis Along;
    float Position;
    // The content's lower left corner on the screen at that position.
    Vector2 Corner;
};

class ScrollPositions : public ScrollViews, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollPositions, NormalizedPositionMovesTheContentAndReadsBack) {
    const ScrollCase& c = GetParam();
    // The corner lies at 100 minus the position times the hidden length: a vertical 0.25 of 300
    // gives 100 - 75 = 25.
    scroll->SetNormalizedPosition(c.Along, c.Position);
    EXPECT_NEAR(ContentCorner().x, c.Corner.x, 1e-3f);
    EXPECT_NEAR(ContentCorner().y, c.Corner.y, 1e-3f);
    EXPECT_NEAR(scroll->NormalizedPosition(c.Along), c.Position, 1e-5f);

    // And the other way: a content moved by hand reads as the position.
    contentRect->SetAnchoredPosition({0, 0});
    // An anchored position of zero puts the corner at (100, 100), so the difference from there is
    // the position to set.
    Vector2 shift = c.Corner - Vector2{100, 100};
    contentRect->SetAnchoredPosition(shift);
    EXPECT_NEAR(scroll->NormalizedPosition(c.Along), c.Position, 1e-5f);
}

// Horizontally 400 units are hidden, vertically 300; the other axis keeps its place.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollPositions,
                         ::testing::Values(ScrollCase{"LeftEnd", Axis::Horizontal, 0, {100, 100}},
                                           ScrollCase{"Middle", Axis::Horizontal, 0.5f, {-100, 100}},
                                           ScrollCase{"RightEnd", Axis::Horizontal, 1, {-300, 100}},
                                           ScrollCase{"BottomEnd", Axis::Vertical, 0, {100, 100}},
                                           ScrollCase{"Quarter", Axis::Vertical, 0.25f, {100, 25}},
                                           ScrollCase{"TopEnd", Axis::Vertical, 1, {100, -200}}),
                         [](const auto& testCase) { return testCase.param.Name; });

TEST_F(ScrollViews, ContentThatFitsReadsAsOneEnd) {
    // At 150 x 80 nothing is hidden, so there is no length to take a fraction of. The reading is
    // then exactly 0 or 1, depending on whether the content has moved to the left.
    contentRect->SetSizeDelta({150, 80});
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    contentRect->SetAnchoredPosition({-10, 0});
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 1);
}

TEST_F(ScrollViews, ScaledContentScrollsByItsShownSize) {
    // The content's own size stays 600; only the scale makes it 300 wide against a viewport of
    // 200.
    contentRect->SetLocalScale({0.5f, 0.5f, 1});
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(ContentCorner().x, 100 - 100, 1e-3f) << "300 shown, 100 hidden";
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-5f);
}

TEST_F(ScrollViews, DraggingMovesTheContentWithinItsEndsAndClicksNothing) {
    GameObject& entry = Element("Entry", contentRect->GetGameObject(), {0, 0, 100, 100});
    entry.AddComponent<Image>();
    auto& button = entry.AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Add([&clicks] { ++clicks; });
    scroll->SetVertical(false);

    // The press lands on the entry's button, which spans (100, 100)-(200, 200), and the drag has
    // to take the gesture over from it.
    Press({150, 150});
    Hold({145, 152});
    EXPECT_EQ(ContentCorner().x, 100) << "below the drag threshold";
    // Once past the threshold, the whole way from the press counts: 150 - 120 = 30, so the corner
    // goes from 100 to 70.
    Hold({120, 160});
    EXPECT_NEAR(ContentCorner().x, 70, 1e-3f);
    EXPECT_NEAR(ContentCorner().y, 100, 1e-3f) << "vertical scrolling is off";
    // The pointer is now 650 left of the press, but the content stops after the 400 that are
    // hidden.
    Hold({-500, 160});
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-5f);
    Release({-500, 160});
    EXPECT_EQ(clicks, 0);

    Hover({150, 150});
    // With the content's corner at -300 the entry ends at x = -200, so this complete tap meets
    // only the content behind it.
    Tap({150, 150});
    EXPECT_EQ(clicks, 0) << "the entry scrolled away from under the pointer";
}

} // namespace
} // namespace hog
