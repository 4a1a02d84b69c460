#pragma once

namespace hog {

// Called after a write into the data directory has reached the file system. On the
// desktop that is the disk and nothing more happens; in a browser the data directory is
// a copy in memory of the page's IndexedDB store, and this copies it back there, so a
// reload or a closed tab keeps the write.
void DataWritten();

} // namespace hog
