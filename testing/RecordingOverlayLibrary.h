#pragma once

#include "platform/sdk/OverlayLibrary.h"

#include <mutex>
#include <string>
#include <vector>

namespace hog {

// Test double of the overlay library: records every call in order and keeps the launch
// answers and the event handler, which a test calls from a thread of its own.
class RecordingOverlayLibrary final : public IOverlayLibrary {
public:
    void Launch(std::function<void(bool)> onCompletion) override {
        std::lock_guard lock(mutex);
        calls.push_back("launch");
        launches.push_back(std::move(onCompletion));
    }
    void SubscribeToEvents(std::function<void(const std::string&)> onEvent) override {
        std::lock_guard lock(mutex);
        calls.push_back("subscribeToEvents");
        handler = std::move(onEvent);
    }
    void HideTarn() override { Record("hideTarn"); }
    void SetOverlaySide(const std::string& side) override { Record("setOverlaySide " + side); }
    void SetOverlayTopPadding(int topPadding) override { Record("setOverlayTopPadding " + std::to_string(topPadding)); }

    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex);
        return calls;
    }
    // Answers the launch with this index, as the library would from its thread.
    void Answer(size_t launch, bool isSuccess) {
        std::function<void(bool)> answer;
        {
            std::lock_guard lock(mutex);
            answer = launches.at(launch);
        }
        answer(isSuccess);
    }
    void Emit(const std::string& eventName) {
        std::function<void(const std::string&)> current;
        {
            std::lock_guard lock(mutex);
            current = handler;
        }
        if (current) current(eventName);
    }

private:
    void Record(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }

    mutable std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::function<void(bool)>> launches;
    std::function<void(const std::string&)> handler;
};

} // namespace hog
