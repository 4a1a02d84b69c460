#pragma once

#include <vector>

namespace hog {

class Engine;
class VirtualCamera;

// Makes the main camera follow the live virtual camera of highest priority, once a
// frame in the engine's camera-follow phase: after the per-frame steps, routines and
// tweens have moved things, before drawing. One per engine run, made when the first
// virtual camera is enabled.
class CameraBrain {
public:
    CameraBrain();
    ~CameraBrain();
    CameraBrain(const CameraBrain&) = delete;
    CameraBrain& operator=(const CameraBrain&) = delete;

    static CameraBrain& Current();

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    // The one the main camera follows, or null.
    VirtualCamera* Live() const;

    // Copies the live virtual camera's position (x, y and z) and size onto the main camera.
    void Follow();

private:
    Engine* engine;
    int frameStepId = 0;
    // In the order they were enabled.
    std::vector<VirtualCamera*> cameras;
};

} // namespace hog
