/*
 * Checks how window events become the engine's input for a frame: pointer, primary button,
 * touches, keys and text. Each case is a list of frames; the test applies a frame's events to the
 * live input, steps the engine and compares what the game then reads. One translator serves a
 * whole case, so a held button, a finger's id or a pinch in progress carries over from frame to
 * frame. A separate table checks the names given to keys.
 */
#include "platform/backend/sdl/InputTranslator.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace hog {

// Lets googletest print touches in failures. This and the comparison below stand in hog itself,
// because argument-dependent lookup searches the namespace of Touch and not the unnamed one inside
// it.
inline std::ostream& operator<<(std::ostream& out, const Touch& t) {
    return out << "{finger " << t.FingerId << ", phase " << static_cast<int>(t.Phase) << ", at (" << t.Position.x
               << ", " << t.Position.y << "), moved (" << t.DeltaPosition.x << ", " << t.DeltaPosition.y << ")}";
}
inline bool operator==(const Touch& a, const Touch& b) {
    return a.FingerId == b.FingerId && a.Phase == b.Phase && a.Position == b.Position &&
           a.DeltaPosition == b.DeltaPosition;
}

namespace {

// --- events as the window delivers them
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose motion and button members are laid out differently, so the member
    // filled in must match the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        // `which` tells a mouse from SDL's mouse copy of a touch. Events marked SDL_TOUCH_MOUSEID
        // must change nothing, or a finger would count twice.
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
}
SDL_Event Press(int x, int y) { return Mouse(SDL_MOUSEBUTTONDOWN, x, y); }
// Moves within a frame add up: from (10, 20) through (15, 20) to (20, 25) the touch reports one
// step of (10, -5), as screen y runs upwards.
SDL_Event Move(int x, int y) { return Mouse(SDL_MOUSEMOTION, x, y); }
SDL_Event Release(int x, int y) { return Mouse(SDL_MOUSEBUTTONUP, x, y); }
// A flipped wheel reports the opposite sign, so a flipped 1 counts as -1. With a plain -1 that
// makes two notches down: the touches start at x 300 and 500 and end at 340 and 460.
SDL_Event Wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}
// Takes positions as fractions of the window. The fingers case expects small ids in place of
// SDL's: 71 becomes 0, 72 becomes 1, and after 71 has lifted, 73 takes the free 0. Finger 73 still
// does not become the pointer, which stays at (300, 300) unpressed.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}
// A repeat counts as another press, as the Backspace with repeat 1 shows; a key going up adds
// nothing to KeysDown.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}
// Ctrl held at the press turns the drag into a pinch, whose second touch mirrors the first about
// the start. From (400, 300) with the pointer at (500, 350) it lies at (2 * 400 - 500, 2 * 300 -
// 350) = (300, 250). Letting go of Ctrl during the drag does not end the pinch.
SDL_Event KeyDown(SDL_Keycode key) { return Key(SDL_KEYDOWN, key); }
SDL_Event Typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The last byte is left alone and stays zero from the initialiser, so text too long for the
    // field is cut but still terminated.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}
// A key let go while another window has the focus sends no release here, so Ctrl must be forgotten
// or the next press would start a pinch.
SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// One frame: the events before it and what the game then reads.
struct Frame {
    std::vector<SDL_Event> Events;
    InputFrame Seen;
};

struct TranslationCase {
    const char* Name;
    std::vector<Frame> Frames;
    // The window's size in event units; the screen is 800 x 600 pixels.
    int WindowWidth = 800, WindowHeight = 600;
};

// A touch shows one phase per frame: pressed and released within the same frame it reports Ended
// alone, with PrimaryDown and PrimaryUp set and PrimaryHeld not.
constexpr auto Began = TouchPhase::Began, Moved = TouchPhase::Moved, Held = TouchPhase::Stationary,
               Ended = TouchPhase::Ended;

// The flags come in the order down, held, up. KeysDown and Text keep their defaults, so these
// frames also expect no keys and no text.
InputFrame Pointer(Vector2 at, bool down, bool held, bool up, std::vector<Touch> touches = {}) {
    return InputFrame{.PointerPosition = at,
                      .PrimaryDown = down,
                      .PrimaryUp = up,
                      .PrimaryHeld = held,
                      .Touches = std::move(touches)};
}

class InputTranslation : public test::EngineFixture, public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(InputTranslation, ReachesTheEngineFrameByFrame) {
    InputTranslator translator;
    // Mouse positions are scaled from window units to pixels: in a 400 x 300 window (100, 75)
    // becomes x 100 * 2 = 200 and y (300 - 75) * 2 = 450.
    translator.SetWindowSize(GetParam().WindowWidth, GetParam().WindowHeight, 800, 600);
    int number = 0;
    for (const Frame& frame : GetParam().Frames) {
        SCOPED_TRACE("frame " + std::to_string(++number));
        // The events must be in the live input before Step, which makes it the current input that
        // the checks read.
        for (const SDL_Event& event : frame.Events) translator.Apply(event, engine->LiveInput());
        Step();
        const InputFrame& seen = engine->CurrentInput();
        EXPECT_EQ(seen.PointerPosition, frame.Seen.PointerPosition);
        EXPECT_EQ(seen.PrimaryDown, frame.Seen.PrimaryDown);
        EXPECT_EQ(seen.PrimaryHeld, frame.Seen.PrimaryHeld);
        EXPECT_EQ(seen.PrimaryUp, frame.Seen.PrimaryUp);
        EXPECT_EQ(seen.Touches, frame.Seen.Touches);
        EXPECT_EQ(seen.KeysDown, frame.Seen.KeysDown);
        EXPECT_EQ(seen.Text, frame.Seen.Text);
    }
}

// Frames without events show that presses, releases and ended touches last one frame, while a held
// button stays held with a Stationary touch. The function at the end turns each Name into part of
// the test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputTranslation,
    ::testing::Values(
        // Window y 20 is screen y 580: the origin moves to the bottom left.
        TranslationCase{"MousePressDragRelease",
                        {{{Press(10, 20)}, Pointer({10, 580}, true, true, false, {{0, Began, {10, 580}, {}}})},
                         {{Move(15, 20), Move(20, 25)},
                          Pointer({20, 575}, false, true, false, {{0, Moved, {20, 575}, {10, -5}}})},
                         {{}, Pointer({20, 575}, false, true, false, {{0, Held, {20, 575}, {}}})},
                         {{Release(30, 25)}, Pointer({30, 575}, false, false, true, {{0, Ended, {30, 575}, {10, 0}}})},
                         {{}, Pointer({30, 575}, false, false, false)}}},
        TranslationCase{"HoverMovesOnlyThePointer",
                        {{{Move(100, 100), Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT)},
                          Pointer({100, 500}, false, false, false)}}},
        TranslationCase{"PressAndReleaseInOneFrame",
                        {{{Press(5, 5), Release(5, 5)},
                          Pointer({5, 595}, true, false, true, {{0, Ended, {5, 595}, {}}})},
                         {{}, Pointer({5, 595}, false, false, false)}}},
        TranslationCase{"HighDensityWindowScalesTheMouse",
                        {{{Press(100, 75)}, Pointer({200, 450}, true, true, false, {{0, Began, {200, 450}, {}}})}},
                        400,
                        300},
        TranslationCase{"MouseCopiesOfTouchesAreIgnored",
                        {{{Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                           Mouse(SDL_MOUSEMOTION, 10, 10, 0, SDL_TOUCH_MOUSEID)},
                          Pointer({0, 0}, false, false, false)}}},
        // Normalised (0.25, 0.5) on an 800 x 600 screen is (200, 300).
        TranslationCase{
            "FingersAreTouchesAndTheFirstIsThePointer",
            {{{Finger(SDL_FINGERDOWN, 71, 0.25f, 0.5f)},
              Pointer({200, 300}, true, true, false, {{0, Began, {200, 300}, {}}})},
             {{Finger(SDL_FINGERDOWN, 72, 0.75f, 0.5f), Finger(SDL_FINGERMOTION, 71, 0.375f, 0.5f)},
              Pointer({300, 300}, false, true, false, {{0, Moved, {300, 300}, {100, 0}}, {1, Began, {600, 300}, {}}})},
             {{Finger(SDL_FINGERMOTION, 72, 0.75f, 0.25f), Finger(SDL_FINGERMOTION, 72, 0.75f, 0.0f)},
              Pointer({300, 300}, false, true, false, {{0, Held, {300, 300}, {}}, {1, Moved, {600, 600}, {0, 300}}})},
             {{Finger(SDL_FINGERUP, 71, 0.375f, 0.5f)},
              Pointer({300, 300}, false, false, true, {{0, Ended, {300, 300}, {}}, {1, Held, {600, 600}, {}}})},
             {{Finger(SDL_FINGERDOWN, 73, 0.5f, 0.5f)},
              Pointer({300, 300}, false, false, false, {{1, Held, {600, 600}, {}}, {0, Began, {400, 300}, {}}})},
             {{Finger(SDL_FINGERUP, 72, 0.75f, 0.0f), Finger(SDL_FINGERUP, 73, 0.5f, 0.5f)},
              Pointer({300, 300}, false, false, false, {{1, Ended, {600, 600}, {}}, {0, Ended, {400, 300}, {}}})},
             {{}, Pointer({300, 300}, false, false, false)}}},
        // Both touches start where the drag begins, (400, 300), and stay mirrored about it.
        TranslationCase{
            "CtrlDragPinchesAboutWhereItBegan",
            {{{KeyDown(SDLK_LCTRL), Press(400, 300)},
              Pointer({400, 300}, false, false, false, {{0, Began, {400, 300}, {}}, {1, Began, {400, 300}, {}}})},
             {{Move(450, 300)},
              Pointer({450, 300}, false, false, false,
                      {{0, Moved, {450, 300}, {50, 0}}, {1, Moved, {350, 300}, {-50, 0}}})},
             {{Key(SDL_KEYUP, SDLK_LCTRL), Move(500, 250)},
              Pointer({500, 350}, false, false, false,
                      {{0, Moved, {500, 350}, {50, 50}}, {1, Moved, {300, 250}, {-50, -50}}})},
             {{Release(500, 250)},
              Pointer({500, 350}, false, false, false, {{0, Ended, {500, 350}, {}}, {1, Ended, {300, 250}, {}}})},
             {{Press(10, 10)}, Pointer({10, 590}, true, true, false, {{0, Began, {10, 590}, {}}})}}},
        TranslationCase{"LosingFocusForgetsCtrl",
                        {{{KeyDown(SDLK_RCTRL), FocusLost(), Press(10, 10)},
                          Pointer({10, 590}, true, true, false, {{0, Began, {10, 590}, {}}})}}},
        // 200 apart about the pointer, 40 further per notch; the touches last one frame.
        TranslationCase{"WheelUpSpreadsTwoTouchesForOneFrame",
                        {{{Move(400, 300), Wheel(1)},
                          Pointer({400, 300}, false, false, false,
                                  {{0, Ended, {280, 300}, {-20, 0}}, {1, Ended, {520, 300}, {20, 0}}})},
                         {{}, Pointer({400, 300}, false, false, false)}}},
        TranslationCase{"WheelDownNotchesInOneFrameAddUp",
                        {{{Move(400, 300), Wheel(-1), Wheel(1, SDL_MOUSEWHEEL_FLIPPED)},
                          Pointer({400, 300}, false, false, false,
                                  {{0, Ended, {340, 300}, {40, 0}}, {1, Ended, {460, 300}, {-40, 0}}})}}},
        TranslationCase{"WheelIsIgnoredWhilePressed",
                        {{{Press(400, 300), Wheel(1)},
                          Pointer({400, 300}, true, true, false, {{0, Began, {400, 300}, {}}})}}},
        TranslationCase{"KeysAndText",
                        {{{KeyDown(SDLK_n), KeyDown(SDLK_F12), KeyDown(SDLK_KP_ENTER), KeyDown(SDLK_LSHIFT),
                           Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1), Key(SDL_KEYUP, SDLK_z), Typed("h\xC3\xA9"),
                           Typed("llo")},
                          InputFrame{.KeysDown = {"N", "F12", "Return", "Backspace"}, .Text = "h\xC3\xA9llo"}},
                         {{}, InputFrame{}}}}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST(InputKeyNames, AreTheEngineSpellings) {
    struct Case {
        SDL_Keycode Key;
        const char* Name;
    };
    // Spelling out Case in the first entry gives the list its element type, so the entries after
    // it can be plain braces. Two keys may share a name, as SDLK_ESCAPE and SDLK_AC_BACK do.
    for (const Case& c : {Case{SDLK_a, "A"},
                          {SDLK_z, "Z"},
                          {SDLK_0, "0"},
                          {SDLK_9, "9"},
                          {SDLK_F1, "F1"},
                          {SDLK_F10, "F10"},
                          {SDLK_F12, "F12"},
                          {SDLK_ESCAPE, "Escape"},
                          {SDLK_AC_BACK, "Escape"},
                          {SDLK_RETURN, "Return"},
                          {SDLK_BACKSPACE, "Backspace"},
                          {SDLK_SPACE, "Space"},
                          {SDLK_LEFT, "Left"},
                          {SDLK_RIGHT, "Right"},
                          {SDLK_UP, "Up"},
                          {SDLK_DOWN, "Down"},
                          {SDLK_TAB, "Tab"},
                          {SDLK_F13, ""},
                          {SDLK_LCTRL, ""},
                          {SDLK_COMMA, ""}})
        EXPECT_EQ(InputTranslator::KeyName(c.Key), c.Name) << c.Key;
}

} // namespace
} // namespace hog
