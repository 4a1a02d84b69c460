/*
 * A step registered with the engine picks a winner from the virtual cameras held through Add and
 * Remove and copies its position and sizes onto the main camera.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace hog {

CameraBrain::CameraBrain() : engine(&Engine::Current()) {
    frameStepId = engine->AddFrameStep(FramePhase::CameraFollow, [this] { Follow(); });
}

// The registered step captures this, so it has to leave the engine before the object goes.
CameraBrain::~CameraBrain() { engine->RemoveFrameStep(frameStepId); }

CameraBrain& CameraBrain::Current() { return Engine::Current().Statics<CameraBrain>(); }

void CameraBrain::Add(VirtualCamera& camera) {
    if (std::find(cameras.begin(), cameras.end(), &camera) == cameras.end()) cameras.push_back(&camera);
}

void CameraBrain::Remove(VirtualCamera& camera) { std::erase(cameras, &camera); }

VirtualCamera* CameraBrain::Live() const {
    VirtualCamera* live = nullptr;
    // A tie goes to the later entry: priorities 10, 20, 20 give the third camera.
    for (VirtualCamera* camera : cameras)
        if (!live || camera->Priority() >= live->Priority()) live = camera;
    return live;
}

void CameraBrain::Follow() {
    VirtualCamera* live = Live();
    Camera* main = Camera::Main();
    // With none enabled, the main camera keeps its last placement.
    if (!live || !main) return;
    main->GetTransform().SetPosition(live->GetTransform().Position());
    main->SetOrthographicSize(live->OrthographicSize());
    main->SetClosestOrthographicSize(live->ClosestOrthographicSize());
}

} // namespace hog
