#pragma once

namespace hog {

// False in a web page built without threads: work the desktop hands to another thread
// runs on the calling one there, when its result is first needed.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool HasThreads = false;
#else
inline constexpr bool HasThreads = true;
#endif

} // namespace hog
