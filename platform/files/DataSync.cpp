#include "platform/files/DataSync.h"

#include <mutex>
#include <utility>

namespace hog {
namespace {

// Background writers report from their own threads while the start sets the sync.
struct Sync {
    std::mutex guard;
    std::function<void()> keep;
};

Sync& DataSync() {
    static Sync sync;
    return sync;
}

} // namespace

void DataWritten() {
    Sync& sync = DataSync();
    std::lock_guard lock(sync.guard);
    if (sync.keep) sync.keep();
}

void SetDataSync(std::function<void()> keep) {
    Sync& sync = DataSync();
    std::lock_guard lock(sync.guard);
    sync.keep = std::move(keep);
}

} // namespace hog
