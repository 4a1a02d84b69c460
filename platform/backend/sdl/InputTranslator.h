#pragma once

#include "platform/input/Input.h"

#include <SDL.h>

#include <map>
#include <optional>
#include <string>

namespace hog {

// Turns the window's events into the engine's live input, which the engine latches once
// a frame (clearing the edges and the touch deltas then):
//  - the left mouse button is the primary pointer and a one-finger touch (finger 0);
//  - touch screen fingers are touches with their movement since the last frame, and
//    a finger that touches an empty screen also drives the primary pointer;
//  - with no touch screen at hand, Ctrl and a left-button drag pinch: two touches
//    mirrored about the point where the drag began, without the primary pointer; and
//    each notch of the mouse wheel is one frame of two touches about the pointer that
//    move apart (wheel up) or together by a fixed step;
//  - key presses become key names, typed text is appended to the frame's text.
// Positions are screen pixels with the origin at the bottom left.
class InputTranslator {
public:
    // Touches of a wheel frame start this far apart and move by this much per notch.
    static constexpr float WheelPinchDistance = 200;
    static constexpr float WheelPinchStep = 40;

    // The window's size in its event coordinates and the drawable's size in pixels,
    // which differ on high-density displays.
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    void Apply(const SDL_Event& event, InputFrame& live);

    // The engine's name of a key ("A", "7", "F1", "Escape"), empty for keys it has no name for.
    static std::string KeyName(SDL_Keycode key);

private:
    Vector2 FromWindow(int x, int y) const;
    Vector2 FromTouchScreen(float x, float y) const;

    void MouseDown(Vector2 at, InputFrame& live);
    void MouseMove(Vector2 at, InputFrame& live);
    void MouseUp(Vector2 at, InputFrame& live);
    void Wheel(int notches, InputFrame& live) const;
    void FingerDown(SDL_FingerID finger, Vector2 at, InputFrame& live);
    void FingerMove(SDL_FingerID finger, Vector2 at, InputFrame& live);
    void FingerUp(SDL_FingerID finger, Vector2 at, InputFrame& live);
    void Key(const SDL_KeyboardEvent& key, InputFrame& live);

    enum class MouseGesture { None, Press, Pinch };

    Vector2 windowSize{1, 1};
    Vector2 pixelSize{1, 1};
    bool leftCtrl = false;
    bool rightCtrl = false;
    MouseGesture mouse = MouseGesture::None;
    Vector2 pinchOrigin;
    // Touch screen fingers and the engine's finger ids given to them.
    std::map<SDL_FingerID, int> fingers;
    std::optional<SDL_FingerID> primaryFinger;
};

} // namespace hog
