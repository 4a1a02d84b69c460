#pragma once

#include <vector>

namespace hog {

// Whether the player is playing: the game has focus and no card that stops play (a
// dialog, a form, a consent screen) is up. Clocks of play, such as the time spent in a
// level or the total play time, count only the frames in between.
class PlayClock {
public:
    // A card that stops play holds the clock while it is up; holding twice counts once.
    static void Hold(const void* holder);
    static void Release(const void* holder);
    static bool Running();
    // The frame's game time while playing, 0 otherwise.
    static float DeltaTime();

    struct State {
        std::vector<const void*> holders;
    };
};

} // namespace hog
