/*
 * Turns the program's arguments into one run and its exit code. Launch settles what needs no
 * engine first: a bad command line, the help text, the notification list and an edit request
 * without an editor. What remains goes to RunHost, which picks the headless or the desktop path.
 * Each path makes its host, and GameStart runs the game on it.
 */
#include "app/Launch.h"

#include "app/AnswerChannel.h"
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/HeadlessHost.h"
#include "app/NotificationList.h"
#include "platform/backend/sdl/DesktopHost.h"
#include "platform/files/DataDirectory.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>

namespace hog {
namespace {

int RunHeadless(const CommandLine& line, const EditorFactory& editor) {
    // Without a control source the host reads no commands and writes no answers, so the plain
    // streams only fill the parameters.
    if (line.Control == ControlSource::None) return HeadlessHost(line, editor).Run(std::cin, std::cout);
    std::optional<AnswerChannel> channel;
    try {
        // Opened before the host exists, so a failure here ends the run before an engine is
        // started.
        channel.emplace();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hog: %s\n", e.what());
        return 1;
    }
    return HeadlessHost(line, editor).Run(std::cin, channel->Stream());
}

// The game in a desktop window on the real clock, until the window closes or the game quits.
int RunDesktop(const CommandLine& line, const EditorFactory& editor) {
    DesktopHost::Options options;
    options.Width = line.Width;
    options.Height = line.Height;
    if (line.Screenshots) {
        options.ScreenshotEveryFrames = line.Screenshots->EveryFrames;
        options.ScreenshotDirectory = line.Screenshots->Directory;
    }
    // Declared before the start, which refers to it: locals are destroyed in reverse order, and
    // GameStart's destructor still closes the host.
    DesktopHost host(std::move(options));
    auto start = GameStart::Begin(line, host, editor);
    if (!start) return 1;
    if (EditorMode* editing = start->Editor()) {
        host.SetTitle("hog editor: " + *line.EditScene);
        // The raw pointer belongs to the start, whose destructor closes the host before it
        // destroys the editor.
        host.SetToolWindow([editing] { editing->DrawWindow(); });
    }
    return start->Run();
}

// The one place a backend is chosen.
int RunHost(const CommandLine& line, const EditorFactory& editor) {
    // A control source forces the headless path, even when the command line asks for the desktop
    // backend.
    if (line.Backend == HostBackend::Headless || line.Control != ControlSource::None) return RunHeadless(line, editor);
    int code = RunDesktop(line, editor);
    // NoWindow (3) stays inside the program: it selects the message below and leaves as 1.
    if (code != GameStart::NoWindow) return code;
    // Running on without a window would look to the player like a game that never started.
    std::fprintf(stderr, "hog: no display was found, so no window can open; to run without one, use --headless\n");
    return 1;
}

} // namespace

int Launch(std::span<const std::string_view> arguments, const EditorFactory& editor) {
    auto parsed = CommandLine::Parse(arguments);
    if (auto* error = std::get_if<CommandLineError>(&parsed)) {
        std::fprintf(stderr, "hog: %s\n%s\n", error->Message.c_str(), CommandLine::UsageHint().c_str());
        return 2;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    if (line.Help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (line.ListNotifications) {
        try {
            return ListNotifications(DataDirectory::Resolve(line.DataDirectory, "hog"), std::cout, std::cerr);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "hog: %s\n", e.what());
            return 1;
        }
    }
    // Tested ahead of RunHost, because calling an empty factory would otherwise surface only after
    // the engine had started, as a failed start (1) rather than a bad command line (2).
    if (line.EditScene && !editor) {
        std::fprintf(stderr,
                     "hog: --edit: this build holds no level editor; a development build (cmake --preset dev) does\n");
        return 2;
    }
    return RunHost(line, editor);
}

} // namespace hog
