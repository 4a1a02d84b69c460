#pragma once

#include <functional>
#include <string>

namespace hog {

// The studio's overlay library, drawn by the library over the game. Its answers and
// events may arrive on the library's own threads, never assume the main thread.
class IOverlayLibrary {
public:
    virtual ~IOverlayLibrary() = default;
    // Shows the overlay; the answer tells whether it could.
    virtual void Launch(std::function<void(bool isSuccess)> onCompletion) = 0;
    // Every later event of the overlay goes to the handler, the last one given.
    virtual void SubscribeToEvents(std::function<void(const std::string& eventName)> onEvent) = 0;
    virtual void HideTarn() = 0;
    // "left" or "right".
    virtual void SetOverlaySide(const std::string& side) = 0;
    virtual void SetOverlayTopPadding(int topPadding) = 0;
};

} // namespace hog
