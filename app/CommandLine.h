#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace hog {

enum class HostBackend { Desktop, Headless };
enum class ControlSource { None, StandardInput };

struct ScreenshotSchedule {
    int EveryFrames = 0;
    std::filesystem::path Directory;
};

struct CommandLineError {
    // Names the option and the reason: "--frames: \"abc\" is not a whole number".
    std::string Message;
};

// What the hog executable was asked to do.
struct CommandLine {
    HostBackend Backend = HostBackend::Desktop;
    std::optional<std::filesystem::path> DataDirectory;
    std::filesystem::path ContentDirectory = HOG_CONTENT_DIR;
    std::optional<std::filesystem::path> ConfigFile;
    std::optional<int> Frames;
    std::optional<double> Seconds;
    double FrameSeconds = 1.0 / 60.0;
    std::optional<ScreenshotSchedule> Screenshots;
    int Width = 1280;
    int Height = 720;
    ControlSource Control = ControlSource::None;
    // The developer's aids (the N key, the F1 panel) in a release build too.
    bool Debug = false;
    bool Help = false;
    // Print the notifications scheduled in the data directory and exit.
    bool ListNotifications = false;
    // Open this level scene (a content path) in the level editor instead of playing.
    std::optional<std::string> EditScene;

    // The arguments after the program name.
    static std::variant<CommandLine, CommandLineError> Parse(std::span<const std::string_view> arguments);
    static std::string Usage();
    // The line printed after an error.
    static std::string UsageHint();
};

} // namespace hog
