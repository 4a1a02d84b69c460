#pragma once

#include "platform/core/Device.h"

#include <vector>

namespace hog::test {

// A vibration motor that only remembers each vibration asked of it, in milliseconds.
struct RecordingVibrator {
    std::vector<int> Vibrations;

    void Install() {
        Device::SetVibrator([this](int milliseconds) { Vibrations.push_back(milliseconds); });
    }
};

} // namespace hog::test
