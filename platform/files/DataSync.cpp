#include "platform/files/DataSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hog {

#ifdef __EMSCRIPTEN__
// The page (app/browser/shell.html) owns the store and coalesces overlapping syncs.
void DataWritten() { EM_ASM({ if (Module.hogSyncData) Module.hogSyncData(); }); }
#else
void DataWritten() {}
#endif

} // namespace hog
