/*
 * Runs frames of a scene with one real camera and several virtual ones, and checks that the real
 * one ends each frame with the position and size of the leading virtual camera. The highest
 * priority leads, and among equals the one enabled last. The placement is taken over after the
 * per-frame steps, so a script that moves a virtual camera shows in the same frame, while a script
 * that reads the main camera sees the frame before.
 */
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Transform.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace hog {
namespace {

// Pans its object one unit a frame and widens its virtual camera, as a camera control would.
class Panner : public Component {
    HOG_COMPONENT(Panner)
public:
    void OnUpdate() override {
        GetTransform().SetPosition(GetTransform().Position() + Vector3{1, 0, 0});
        // The lens is used unchecked, so a Panner belongs only on an object that also has a
        // VirtualCamera.
        auto* lens = GetGameObject().GetComponent<VirtualCamera>();
        lens->SetOrthographicSize(lens->OrthographicSize() + 1);
    }
};

// Reads the main camera in its per-frame step, after everyone else's.
class Watcher : public Component {
    HOG_COMPONENT(Watcher)
public:
    int UpdateOrder() const override { return 1000; }
    void OnUpdate() override { Seen.push_back(Camera::Main()->GetTransform().Position().x); }
    std::vector<float> Seen;
};

class VirtualCameraFixture : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &engine->NewScene("Level");
        GameObject& object = scene->CreateObject("Main Camera");
        object.GetTransform().SetPosition({0, 0, -10});
        main = &object.AddComponent<Camera>();
    }
    VirtualCamera& MakeVirtual(const char* name, Vector3 position, float size, int priority = 10) {
        GameObject& object = scene->CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& lens = object.AddComponent<VirtualCamera>();
        lens.SetOrthographicSize(size);
        lens.SetPriority(priority);
        return lens;
    }
    // Exact comparison is fine here, as the tests use small whole numbers that a float holds
    // exactly.
    void ExpectMainAt(Vector3 position, float size) {
        EXPECT_EQ(main->GetTransform().Position(), position);
        EXPECT_EQ(main->OrthographicSize(), size);
    }

    Scene* scene = nullptr;
    Camera* main = nullptr;
};

TEST_F(VirtualCameraFixture, MainCameraTakesTheVirtualPlacementAfterThePerFrameSteps) {
    VirtualCamera& lens = MakeVirtual("Virtual Camera", {1, 2, -12}, 3);
    lens.GetGameObject().AddComponent<Panner>();
    auto& watcher = scene->CreateObject("Watcher").AddComponent<Watcher>();
    engine->ActivateScene(*scene);

    // The lens starts at x 1 with size 3; the Panner makes that 2 and 4, and the main camera takes
    // them over within the same frame.
    Step();
    ExpectMainAt({2, 2, -12}, 4);
    Step();
    ExpectMainAt({3, 2, -12}, 5);
    // Every per-frame step, even the last in order, still sees the previous frame's view.
    EXPECT_EQ(watcher.Seen, (std::vector<float>{0, 2}));
}

TEST_F(VirtualCameraFixture, HighestPriorityLiveCameraLeads) {
    // Wide and Other share priority 10, so once Close is out only the order of enabling decides
    // between them.
    VirtualCamera& wide = MakeVirtual("Wide", {0, 0, -10}, 8, 10);
    VirtualCamera& close = MakeVirtual("Close", {5, 5, -10}, 2, 20);
    VirtualCamera& other = MakeVirtual("Other", {-5, 1, -10}, 4, 10);
    engine->ActivateScene(*scene);
    Step();
    ExpectMainAt({5, 5, -10}, 2);
    EXPECT_EQ(CameraBrain::Current().Live(), &close);

    close.SetEnabled(false);
    Step();
    // Of equal priorities the one enabled last leads.
    ExpectMainAt({-5, 1, -10}, 4);

    // Deactivating the object ends the lead just as disabling the component did, and Wide is the
    // last one left.
    other.GetGameObject().SetActive(false);
    Step();
    ExpectMainAt({0, 0, -10}, 8);

    engine->Destroy(wide.GetGameObject());
    Step();
    EXPECT_EQ(CameraBrain::Current().Live(), nullptr);
    // A frame with no live virtual camera leaves the main camera where it was, with size 8,
    // instead of putting back its starting size of 5.
    Step();
    ExpectMainAt({0, 0, -10}, 8);
}

TEST_F(VirtualCameraFixture, WithoutAMainCameraNothingFollows) {
    // The enabled camera is no longer marked main, so it keeps its own place and its starting size
    // of 5 although a virtual camera is live.
    main->SetIsMain(false);
    MakeVirtual("Virtual Camera", {4, 4, -10}, 3);
    engine->ActivateScene(*scene);
    Step();
    ExpectMainAt({0, 0, -10}, 5);
}

} // namespace
} // namespace hog
