#include "platform/core/Screen.h"

#include "platform/core/Engine.h"

namespace hog {
namespace {
Screen::State& S() { return Engine::Current().Statics<Screen::State>(); }
} // namespace

int Screen::Width() { return S().Width; }
int Screen::Height() { return S().Height; }
float Screen::Dpi() { return S().Dpi > 0 ? S().Dpi : FallbackDpi; }

void Screen::Set(int width, int height, float dpi) {
    S().Width = width;
    S().Height = height;
    S().Dpi = dpi;
}

} // namespace hog
