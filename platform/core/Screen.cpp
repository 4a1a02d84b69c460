/*
 * Reads and writes the screen values kept in the current engine's statics, looking them up anew on
 * every call.
 */
#include "platform/core/Screen.h"

#include "platform/core/Engine.h"

namespace hog {
namespace {
Screen::State& ScreenState() { return Engine::Current().Statics<Screen::State>(); }
} // namespace

int Screen::Width() { return ScreenState().Width; }
int Screen::Height() { return ScreenState().Height; }
// Set stores the density as given; the fallback is applied here, so a stored 0 reads as 160.
float Screen::Dpi() { return ScreenState().Dpi > 0 ? ScreenState().Dpi : FallbackDpi; }

bool Screen::IsTouchScreen() { return ScreenState().TouchScreen; }
void Screen::SetTouchScreen(bool touch) { ScreenState().TouchScreen = touch; }

void Screen::Set(int width, int height, float dpi) {
    ScreenState().Width = width;
    ScreenState().Height = height;
    ScreenState().Dpi = dpi;
}

} // namespace hog
