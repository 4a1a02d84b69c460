#pragma once

namespace hog {

// Whether the game offers the developer's aids: the game's debugging keys and the
// desktop's debug-options panel. A development build has them; a release build only when
// started with --debug, so a player cannot come upon them. The automation interface's
// debug command works either way. One setting for the whole process, as the build is.
class DebugAids {
public:
#ifdef HOG_DEVELOPMENT_BUILD
    static constexpr bool BuildDefault = true;
#else
    static constexpr bool BuildDefault = false;
#endif

    static bool Enabled();
    static void SetEnabled(bool enabled);
};

} // namespace hog
