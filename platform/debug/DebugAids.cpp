/*
 * Keeps the process-wide setting in an atomic, so threads may read and switch it.
 */
#include "platform/debug/DebugAids.h"

#include <atomic>

namespace hog {
namespace {
std::atomic<bool> enabled = DebugAids::BuildDefault;
} // namespace

bool DebugAids::Enabled() { return enabled; }

void DebugAids::SetEnabled(bool on) { enabled = on; }

} // namespace hog
