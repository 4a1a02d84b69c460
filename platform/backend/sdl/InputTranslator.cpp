/*
 * Turns SDL events into changes to an InputFrame: pointer, primary button, touches, keys and typed
 * text. A mouse drag also appears as a one-finger touch, while a drag started with Ctrl held, or a
 * turn of the wheel, appears as a two-finger pinch. The gesture, the Ctrl keys and the finger ids
 * are remembered between events, but the touches themselves live in the frame passed in. Positions
 * come out in pixels with y growing upwards, so SetWindowSize has to be called whenever the
 * window's size changes.
 */
#include "platform/backend/sdl/InputTranslator.h"

#include <algorithm>
#include <array>
#include <utility>

namespace hog {
namespace {

// The pointer leads into the Touches vector, so it is good only until a touch is added or removed.
Touch* FindTouch(InputFrame& live, int finger) {
    auto found = std::find_if(live.Touches.begin(), live.Touches.end(),
                              [finger](const Touch& touch) { return touch.FingerId == finger; });
    return found == live.Touches.end() ? nullptr : &*found;
}

void BeginTouch(InputFrame& live, int finger, Vector2 at) {
    // A touch of the same finger that ended this frame gives way to the new one.
    if (Touch* old = FindTouch(live, finger)) {
        *old = Touch{finger, TouchPhase::Began, at, {}};
        return;
    }
    live.Touches.push_back(Touch{finger, TouchPhase::Began, at, {}});
}

// A touch that began this frame is reported as begun, where it is now.
void MoveTouch(Touch& touch, Vector2 at) {
    if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) return;
    if (touch.Phase != TouchPhase::Began) {
        // Several moves in one frame add up: from x 10 to 13 and then 18 gives a delta of 3 + 5 =
        // 8.
        touch.DeltaPosition += at - touch.Position;
        touch.Phase = TouchPhase::Moved;
    }
    touch.Position = at;
}

// The move comes first because MoveTouch ignores ended touches; this way the last stretch still
// counts in the position and delta.
void EndTouch(Touch& touch, Vector2 at) {
    MoveTouch(touch, at);
    touch.Phase = TouchPhase::Ended;
}

// Does nothing when the frame holds no touch of that finger.
template <class Step>
void WithTouch(InputFrame& live, int finger, Step step) {
    if (Touch* touch = FindTouch(live, finger)) step(*touch);
}

// The press and the pinch can share id 0, since only one mouse gesture runs at a time.
constexpr int MouseFinger = 0;
constexpr int PinchFingers[2] = {0, 1};

} // namespace

// Sizes are kept at 1 or more, because FromWindow divides by the window's.
void InputTranslator::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowSize = {static_cast<float>(std::max(1, windowWidth)), static_cast<float>(std::max(1, windowHeight))};
    pixelSize = {static_cast<float>(std::max(1, pixelWidth)), static_cast<float>(std::max(1, pixelHeight))};
}

// SDL counts y down from the top, the frame up from the bottom. With a 1280x720 window of
// 2560x1440 pixels the scale is 2, and (100, 50) becomes (200, 1440 - 100) = (200, 1340).
Vector2 InputTranslator::FromWindow(int x, int y) const {
    Vector2 scale{pixelSize.x / windowSize.x, pixelSize.y / windowSize.y};
    return {static_cast<float>(x) * scale.x, pixelSize.y - static_cast<float>(y) * scale.y};
}

// SDL gives finger positions as fractions of the window from its top left: (0.25, 0.25) of
// 2560x1440 pixels becomes (640, 1080).
Vector2 InputTranslator::FromTouchScreen(float x, float y) const { return {x * pixelSize.x, (1 - y) * pixelSize.y}; }

void InputTranslator::Apply(const SDL_Event& event, InputFrame& live) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touch screens report their fingers as touches; the mouse copies SDL makes are left out.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
        if (event.type == SDL_MOUSEBUTTONDOWN)
            MouseDown(FromWindow(event.button.x, event.button.y), live);
        else
            MouseUp(FromWindow(event.button.x, event.button.y), live);
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) MouseMove(FromWindow(event.motion.x, event.motion.y), live);
        return;
    // A flipped wheel reports its steps with the opposite sign; negating them gives both settings
    // the same meaning.
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID)
            Wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y, live);
        return;
    case SDL_FINGERDOWN:
        FingerDown(event.tfinger.fingerId, FromTouchScreen(event.tfinger.x, event.tfinger.y), live);
        return;
    case SDL_FINGERMOTION:
        FingerMove(event.tfinger.fingerId, FromTouchScreen(event.tfinger.x, event.tfinger.y), live);
        return;
    case SDL_FINGERUP:
        FingerUp(event.tfinger.fingerId, FromTouchScreen(event.tfinger.x, event.tfinger.y), live);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: Key(event.key, live); return;
    case SDL_TEXTINPUT: live.Text += event.text.text; return;
    case SDL_WINDOWEVENT:
        // Ctrl released in another window is never reported here.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) leftCtrl = rightCtrl = false;
        return;
    default: return;
    }
}

// The gesture is chosen at the press and kept until the release, so letting go of Ctrl halfway
// does not turn a pinch into a press. A pinch leaves the primary button alone. A second press
// during a gesture only moves the pointer.
void InputTranslator::MouseDown(Vector2 at, InputFrame& live) {
    live.PointerPosition = at;
    if (mouse != MouseGesture::None) return;
    if (leftCtrl || rightCtrl) {
        mouse = MouseGesture::Pinch;
        pinchOrigin = at;
        for (int finger : PinchFingers) BeginTouch(live, finger, at);
        return;
    }
    mouse = MouseGesture::Press;
    live.PrimaryDown = live.PrimaryHeld = true;
    BeginTouch(live, MouseFinger, at);
}

void InputTranslator::MouseMove(Vector2 at, InputFrame& live) {
    live.PointerPosition = at;
    if (mouse == MouseGesture::Press) WithTouch(live, MouseFinger, [&](Touch& touch) { MoveTouch(touch, at); });
    if (mouse == MouseGesture::Pinch) {
        WithTouch(live, PinchFingers[0], [&](Touch& touch) { MoveTouch(touch, at); });
        // The second finger mirrors the mouse about the point of the press: from (400, 300), a
        // mouse at (450, 300) puts it at (350, 300), and the two are 100 apart.
        WithTouch(live, PinchFingers[1], [&](Touch& touch) { MoveTouch(touch, pinchOrigin * 2 - at); });
    }
}

// Only a press sets PrimaryUp, matching the PrimaryDown it sent. A release with no gesture under
// way just moves the pointer.
void InputTranslator::MouseUp(Vector2 at, InputFrame& live) {
    live.PointerPosition = at;
    if (mouse == MouseGesture::Press) {
        live.PrimaryUp = true;
        live.PrimaryHeld = false;
        WithTouch(live, MouseFinger, [&](Touch& touch) { EndTouch(touch, at); });
    }
    if (mouse == MouseGesture::Pinch) {
        WithTouch(live, PinchFingers[0], [&](Touch& touch) { EndTouch(touch, at); });
        WithTouch(live, PinchFingers[1], [&](Touch& touch) { EndTouch(touch, pinchOrigin * 2 - at); });
    }
    mouse = MouseGesture::None;
}

void InputTranslator::Wheel(int notches, InputFrame& live) const {
    if (notches == 0 || mouse != MouseGesture::None || !fingers.empty()) return;
    // The touches of a wheel frame end in the frame they appear in; more notches in the
    // same frame move them further.
    bool wheelFrame =
        live.Touches.size() == 2 && std::all_of(live.Touches.begin(), live.Touches.end(),
                                                [](const Touch& t) { return t.Phase == TouchPhase::Ended; });
    // Other touches in the frame win over the wheel, so the two are not mixed into one gesture.
    if (!live.Touches.empty() && !wheelFrame) return;
    if (live.Touches.empty()) {
        Vector2 half{WheelPinchDistance / 2, 0};
        live.Touches.push_back(Touch{PinchFingers[0], TouchPhase::Ended, live.PointerPosition - half, {}});
        live.Touches.push_back(Touch{PinchFingers[1], TouchPhase::Ended, live.PointerPosition + half, {}});
    }
    Touch& left = live.Touches[0];
    Touch& right = live.Touches[1];
    float distance = right.Position.x - left.Position.x;
    // The distance stops at 0, so the fingers can meet but not cross. If they are 200 apart and
    // the notches ask for 40 more, each moves 20 outwards, giving deltas of -20 and +20.
    float wanted = std::max(0.0f, distance + static_cast<float>(notches) * WheelPinchStep);
    Vector2 shift{(wanted - distance) / 2, 0};
    left.Position -= shift;
    left.DeltaPosition -= shift;
    right.Position += shift;
    right.DeltaPosition += shift;
}

// Gives SDL's finger the smallest id that neither a held finger nor a touch in this frame uses.
// With 0 and 1 down, a finger landing in the frame where 0 lifts gets 2, because the ended touch
// still occupies 0. A repeated press of a known finger is ignored.
void InputTranslator::FingerDown(SDL_FingerID finger, Vector2 at, InputFrame& live) {
    if (fingers.contains(finger)) return;
    int id = 0;
    auto taken = [&](int candidate) {
        if (FindTouch(live, candidate)) return true;
        return std::any_of(fingers.begin(), fingers.end(),
                           [&](const auto& entry) { return entry.second == candidate; });
    };
    while (taken(id)) ++id;
    // Only a finger that touches an empty screen leads; it stays the leader until it lifts.
    bool first = fingers.empty();
    fingers[finger] = id;
    BeginTouch(live, id, at);
    // A finger landing during a mouse gesture is still reported as a touch, but does not take over
    // the pointer and primary button.
    if (first && mouse == MouseGesture::None) {
        primaryFinger = finger;
        live.PointerPosition = at;
        live.PrimaryDown = live.PrimaryHeld = true;
    }
}

// Every known finger moves its own touch, but only the leading one moves the pointer.
void InputTranslator::FingerMove(SDL_FingerID finger, Vector2 at, InputFrame& live) {
    auto found = fingers.find(finger);
    if (found == fingers.end()) return;
    WithTouch(live, found->second, [&](Touch& touch) { MoveTouch(touch, at); });
    if (primaryFinger == finger) live.PointerPosition = at;
}

void InputTranslator::FingerUp(SDL_FingerID finger, Vector2 at, InputFrame& live) {
    auto found = fingers.find(finger);
    if (found == fingers.end()) return;
    WithTouch(live, found->second, [&](Touch& touch) { EndTouch(touch, at); });
    fingers.erase(found);
    // No remaining finger inherits the lead: the primary button stays up until all have lifted and
    // a new one lands.
    if (primaryFinger == finger) {
        primaryFinger.reset();
        live.PointerPosition = at;
        live.PrimaryUp = true;
        live.PrimaryHeld = false;
    }
}

void InputTranslator::Key(const SDL_KeyboardEvent& key, InputFrame& live) {
    bool down = key.type == SDL_KEYDOWN;
    // Both presses and releases are followed here, as MouseDown needs to know whether Ctrl is
    // held; only presses go on to the list of keys.
    if (key.keysym.sym == SDLK_LCTRL) leftCtrl = down;
    if (key.keysym.sym == SDLK_RCTRL) rightCtrl = down;
    if (!down) return;
    // Held keys repeat as typing does, so that a held Backspace keeps deleting.
    if (std::string name = KeyName(key.keysym.sym); !name.empty()) live.KeysDown.push_back(std::move(name));
}

// Letters, digits and F1 to F12 have consecutive key codes, so the name follows from the offset:
// SDLK_c is 'A' + 2, "C", and SDLK_F5 is "F" with 4 + 1. A key without a name gives an empty
// string, which Key leaves out of the frame.
std::string InputTranslator::KeyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
    // A phone's back button is the desktop's Escape.
    static constexpr std::array<std::pair<SDL_Keycode, const char*>, 11> Named{{
        {SDLK_ESCAPE, "Escape"},
        {SDLK_AC_BACK, "Escape"},
        {SDLK_RETURN, "Return"},
        {SDLK_KP_ENTER, "Return"},
        {SDLK_BACKSPACE, "Backspace"},
        {SDLK_SPACE, "Space"},
        {SDLK_LEFT, "Left"},
        {SDLK_RIGHT, "Right"},
        {SDLK_UP, "Up"},
        {SDLK_DOWN, "Down"},
        {SDLK_TAB, "Tab"},
    }};
    for (const auto& [code, name] : Named)
        if (code == key) return name;
    return {};
}

} // namespace hog
