#pragma once

#include "kit/services/Singleton.h"
#include "kit/services/Tarn.h"
#include "platform/routines/Routine.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace hog {

// Configures and launches the studio's overlay five seconds after start, reports every
// event of the overlay to analytics on the main thread, and switches the overlay off on
// request (the A/B switches).
class ZephtideTarnManager : public Singleton<ZephtideTarnManager> {
    HOG_COMPONENT(ZephtideTarnManager)
public:
    static constexpr float StartDelaySeconds = 5.0f;

    void Initialize();
    void Disable();

    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

    OverlaySide overlaySide = OverlaySide::left;
    int overlayPadding = 80;
    bool InitializeByDefault = true;

    // Overlay events waiting for the main thread; the library appends from its threads.
    struct Callbacks {
        std::mutex Mutex;
        std::deque<std::function<void()>> Actions;
    };

protected:
    void OnAwake() override;

private:
    Routine DelayInitialize();

    // Shared with the library's handler, which may still be called after the manager is gone.
    std::shared_ptr<Callbacks> callbacks;
    std::shared_ptr<TarnLaunch> launch;
};

} // namespace hog
