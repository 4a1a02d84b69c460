#pragma once

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace hog {

template <class E>
struct EnumNames;

enum class OverlaySide { left = 0, right = 1 };

template <>
struct EnumNames<OverlaySide> {
    static constexpr std::array<std::string_view, 2> Names{"left", "right"};
};

// The answer to one launch: whichever of the library's answer and the time-out comes
// first. Either may come from another thread; later completions are ignored.
class TarnLaunch {
public:
    // True when this completion was the first.
    bool TryComplete(bool isSuccess);
    std::optional<bool> Result() const;
    bool IsDone() const { return Result().has_value(); }

private:
    mutable std::mutex mutex;
    std::optional<bool> result;
};

// The game's side of the studio's overlay library: each operation is one call of the
// library.
class Tarn {
public:
    static constexpr float LaunchTimeoutSeconds = 10.0f;

    static std::shared_ptr<TarnLaunch> Launch();
    // The handler may be called on the library's threads.
    static void SubscribeToEvents(std::function<void(const std::string&)> onEventAction);
    static void Close();
    static void SetOverlaySide(OverlaySide side);
    static void SetOverlayTopPadding(int topPadding);

    // Launches waiting for their answer; the engine checks their time-outs every frame.
    struct State;
};

} // namespace hog
