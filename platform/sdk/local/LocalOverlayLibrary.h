#pragma once

#include "platform/sdk/OverlayLibrary.h"

#include "platform/core/Handle.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace hog {

class GameObject;

// The overlay library of desktop and headless runs. Like the real one it answers from a
// thread of its own (in a web page without threads, from the page's timer): a launch is
// answered after a short delay, followed by the event "shown"; hiding reports "hidden".
// In a running game it draws a small card at the side and top padding it was given while
// it is shown.
class LocalOverlayLibrary final : public IOverlayLibrary {
public:
    explicit LocalOverlayLibrary(std::chrono::milliseconds answerDelay = std::chrono::milliseconds(800));
    ~LocalOverlayLibrary() override;

    void Launch(std::function<void(bool)> onCompletion) override;
    void SubscribeToEvents(std::function<void(const std::string&)> onEvent) override;
    void HideTarn() override;
    void SetOverlaySide(const std::string& side) override;
    void SetOverlayTopPadding(int topPadding) override;

private:
    struct Job {
        std::chrono::steady_clock::time_point Due;
        std::function<void()> Run;
    };
    void Schedule(std::chrono::milliseconds delay, std::function<void()> run);
    void Report(const std::string& eventName);
    void Work();
#ifdef __EMSCRIPTEN__
    void ArmTimer();
    int timer = 0;
#endif

    std::chrono::milliseconds answerDelay;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::function<void(const std::string&)> eventHandler;
    // Set from the library's thread, read by the card on the main thread.
    std::shared_ptr<std::atomic<bool>> shown = std::make_shared<std::atomic<bool>>(false);
    std::string side = "left";
    int topPadding = 0;
    Handle<GameObject> badge;
    bool stopping = false;
    std::thread worker;
};

} // namespace hog
