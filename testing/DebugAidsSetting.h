#pragma once

#include "platform/debug/DebugAids.h"

namespace hog::test {

// The debugging aids as a release build (off) or a start with --debug (on) has them, for
// as long as it lives.
class DebugAidsSetting {
public:
    explicit DebugAidsSetting(bool enabled) : before(DebugAids::Enabled()) { DebugAids::SetEnabled(enabled); }
    ~DebugAidsSetting() { DebugAids::SetEnabled(before); }
    DebugAidsSetting(const DebugAidsSetting&) = delete;
    DebugAidsSetting& operator=(const DebugAidsSetting&) = delete;

private:
    bool before;
};

} // namespace hog::test
