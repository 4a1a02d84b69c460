#pragma once

namespace hog {

// The debug panel's window: every registered option set with its switches as check boxes
// and its buttons. Needs a Dear ImGui frame in progress. What the player chose runs once
// the window is built, so an action may add or remove option sets. Closing the window
// clears `open`.
void DrawDebugOptionsWindow(bool& open);

} // namespace hog
