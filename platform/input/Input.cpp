/*
 * Answers questions about input from the InputFrame held in the current run's statics; nothing is
 * stored here, so each answer reflects the frame found there at the call.
 */
#include "platform/input/Input.h"

#include "platform/base/RunStatics.h"

#include <algorithm>
#include <cassert>

namespace hog {

const InputFrame& Input::Current() { return RunStatics::Current().Get<Input::State>().Frame; }
bool Input::PrimaryDown() { return Current().PrimaryDown; }
bool Input::PrimaryUp() { return Current().PrimaryUp; }
bool Input::PrimaryHeld() { return Current().PrimaryHeld; }
Vector2 Input::PointerPosition() { return Current().PointerPosition; }
int Input::TouchCount() { return static_cast<int>(Current().Touches.size()); }

// The index is a position in the current frame's touch list, from 0 to TouchCount() - 1; without
// touches no index is valid.
const Touch& Input::GetTouch(int index) {
    assert(index >= 0 && index < TouchCount());
    return Current().Touches[static_cast<size_t>(index)];
}

bool Input::KeyDown(std::string_view key) {
    const auto& keys = Current().KeysDown;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string_view Input::TypedText() { return Current().Text; }

} // namespace hog
