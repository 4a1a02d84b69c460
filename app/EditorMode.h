#pragma once

#include <functional>
#include <memory>
#include <string>

namespace hog {

class ControlInterface;
class Engine;

// The level editor as a host runs it (hog --edit SCENE). The program that holds the
// editor makes it; the game alone holds none.
class EditorMode {
public:
    virtual ~EditorMode() = default;
    // The automation interface's "edit" command.
    virtual void AddCommands(ControlInterface& control) = 0;
    // The editor's window and its handles over the picture, drawn in the desktop window's
    // Dear ImGui frame.
    virtual void DrawWindow() = 0;
};

// Opens the scene for editing; throws when it cannot be opened.
using EditorFactory = std::function<std::unique_ptr<EditorMode>(Engine& engine, const std::string& scene)>;

// The editor on the scene, or null when it cannot be opened; the reason is logged.
std::unique_ptr<EditorMode> OpenEditor(const EditorFactory& factory, Engine& engine, const std::string& scene);

} // namespace hog
