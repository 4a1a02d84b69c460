#pragma once

#include <functional>

namespace hog {

// Called after a write into the data directory has reached the file system, from any
// thread. On the desktop that is the disk and nothing more happens; in a browser the
// data directory is a copy in memory of the page's IndexedDB store, and the host's sync
// copies it back there, so a reload or a closed tab keeps the write.
void DataWritten();

// The host's way of keeping a write; without one (or with an empty one) a write is kept
// once it is on the file system.
void SetDataSync(std::function<void()> sync);

} // namespace hog
