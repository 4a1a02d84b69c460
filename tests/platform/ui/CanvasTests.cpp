/*
 * Checks where canvases lie, how they scale and how they stack, by reading world corners, the
 * scale factor, raycast hits and captured log lines. A root screen canvas takes its rectangle from
 * the screen, while a nested one keeps the placement it was given. In the corner arrays, index 0
 * is the corner with the smallest x and y, and index 2 the one opposite.
 */
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace hog {
namespace {

using Canvases = test::UiFixture;

TEST_F(Canvases, ScreenCanvasCoversTheScreenWhateverItsFileSaid) {
    RectTransform& root = RectOf(canvas->GetGameObject());
    // The screen is resized after the canvas exists, and the corners are read without a frame in
    // between.
    Screen::Set(1024, 768, 96);
    Vector3 corners[4];
    root.GetWorldCorners(corners);
    EXPECT_EQ(corners[0], (Vector3{0, 0, 0}));
    EXPECT_EQ(corners[2], (Vector3{1024, 768, 0}));

    GameObject& other = scene->CreateObject("Other", nullptr, TransformKind::Rect);
    // Size and scale are set before the Canvas is added, so the component has to override values
    // that are already there.
    RectOf(other).SetSizeDelta({10, 10});
    RectOf(other).SetLocalScale({3, 3, 1});
    other.AddComponent<Canvas>();
    RectOf(other).GetWorldCorners(corners);
    EXPECT_EQ(corners[0], (Vector3{0, 0, 0}));
    EXPECT_EQ(corners[2], (Vector3{1024, 768, 0}));
}

TEST_F(Canvases, AReferenceResolutionScalesUnitsByTheShorterSideAndFollowsTheScreen) {
    canvas->SetReferenceResolution({1280, 720});
    // An element laid out for the reference: 128 units high along the bottom edge.
    GameObject& strip = Element("Strip", {0, 0, 0, 128});
    // Anchors from 0 to 1 in x tie the width to the canvas, and a size delta of 0 adds nothing to
    // it. In y both anchors are 0, so the height is the 128 units alone.
    RectOf(strip).SetAnchorMin({0, 0});
    RectOf(strip).SetAnchorMax({1, 0});
    RectOf(strip).SetPivot({0.5f, 0});
    RectOf(strip).SetSizeDelta({0, 128});
    RectOf(strip).SetAnchoredPosition({0, 0});
    struct Case {
        int Width, Height;
        float Scale;
    };
    // The scale is the screen's shorter side over the reference's shorter side: 1080 / 720 = 1.5.
    // At 1024x768 the widths would give 0.8 instead, and at 720x1280 the heights would give about
    // 1.78, so these two rows tell the rules apart.
    for (Case c : {Case{1280, 720, 1},
                   {854, 480, 480.0f / 720},
                   {2400, 1080, 1.5f},
                   {1024, 768, 768.0f / 720},
                   {720, 1280, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.Width << "x" << c.Height);
        Screen::Set(c.Width, c.Height, 96);
        Step();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.Scale);
        Vector3 corners[4];
        RectOf(canvas->GetGameObject()).GetWorldCorners(corners);
        // The canvas size in units is multiplied back by a fractional scale, so the corners are
        // compared with a tolerance.
        EXPECT_NEAR(corners[0].x, 0, 1e-3f);
        EXPECT_NEAR(corners[0].y, 0, 1e-3f);
        EXPECT_NEAR(corners[2].x, c.Width, 1e-3f) << "the canvas still covers the screen";
        EXPECT_NEAR(corners[2].y, c.Height, 1e-3f);
        RectOf(strip).GetWorldCorners(corners);
        EXPECT_NEAR(corners[2].x - corners[0].x, c.Width, 1e-2f) << "stretched across";
        // At 2400x1080 the strip is 128 * 1.5 = 192 pixels high.
        EXPECT_NEAR(corners[2].y - corners[0].y, 128 * c.Scale, 1e-2f) << "its height scaled";
    }
    canvas->SetReferenceResolution({0, 0});
    EXPECT_EQ(canvas->ScaleFactor(), 1) << "no reference: screen pixels";
}

TEST_F(Canvases, NestedCanvasKeepsItsOwnPlacement) {
    GameObject& panel = Element("Panel", {10, 20, 100, 50});
    // Adding a Canvas below another leaves the rectangle alone, unlike on a root object.
    panel.AddComponent<Canvas>();
    Vector3 corners[4];
    RectOf(panel).GetWorldCorners(corners);
    EXPECT_EQ(corners[0], (Vector3{10, 20, 0}));
    EXPECT_EQ(Canvas::ScreenCanvases(), std::vector<Canvas*>{canvas}) << "it belongs to its root's tree";
}

TEST_F(Canvases, AmongEqualSortingOrdersTheLaterEnabledIsOnTop) {
    Canvas& second = MakeCanvas("Second", 0);
    Image& first = Element("First", {0, 0, 100, 100}).AddComponent<Image>();
    Image& over = Element("Over", second.GetGameObject(), {0, 0, 100, 100}).AddComponent<Image>();
    EXPECT_EQ(EventSystem::Current().RaycastAll({50, 50}).front(), &over);

    // Switching the object off and on makes its canvas the later enabled one, which brings First
    // above Over with no change of sorting order.
    canvas->GetGameObject().SetActive(false);
    canvas->GetGameObject().SetActive(true);
    EXPECT_EQ(EventSystem::Current().RaycastAll({50, 50}).front(), &first);
}

TEST_F(Canvases, UiComponentsOnPlainObjectsAreReported) {
    // The capture has to exist before the components are added, since no frame runs before the log
    // is checked.
    LogCapture log;
    GameObject& plain = scene->CreateObject("Plain");
    plain.AddComponent<Canvas>();
    plain.AddComponent<Image>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Canvas on 'Plain': a canvas needs a rect transform"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Image on 'Plain': a UI element needs a rect transform"));
}

} // namespace
} // namespace hog
