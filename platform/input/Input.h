#pragma once

#include "platform/math/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace hog {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    // Screen pixels, origin at the bottom left.
    Vector2 Position;
    // Movement since the last frame.
    Vector2 DeltaPosition;
};

// Everything the player did in one frame. Filled by a backend, a test or the automation
// interface; the engine latches one per frame.
struct InputFrame {
    Vector2 PointerPosition;
    bool PrimaryDown = false;
    bool PrimaryUp = false;
    bool PrimaryHeld = false;
    std::vector<Touch> Touches;
    // Key names as the automation interface spells them: "N", "F1", "Escape".
    std::vector<std::string> KeysDown;
    // Text typed this frame, for the focused text field.
    std::string Text;
};

// This frame's input of the running engine.
class Input {
public:
    static bool PrimaryDown();
    static bool PrimaryUp();
    static bool PrimaryHeld();
    static Vector2 PointerPosition();
    static int TouchCount();
    static const Touch& GetTouch(int index);
    static bool KeyDown(std::string_view key);
    static std::string_view TypedText();
    static const InputFrame& Current();

    // The run's value behind the static view: the engine latches each frame's input here.
    struct State {
        InputFrame Frame;
    };
};

} // namespace hog
