#pragma once

#include "app/EditorMode.h"

#include <span>
#include <string_view>

namespace hog {

// The hog executable: reads the command line (the arguments after the program name),
// picks the host for the backend it asks for and runs it. Returns the exit code: 0 after
// a quit in order or --help, 1 when the game could not start (no display included), 2 for
// a bad command line. A program that holds the level editor passes it for --edit.
int Launch(std::span<const std::string_view> arguments, const EditorFactory& editor = {});

} // namespace hog
