#pragma once

#include <nlohmann/json.hpp>

namespace hog {

class EditorChecks;
class LevelEditor;

// The automation interface's "edit" command: {"cmd":"edit","op":OPERATION,...}, one
// operation of the editor per command, so scripts and tests drive it without a window.
// Every answer carries the editor's state after the operation (selection, whether there is
// something to undo, to redo or to save).
nlohmann::ordered_json AnswerEditCommand(LevelEditor& editor, EditorChecks& checks, const nlohmann::json& command);

} // namespace hog
