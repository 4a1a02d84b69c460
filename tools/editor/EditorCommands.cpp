/*
 * Turns one JSON command into one operation on the level editor and answers with the editor's
 * state. The small readers at the top check that an argument is present and of the right kind, and
 * throw an exception naming the operation and the key. Arguments are read before the editor is
 * called, so a malformed command changes nothing. The state is collected after the operation and
 * therefore shows its effect; operations with results of their own add them to the same answer.
 */
#include "tools/editor/EditorCommands.h"

#include "platform/core/Scene.h"
#include "platform/math/DecimalText.h"
#include "tools/editor/EditorChecks.h"
#include "tools/editor/LevelEditor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace hog {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Never returns, so callers can go on as if their check had passed. A move without its argument
// reads: edit move: missing "position".
[[noreturn]] void Fail(std::string_view op, std::string_view message) {
    throw std::invalid_argument(fmt::format("edit {}: {}", op, message));
}

// The reference points into the command and is good only as long as the command lives.
const json& Get(const json& command, std::string_view op, std::string_view key) {
    auto it = command.find(key);
    if (it == command.end()) Fail(op, fmt::format("missing \"{}\"", key));
    return *it;
}

// Whole numbers are accepted as well as fractions: both 90 and 90.5 pass.
float Number(const json& command, std::string_view op, std::string_view key) {
    const json& value = Get(command, op, key);
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        Fail(op, fmt::format("\"{}\" must be a number", key));
    return value.get<float>();
}

// The JSON library stores a parsed whole number without a minus sign as unsigned, so 2 passes,
// while -1 and 2.0 are refused.
size_t Index(const json& command, std::string_view op, std::string_view key) {
    const json& value = Get(command, op, key);
    if (!value.is_number_unsigned()) Fail(op, fmt::format("\"{}\" must be a whole number from 0", key));
    return value.get<size_t>();
}

std::string TextArgument(const json& command, std::string_view op, std::string_view key) {
    const json& value = Get(command, op, key);
    if (!value.is_string()) Fail(op, fmt::format("\"{}\" must be a string", key));
    return value.get<std::string>();
}

// [x, y] or [x, y, z]; a missing z is 0.
Vector3 Vector(const json& command, std::string_view op, std::string_view key, size_t least) {
    const json& value = Get(command, op, key);
    // The tests run in this order so that only an array of a fitting size has its elements looked
    // at. With a least size of 2, [1, 2] and [1, 2, 3] pass, while [1] and [1, 2, 3, 4] do not.
    bool fits = value.is_array() && value.size() >= least && value.size() <= 3 &&
                std::all_of(value.begin(), value.end(),
                            [](const json& v) { return v.is_number() && std::isfinite(v.get<double>()); });
    if (!fits) Fail(op, fmt::format("\"{}\" must be [x, y{}]", key, least == 3 ? ", z" : "{, z}"));
    return {value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : 0.0f};
}

ordered_json Shortest(float value) { return ShortestDecimal(value); }

// Null when there is nothing to measure. A reader must allow for missing keys: an object without a
// collider has no visible share or contrast, and one that is not hidden has no list for reach.
ordered_json Checks(EditorChecks& checks, LevelEditor& editor) {
    auto selection = checks.MeasureSelection(editor);
    if (!selection) return nullptr;
    ordered_json answer{{"path", selection->Path}};
    if (selection->Visibility) {
        answer["visible"] = Shortest(selection->Visibility->Visible);
        answer["contrast"] = Shortest(selection->Visibility->Contrast);
    }
    if (selection->Hidden) answer["unreachable"] = selection->Unreachable;
    return answer;
}

// With nothing selected, the selection is null, not an empty string.
ordered_json State(LevelEditor& editor) {
    return ordered_json{{"ok", true},
                        {"selected",
                         editor.SelectedPath().empty() ? ordered_json() : ordered_json(editor.SelectedPath())},
                        {"canUndo", editor.CanUndo()},
                        {"canRedo", editor.CanRedo()},
                        {"unsaved", editor.Dirty()},
                        {"recovery", editor.RecoveryOffered()},
                        {"playing", editor.Playing()}};
}

} // namespace

ordered_json AnswerEditCommand(LevelEditor& editor, EditorChecks& checks, const json& command) {
    auto opField = command.find("op");
    if (opField == command.end() || !opField->is_string())
        throw std::invalid_argument("edit: \"op\" must name an operation");
    const std::string op = opField->get<std::string>();
    ordered_json extra = ordered_json::object();
    // Empty on purpose: the state added at the end is the whole answer, and without this branch
    // the operation would be refused as unknown.
    if (op == "status") {
    } else if (op == "select") {
        // A path wins over a point when the command carries both.
        if (command.contains("path"))
            editor.Select(TextArgument(command, op, "path"));
        else {
            Vector3 at = Vector(command, op, "at", 2);
            GameObject* drawn = checks.DrawnAt(editor, at.XY());
            if (!drawn) Fail(op, fmt::format("nothing is drawn at [{}, {}]", at.x, at.y));
            // The editor selects by path, so the object found at the point is turned into its path
            // first.
            editor.Select(editor.EditedScene().PathOf(*drawn));
        }
    } else if (op == "move") {
        editor.Move(Vector(command, op, "position", 2));
    } else if (op == "rotate") {
        editor.Rotate(Number(command, op, "degrees"));
    } else if (op == "scale") {
        // Vector fills a missing z with 0, which would flatten the object, so 1 is added in that
        // case: [2, 3] becomes 2, 3, 1, while [2, 3, 4] stays as it is.
        editor.Scale(Vector(command, op, "scale", 2) + Vector3{0, 0, command["scale"].size() == 2 ? 1.0f : 0.0f});
    } else if (op == "sorting") {
        const json& order = Get(command, op, "order");
        // Negative orders are allowed, unlike the indices above.
        if (!order.is_number_integer()) Fail(op, "\"order\" must be a whole number");
        editor.SetSorting(order.get<int>());
    } else if (op == "move-point" || op == "add-point") {
        // Most outlines are addressed without naming a path, so a missing one means the first.
        size_t path = command.contains("path") ? Index(command, op, "path") : 0;
        Vector2 to = Vector(command, op, "point", 2).XY();
        if (op == "move-point")
            editor.MovePoint(path, Index(command, op, "index"), to);
        else
            editor.AddPoint(path, Index(command, op, "index"), to);
    } else if (op == "remove-point") {
        editor.RemovePoint(command.contains("path") ? Index(command, op, "path") : 0, Index(command, op, "index"));
    } else if (op == "add-spot") {
        editor.AddSpot();
    } else if (op == "remove-spot") {
        editor.RemoveSpot(Index(command, op, "spot"));
    } else if (op == "swap-spot") {
        editor.SwapSpot(Index(command, op, "spot"));
    } else if (op == "place") {
        editor.PlaceKind(TextArgument(command, op, "kind"), Vector(command, op, "at", 2).XY());
    } else if (op == "kinds") {
        extra["kinds"] = editor.Kinds();
    } else if (op == "undo") {
        // An undo with nothing to take back is an error, so a script notices that its command had
        // no effect.
        if (!editor.Undo()) Fail(op, "nothing to undo");
    } else if (op == "redo") {
        if (!editor.Redo()) Fail(op, "nothing to redo");
    } else if (op == "save") {
        editor.Save();
    } else if (op == "recover") {
        editor.Recover();
    } else if (op == "discard-recovery") {
        editor.DiscardRecovery();
    } else if (op == "play") {
        editor.Play();
    } else if (op == "stop") {
        editor.Stop();
    } else if (op == "checks") {
        extra["checks"] = Checks(checks, editor);
        // No region is passed, so every active hidden object of the level is measured anew, which
        // makes this the slow operation.
        extra["levelFigure"] = Shortest(checks.LevelFigure(editor));
    } else {
        Fail(op, "unknown operation");
    }
    // The extra keys are written over the state. Their names, kinds, checks and levelFigure, do
    // not clash with any of the state's own.
    ordered_json answer = State(editor);
    for (auto& [key, value] : extra.items()) answer[key] = value;
    return answer;
}

} // namespace hog
