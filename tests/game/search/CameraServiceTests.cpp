#include "game/comfort/ComfortSettings.h"
#include "game/search/CameraService.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Transform.h"
#include "testing/game/LevelFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace hog {
namespace {

using test::SearchLevelFile;

// The level's playing area is 20 x 12 around the origin on a 1280 x 720 screen; zoomed to
// a size of 2.5 the view shows 144 pixels a unit and may move 10 - 2.5 * 1280 / 720 to
// either side and 6 - 2.5 up or down.
constexpr float Size = 2.5f;
constexpr float PixelsPerUnit = 144;

class CameraControl : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        StartLevel(SearchLevelFile{});
        Virtual().SetOrthographicSize(Size);
        Step();
    }

    VirtualCamera& Virtual() { return *engine->FindObjectOfType<VirtualCamera>(); }
    CameraService& Control() { return *engine->FindObjectOfType<CameraService>(); }
    Vector3 Placement() { return Virtual().GetTransform().Position(); }
    void Teleport(Vector3 target) { Level().MessageBus().Publish(GameMessages::CameraTeleportRequest{target}); }

    void Press(Vector2 at) { Frame({.PointerPosition = at, .PrimaryDown = true, .PrimaryHeld = true}); }
    void Hold(Vector2 at, int frames = 1) {
        for (int i = 0; i < frames; ++i) Frame({.PointerPosition = at, .PrimaryHeld = true});
    }
    void Release(Vector2 at) { Frame({.PointerPosition = at, .PrimaryUp = true}); }
    void Frame(InputFrame frame) {
        engine->QueueInput(std::move(frame));
        Step();
    }
    enum class Contact { Continues, Begins };
    // Fingers at these points, each moved by its delta since the last frame; the pointer is
    // the first finger, pressed this frame when the contact begins.
    void Fingers(std::vector<std::pair<Vector2, Vector2>> fingers, Contact contact = Contact::Continues) {
        InputFrame frame;
        frame.PointerPosition = fingers.front().first;
        frame.PrimaryHeld = true;
        frame.PrimaryDown = contact == Contact::Begins;
        int id = 0;
        for (auto [at, delta] : fingers)
            frame.Touches.push_back({id++, delta == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved, at, delta});
        Frame(std::move(frame));
    }

    static constexpr Vector3 Home{0, 0, -10};
};

void ExpectAt(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraControl, StartClampsTheViewSizeAndHoldsThePlacementItFinds) {
    for (auto [size, clamped] : {std::pair{9.0f, 5.0f}, std::pair{1.0f, 2.0f}, std::pair{3.0f, 3.0f}}) {
        SCOPED_TRACE(size);
        LoadLevel();
        Virtual().SetOrthographicSize(size);
        Virtual().GetTransform().SetPosition({1, 0.5f, -10});
        Step(30);
        EXPECT_FLOAT_EQ(Virtual().OrthographicSize(), clamped);
        ExpectAt(Placement(), {1, 0.5f, -10});
        // The view tells the drawing how close it may yet come, through the main camera.
        EXPECT_FLOAT_EQ(Virtual().ClosestOrthographicSize(), 2.0f);
        ASSERT_NE(Camera::Main(), nullptr);
        EXPECT_FLOAT_EQ(Camera::Main()->ClosestOrthographicSize(), 2.0f);
    }
}

TEST_F(CameraControl, DragPansAtMoveSpeedUntilTheTouchedScenePointIsUnderTheFinger) {
    Vector2 start{640, 400};
    Vector3 touched = Camera::Main()->ScreenToWorldPoint({start.x, start.y, 0});
    // One unit right and half a unit up.
    Vector2 finger{start.x + PixelsPerUnit, start.y + PixelsPerUnit / 2};
    Press(start);
    Hold(finger);
    Vector3 target{-1, -0.5f, -10};
    float step = Control().MoveSpeed * static_cast<float>(FrameSeconds);
    Vector3 direction = (target - Home) / (target - Home).Length();
    ExpectAt(Placement(), Home + direction * step);

    Hold(finger, 20);
    ExpectAt(Placement(), target);
    Vector3 seen = Camera::Main()->WorldToScreenPoint(touched);
    EXPECT_NEAR(seen.x, finger.x, 0.01f);
    EXPECT_NEAR(seen.y, finger.y, 0.01f);
    Release(finger);
    Step(10);
    ExpectAt(Placement(), target);
}

TEST_F(CameraControl, DragThatStartsOnTheListDoesNotPan) {
    Vector2 onList{640, 60};
    Press(onList);
    Hold({640, 200});
    Hold({800, 500}, 30);
    ExpectAt(Placement(), Home);
}

TEST_F(CameraControl, DragThatMovesOntoTheListStopsThereAndDoesNotResume) {
    Press({640, 400});
    Hold({640 + PixelsPerUnit, 400}, 3);
    // Over the list; then back over the scene, still held.
    Hold({640 + PixelsPerUnit, 60});
    Hold({640 + 2 * PixelsPerUnit, 400}, 40);
    ExpectAt(Placement(), {-1, 0, -10});
}

TEST_F(CameraControl, TwoFingersNeverPanAndLiftingOneDoesNotResumeTheDrag) {
    Vector2 right{PixelsPerUnit, 0};
    // A drag begins; a second finger lands and both move together (no pinch).
    Press({400, 400});
    Fingers({{{400, 400}, {}}, {{800, 400}, {}}});
    Fingers({{Vector2{400, 400} + right, right}, {Vector2{800, 400} + right, right}});
    // The second finger lifts; the first goes on moving.
    Fingers({{Vector2{400, 400} + right * 2, right}});
    Hold(Vector2{400, 400} + right * 2.5f, 30);
    ExpectAt(Placement(), Home);

    // Two fingers landing together start no drag either.
    Fingers({{{400, 300}, {}}, {{800, 300}, {}}}, Contact::Begins);
    Fingers({{Vector2{400, 300} + right, right}, {Vector2{800, 300} + right, right}});
    Step(30);
    ExpectAt(Placement(), Home);
    EXPECT_FLOAT_EQ(Virtual().OrthographicSize(), Size);
}

struct PinchCase {
    const char* Name;
    float StartSize;
    // Change of the distance between the two fingers in this frame, in pixels.
    float Spread;
    float ExpectedSize;
    float ZoomSpeed = 1;
};

class Pinch : public CameraControl, public ::testing::WithParamInterface<PinchCase> {};

// ZoomClamp is (2, 5); at ZoomSpeed 1 a frame of 1/60 s turns 60 pixels of spread into one
// unit of size.
TEST_P(Pinch, SpreadingZoomsInAndPinchingZoomsOutWithinTheClamp) {
    const PinchCase& c = GetParam();
    Control().ZoomSpeed = c.ZoomSpeed;
    Virtual().SetOrthographicSize(c.StartSize);
    Fingers({{{500, 400}, {}}, {{700, 400}, {}}});
    float half = c.Spread / 2;
    Fingers({{{500 - half, 400}, {-half, 0}}, {{700 + half, 400}, {half, 0}}});
    EXPECT_NEAR(Virtual().OrthographicSize(), c.ExpectedSize, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pinch,
                         ::testing::Values(PinchCase{"SpreadZoomsIn", 4, 60, 3},
                                           PinchCase{"PinchZoomsOut", 3, -90, 4.5f},
                                           PinchCase{"SpreadStopsAtTheClosestZoom", 3, 600, 2},
                                           PinchCase{"PinchAtTheWidestViewChangesNothing", 5, -120, 5},
                                           PinchCase{"PinchStopsAtTheWidestView", 4, -300, 5},
                                           PinchCase{"HalfTheSpeedHalfTheZoom", 4, 60, 3.5f, 0.5f},
                                           PinchCase{"TripleTheSpeedThriceTheZoom", 3, -20, 4, 3}),
                         [](const auto& testCase) { return testCase.param.Name; });

struct ZoomCase {
    const char* Name;
    float StartSize;
    float Increment;
    float ExpectedSize;
};

class ZoomCalls : public CameraControl, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomCalls, SizeLessTheIncrementWithinTheClamp) {
    const ZoomCase& c = GetParam();
    Virtual().SetOrthographicSize(c.StartSize);
    Control().Zoom(c.Increment);
    EXPECT_FLOAT_EQ(Virtual().OrthographicSize(), c.ExpectedSize);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomCalls,
                         ::testing::Values(ZoomCase{"In", 4, 1, 3}, ZoomCase{"Out", 3, -1.5f, 4.5f},
                                           ZoomCase{"OutPastTheHeadroomStopsAtTheWidestView", 4, -3, 5},
                                           ZoomCase{"InPastTheClosestZoomStopsThere", 3, 5, 2}),
                         [](const auto& testCase) { return testCase.param.Name; });

// A level component's per-frame step with the given update order: it asks for a teleport,
// or notes where the view is.
class FrameProbe : public Component {
    HOG_COMPONENT(FrameProbe)
public:
    FrameProbe(int updateOrder, std::function<void()> onUpdate) : order(updateOrder), step(std::move(onUpdate)) {}
    int UpdateOrder() const override { return order; }
    void OnUpdate() override { step(); }

private:
    int order;
    std::function<void()> step;
};

TEST_F(CameraControl, TheViewMovesAfterTheDefaultOrderAndBeforeTheLevelRoot) {
    Vector3 seenAfter;
    bool teleport = false;
    GameObject& probes = Level().GetGameObject();
    // Made after the camera control: with the same order they would step after it.
    probes.AddComponent<FrameProbe>(0, [&] {
        if (teleport) Teleport({-5, 0, -10});
    });
    probes.AddComponent<FrameProbe>(100, [&] { seenAfter = Placement(); });
    Step();
    teleport = true;
    Step();
    float step = Control().MoveSpeed * static_cast<float>(FrameSeconds);
    ExpectAt(Placement(), {-step, 0, -10});
    ExpectAt(seenAfter, Placement());
}

TEST_F(CameraControl, TeleportGlidesTenUnitsInTwoSecondsAtMoveSpeedFive) {
    // Frames of 1/64 s keep every step of 5/64 unit exact.
    constexpr double Frame = 1.0 / 64;
    Teleport({-5, 0, -10});
    ASSERT_GT(StepUntil([&] { return Placement() == Vector3{-5, 0, -10}; }, 600, Frame), 0);
    ASSERT_EQ(Control().MoveSpeed, 5);

    Teleport({5, 0, -10});
    float previous = Placement().x;
    int frames = 0;
    while (Placement().x != 5 && frames < 400) {
        Step(1, Frame);
        ++frames;
        EXPECT_NEAR(Placement().x - previous, 5.0 / 64, 1e-5f) << "frame " << frames;
        previous = Placement().x;
    }
    EXPECT_EQ(frames, 128) << "two seconds of frames";
    ExpectAt(Placement(), {5, 0, -10}, 0);
}

TEST_F(CameraControl, WithLessMotionAGlideTakesTheSamePathInAQuarterOfTheTime) {
    constexpr double Frame = 1.0 / 64;
    ComfortSettings::SetReducedMotion(true);
    Teleport({-5, 0, -10});
    ASSERT_GT(StepUntil([&] { return Placement() == Vector3{-5, 0, -10}; }, 600, Frame), 0);

    Teleport({5, 0, -10});
    int frames = 0;
    while (Placement().x != 5 && frames < 400) {
        Step(1, Frame);
        ++frames;
        EXPECT_NEAR(Placement().y, 0, 1e-6f) << "frame " << frames;
    }
    EXPECT_EQ(frames, 32) << "half a second of frames";
}

struct ConfineCase {
    const char* Name;
    // The main camera's viewport bottom edge, as a fraction of the screen height.
    float ViewportBottom;
    Vector3 Target;
    Vector3 Expected;
};

class Confinement : public CameraControl, public ::testing::WithParamInterface<ConfineCase> {};

TEST_P(Confinement, TeleportOutsideTheAreaEndsAtTheNearestAllowedPosition) {
    const ConfineCase& c = GetParam();
    Camera::Main()->SetViewportRect({0, c.ViewportBottom, 1, 1});
    Teleport(c.Target);
    Step(600);
    ExpectAt(Placement(), c.Expected);
}

// Across the full screen the view may move 10 - 2.5 * 1280 / 720 = 5.5556 sideways and
// 6 - 2.5 = 3.5 up or down. A viewport raised by a tenth leaves the view 648 pixels in
// height, so it is wider in world units and may move only 10 - 2.5 * 1280 / 648 = 5.0617.
// Past one edge only, the camera slides along it towards the target's other coordinate,
// so those targets lie close to the edge for the slide to settle.
INSTANTIATE_TEST_SUITE_P(
    Cases, Confinement,
    ::testing::Values(ConfineCase{"BeyondTheUpperRightCorner", 0, {50, 40, -10}, {5.5556f, 3.5f, -10}},
                      ConfineCase{"BeyondTheLowerLeftCorner", 0, {-50, -40, -10}, {-5.5556f, -3.5f, -10}},
                      ConfineCase{"BeyondTheLeftEdgeOnly", 0, {-7, 1, -10}, {-5.5556f, 1, -10}},
                      ConfineCase{"RaisedViewportRight", 0.1f, {6, 2, -10}, {5.0617f, 2, -10}},
                      ConfineCase{"RaisedViewportLeft", 0.1f, {-6, -2, -10}, {-5.0617f, -2, -10}}),
    [](const auto& testCase) { return testCase.param.Name; });

} // namespace
} // namespace hog
