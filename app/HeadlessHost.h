#pragma once

#include "app/CommandLine.h"
#include "app/EditorMode.h"

#include <iosfwd>

namespace hog {

class Engine;

// Runs the game without a window on a manual clock at the command line's fixed frame
// time: for a number of frames, under the automation interface, or until it quits.
class HeadlessHost {
public:
    // With --edit, the editor opens the scene and adds its commands.
    explicit HeadlessHost(CommandLine commandLine, EditorFactory editor = {});

    // The exit code: 0 after a quit in order, 1 when the game could not start or its
    // first scene could not be loaded. Commands and answers are used with
    // ControlSource::StandardInput only.
    int Run(std::istream& commands, std::ostream& answers);

private:
    int RunFrames(Engine& engine) const;

    CommandLine line;
    EditorFactory editor;
};

} // namespace hog
