/*
 * Checks how a camera maps world points to screen pixels and back, against numbers worked out by
 * hand, and which camera counts as the main one. The screen's size is shared state, so a test that
 * depends on pixels calls Screen::Set before it converts anything. Parameterised cases build one
 * camera each and run it through both directions and the corners of its view. The remaining tests
 * cover views with no area and the choice of main camera as cameras are switched on and off.
 */
#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "testing/EngineFixture.h"
#include "testing/ExpectNear.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using test::ExpectNear;

// A pixel's thousandth, after a projection and back.
constexpr float PixelTolerance = 1e-3f;

class CameraFixture : public test::EngineFixture {
protected:
    // The first call makes the scene and later calls add to it, in creation order. The scene stays
    // inactive until Activate, and the conversions work without it. At the default z of -10, a
    // point at z 0 has depth 10.
    Camera& MakeCamera(const char* name, Vector3 position = {0, 0, -10}) {
        if (!scene) scene = &engine->NewScene("Cameras");
        GameObject& object = scene->CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Camera>();
    }
    void Activate() { engine->ActivateScene(*scene); }

    // Null until the first MakeCamera, which therefore has to come before Activate.
    Scene* scene = nullptr;
};

// One view with a pair of points that map to each other. Size is half the visible height in world
// units; Screen counts pixels upwards from the bottom and holds the distance from the camera in z.
// In the first case z 3 seen from -10 gives 13.
struct ViewCase {
    const char* Name;
    int ScreenWidth, ScreenHeight;
    Rect Viewport;
    Vector3 CameraPosition;
    float Size;
    Vector3 World;
    Vector3 Screen;
};

class CameraConversion : public CameraFixture, public ::testing::WithParamInterface<ViewCase> {
protected:
    Camera& Make() {
        const ViewCase& c = GetParam();
        Screen::Set(c.ScreenWidth, c.ScreenHeight, 96);
        Camera& camera = MakeCamera("Camera", c.CameraPosition);
        camera.SetViewportRect(c.Viewport);
        camera.SetOrthographicSize(c.Size);
        return camera;
    }
};

TEST_P(CameraConversion, WorldToScreen) {
    ExpectNear(Make().WorldToScreenPoint(GetParam().World), GetParam().Screen, PixelTolerance);
}

TEST_P(CameraConversion, ScreenToWorld) {
    ExpectNear(Make().ScreenToWorldPoint(GetParam().Screen), GetParam().World, PixelTolerance);
}

TEST_P(CameraConversion, ViewportCornersSpanTheVisibleArea) {
    Camera& camera = Make();
    const ViewCase& c = GetParam();
    Rect pixels = camera.PixelRect();
    // The size covers half the height, so the aspect of the clipped viewport gives half the width:
    // 5 * 1280 / 720 = 8.89 units for the first case, which at 72 pixels a unit is the 640 from
    // centre to edge.
    float halfWidth = c.Size * camera.Aspect();
    Vector3 lowerLeft{c.CameraPosition.x - halfWidth, c.CameraPosition.y - c.Size, 0};
    Vector3 upperRight{c.CameraPosition.x + halfWidth, c.CameraPosition.y + c.Size, 0};
    ExpectNear(camera.WorldToScreenPoint(lowerLeft), {pixels.x, pixels.y, -c.CameraPosition.z}, PixelTolerance);
    ExpectNear(camera.WorldToScreenPoint(upperRight), {pixels.xMax(), pixels.yMax(), -c.CameraPosition.z},
               PixelTolerance);
}

// Pixels per world unit are the viewport's pixel height over twice the size.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversion,
    ::testing::Values(
        // 72 pixels per unit around (640, 360).
        ViewCase{"FullScreen1280x720", 1280, 720, {0, 0, 1, 1}, {0, 0, -10}, 5, {2, -1, 3}, {784, 288, 13}},
        // 96 pixels per unit around (512, 384), looking at (3, 2).
        ViewCase{"MovedCamera1024x768", 1024, 768, {0, 0, 1, 1}, {3, 2, -10}, 4, {4, 0, 0}, {608, 192, 10}},
        // Viewport (0, 72)-(1280, 720): 64.8 pixels per unit around (640, 396).
        ViewCase{
            "RaisedBottom1280x720", 1280, 720, {0, 0.1f, 1, 0.9f}, {0, 0, -10}, 5, {1, 1, 0}, {704.8f, 460.8f, 10}},
        // A raised rectangle of full height is clipped to the screen: the same view.
        ViewCase{
            "RaisedFullHeightIsClipped", 1280, 720, {0, 0.1f, 1, 1}, {0, 0, -10}, 5, {1, 1, 0}, {704.8f, 460.8f, 10}},
        // Banner of 0.0625: viewport (0, 48)-(1024, 768), 60 pixels per unit around (512, 408).
        ViewCase{"Banner1024x768", 1024, 768, {0, 0.0625f, 1, 1}, {10, -4, -10}, 6, {12, -4, 0}, {632, 408, 10}},
        // The right half: 192 pixels per unit around (768, 384).
        ViewCase{"RightHalf1024x768", 1024, 768, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, 2, {-1, 0.5f, 2}, {576, 480, 2}}),
    [](const ::testing::TestParamInfo<ViewCase>& param) { return std::string(param.param.Name); });

TEST_F(CameraFixture, RaisedViewportWidensTheViewAgainstItsHeight) {
    Screen::Set(1280, 720, 96);
    Camera& camera = MakeCamera("Camera");
    // Bottom 0.1 and height 1 would reach to 1.1, so the top is cut at 1: 720 * 0.9 = 648 pixels
    // remain above the lowest 72.
    camera.SetViewportRect({0, 0.1f, 1, 1});
    EXPECT_EQ(camera.PixelRect(), (Rect{0, 72, 1280, 648}));
    // The visible half-width s * W / ((1 - y0) * H).
    EXPECT_FLOAT_EQ(camera.Aspect(), 1280.0f / 648.0f);
}

TEST_F(CameraFixture, WithoutAViewEveryPointMapsToTheCentre) {
    Screen::Set(800, 600, 96);
    Camera& camera = MakeCamera("Camera", {1, 2, -10});
    // A size of zero leaves no scale to divide by. World points then land on the centre of the
    // viewport, and screen points on the camera's own x and y.
    camera.SetOrthographicSize(0);
    // Only x and y fall back: the depth is still 0 - (-10) = 10, and the way back below gives -10
    // + 10 = 0.
    ExpectNear(camera.WorldToScreenPoint({50, -7, 0}), {400, 300, 10}, PixelTolerance);
    ExpectNear(camera.ScreenToWorldPoint({12, 700, 10}), {1, 2, 0}, PixelTolerance);
    camera.SetOrthographicSize(5);
    // This viewport starts at one and a half screen heights, so clipping leaves it no height, the
    // second way to have no view.
    camera.SetViewportRect({0.2f, 1.5f, 0.5f, 0.5f});
    EXPECT_EQ(camera.PixelRect().height, 0);
    ExpectNear(camera.ScreenToWorldPoint({12, 700, 10}), {1, 2, 0}, PixelTolerance);
}

TEST_F(CameraFixture, MainIsTheFirstEnabledCameraMarkedMain) {
    Camera& overlay = MakeCamera("Overlay");
    // The overlay was created first and would lead if it were still marked; the other two are
    // marked without being told.
    overlay.SetIsMain(false);
    Camera& first = MakeCamera("First");
    Camera& second = MakeCamera("Second");
    EXPECT_EQ(Camera::Main(), nullptr) << "cameras of a scene not yet activated";
    Activate();
    EXPECT_EQ(Camera::Main(), &first);
    // Disabling the component and, below, deactivating its object both take a camera out of the
    // choice.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(CameraFixture, MainCameraWorldToScreenUsesTheMainCamera) {
    Screen::Set(1280, 720, 96);
    // With no main camera the answer is empty rather than some point.
    EXPECT_EQ(MainCameraWorldToScreen({0, 0, 0}), std::nullopt);
    MakeCamera("Main", {1, 0, -10});
    Activate();
    auto screen = MainCameraWorldToScreen({2, 0, 0});
    ASSERT_TRUE(screen.has_value());
    // The starting size of 5 gives 720 / 10 = 72 pixels a unit, and the point lies one unit right
    // of the camera: 640 + 72 = 712.
    EXPECT_NEAR(screen->x, 712, 1e-3f);
    EXPECT_NEAR(screen->y, 360, 1e-3f);
}

} // namespace
} // namespace hog
