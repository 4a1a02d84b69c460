/*
 * Turns the program's arguments into a CommandLine, or into one message that names the faulty
 * option. Parse wraps ParseOrThrow, which takes one name at a time, looks it up in the Options
 * table and lets that entry's function pull its own values from the shared Arguments cursor. The
 * helpers report bad input by throwing UsageError, so no entry has to pass an error back. Rules
 * that involve two options are checked last, once the whole line has been read.
 */
#include "app/CommandLine.h"

#include "platform/math/DecimalText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace hog {
namespace {

// Internal to this file: Parse catches it and hands the text on as a CommandLineError, so callers
// never see an exception of this type.
struct UsageError {
    std::string Message;
};

// A cursor over the arguments, shared by the main loop and the option functions. Whatever an
// option takes is gone from the loop's view, so a value is never mistaken for an option name.
class Arguments {
public:
    explicit Arguments(std::span<const std::string_view> arguments) : all(arguments) {}

    bool Done() const { return next == all.size(); }
    // Needs Done() to be false, as there is no bounds check here; the main loop and Value both
    // test it first.
    std::string_view Take() { return all[next++]; }

    // The option's value; another option in its place counts as missing.
    std::string_view Value(std::string_view option) {
        // Only a double dash marks an option. A lone "-" passes, which --control relies on, and
        // "-5" passes too, so that the number checks can refuse it with a clearer message.
        if (Done() || all[next].starts_with("--")) throw UsageError{fmt::format("{}: missing value", option)};
        return Take();
    }

private:
    std::span<const std::string_view> all;
    size_t next = 0;
};

// Accepts the text only if the number uses up all of it; empty text, or "12abc", gives nothing.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    if constexpr (std::is_floating_point_v<T>) {
        std::optional<T> value = TakeDecimal<T>(text);
        if (!text.empty()) return std::nullopt;
        return value;
    } else {
        T value{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops without error at the first character that doesn't fit, so "12abc"
        // yields 12 with end at the "a"; comparing end catches that.
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    }
}

int PositiveWhole(std::string_view option, std::string_view text) {
    auto value = ParseWhole<int>(text);
    // An overflowing int fails just as bad text does. The wider second parse tells them apart:
    // 3000000000 fits a long long and is called too large, while "abc" falls through to the next
    // line.
    if (!value && ParseWhole<long long>(text)) throw UsageError{fmt::format("{}: {} is too large", option, text)};
    if (!value) throw UsageError{fmt::format("{}: \"{}\" is not a whole number", option, text)};
    if (*value <= 0) throw UsageError{fmt::format("{}: {} must be greater than 0", option, text)};
    return *value;
}

double PositiveSeconds(std::string_view option, std::string_view text) {
    auto value = ParseWhole<double>(text);
    // Not-a-number must be refused here, because it compares false with everything and would slip
    // past the check below.
    if (!value || !std::isfinite(*value)) throw UsageError{fmt::format("{}: \"{}\" is not a number", option, text)};
    if (*value <= 0) throw UsageError{fmt::format("{}: {} must be greater than 0", option, text)};
    return *value;
}

void ParseSize(CommandLine& line, std::string_view text) {
    // For "1280x720" x is 4, giving "1280" and "720". Without an "x" the width is read from the
    // whole text and the height stays empty, which ends in the format error. "800x600x2" fails as
    // well, since "600x2" is no number.
    size_t x = text.find('x');
    auto width = ParseWhole<int>(text.substr(0, x));
    auto height = x == std::string_view::npos ? std::nullopt : ParseWhole<int>(text.substr(x + 1));
    if (!width || !height) throw UsageError{fmt::format("--size: \"{}\" is not WIDTHxHEIGHT", text)};
    if (*width <= 0 || *height <= 0) throw UsageError{fmt::format("--size: {} must be greater than 0 each way", text)};
    line.Width = *width;
    line.Height = *height;
}

struct Option {
    std::string_view Name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*Apply)(CommandLine&, Arguments&);
};

// Names are matched whole, so the order of entries doesn't matter. An option given twice simply
// overwrites its earlier value.
constexpr Option Options[] = {
    {"--headless", [](CommandLine& line, Arguments&) { line.Backend = HostBackend::Headless; }},
    {"--data-dir", [](CommandLine& line, Arguments& args) { line.DataDirectory = args.Value("--data-dir"); }},
    {"--content", [](CommandLine& line, Arguments& args) { line.ContentDirectory = args.Value("--content"); }},
    {"--config", [](CommandLine& line, Arguments& args) { line.ConfigFile = args.Value("--config"); }},
    {"--frames",
     [](CommandLine& line, Arguments& args) { line.Frames = PositiveWhole("--frames", args.Value("--frames")); }},
    {"--seconds",
     [](CommandLine& line, Arguments& args) { line.Seconds = PositiveSeconds("--seconds", args.Value("--seconds")); }},
    {"--fixed-dt",
     [](CommandLine& line, Arguments& args) {
         line.FrameSeconds = PositiveSeconds("--fixed-dt", args.Value("--fixed-dt"));
     }},
    {"--screenshot-every",
     [](CommandLine& line, Arguments& args) {
         // Two values are taken in turn, N and then DIR, so this call has to come before the one
         // below.
         int every = PositiveWhole("--screenshot-every", args.Value("--screenshot-every"));
         line.Screenshots = ScreenshotSchedule{every, args.Value("--screenshot-every")};
     }},
    {"--size", [](CommandLine& line, Arguments& args) { ParseSize(line, args.Value("--size")); }},
    {"--list-notifications", [](CommandLine& line, Arguments&) { line.ListNotifications = true; }},
    {"--debug", [](CommandLine& line, Arguments&) { line.Debug = true; }},
    {"--edit", [](CommandLine& line, Arguments& args) { line.EditScene = std::string(args.Value("--edit")); }},
    {"--control",
     [](CommandLine& line, Arguments& args) {
         std::string_view source = args.Value("--control");
         if (source != "-")
             throw UsageError{fmt::format("--control: \"{}\" is not supported; only - (standard input) is", source)};
         line.Control = ControlSource::StandardInput;
     }},
};

CommandLine ParseOrThrow(std::span<const std::string_view> arguments) {
    CommandLine line;
    // Found anywhere, even where another option's value would stand, --help wins before anything
    // is parsed, so mistakes elsewhere on the line go unreported.
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
        line.Help = true;
        return line;
    }
    Arguments args(arguments);
    while (!args.Done()) {
        std::string_view name = args.Take();
        auto option =
            std::find_if(std::begin(Options), std::end(Options), [&](const Option& o) { return o.Name == name; });
        if (option == std::end(Options)) throw UsageError{fmt::format("{}: unknown option", name)};
        option->Apply(line, args);
    }
    // These checks wait until the loop is over so that the order of options on the line makes no
    // difference.
    if (line.Frames && line.Seconds) throw UsageError{"--frames and --seconds cannot be used together"};
    if (line.EditScene && line.Backend == HostBackend::Headless && line.Control == ControlSource::None &&
        !line.Frames && !line.Seconds)
        throw UsageError{"--edit --headless needs --control, --frames or --seconds: the editor never ends by itself"};
    if (line.Control != ControlSource::None && (line.Frames || line.Seconds))
        throw UsageError{"--control cannot be used with --frames or --seconds: commands decide how long the game runs"};
    return line;
}

} // namespace

std::variant<CommandLine, CommandLineError> CommandLine::Parse(std::span<const std::string_view> arguments) {
    try {
        return ParseOrThrow(arguments);
    } catch (const UsageError& failure) {
        return CommandLineError{failure.Message};
    }
}

std::string CommandLine::Usage() {
    // This is a format string: its single {} receives HOG_CONTENT_DIR, and a literal brace would
    // have to be doubled. The other defaults are typed by hand and must follow the initialisers in
    // CommandLine.
    return fmt::format(R"(usage: hog [options]

  --headless                 run without a window
  --data-dir DIR             where settings, saves and hog.log go
                             (default: $XDG_DATA_HOME/hog or ~/.local/share/hog)
  --content DIR              game content: scenes, prefabs, assets, build.json
                             (default: {})
  --config FILE              kit settings file
  --frames N                 run N frames, then quit
  --seconds S                run S seconds of game time, then quit
  --fixed-dt S               time of one frame in seconds (default 1/60)
  --screenshot-every N DIR   save a screenshot to DIR every N frames
  --size WxH                 screen size in pixels (default 1280x720)
  --control -                read automation commands from standard input,
                             one JSON object per line
  --list-notifications       print the notifications scheduled in the data
                             directory, then exit
  --edit SCENE               open a level scene (such as scenes/Library.json)
                             in the level editor
  --debug                    offer the debugging aids of a development build:
                             N finds every object, F1 opens the debug panel
  --help                     show this text
)",
                       HOG_CONTENT_DIR);
}

std::string CommandLine::UsageHint() { return "Try 'hog --help' for the options."; }

} // namespace hog
