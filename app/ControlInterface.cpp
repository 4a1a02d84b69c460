// The automation interface, in sections:
//   (top)            limits on what a line may ask, number formats, argument reading,
//                    the command table, reading lines and answering them
//   time and input   stepping frames, taps, drags, pinches and keys
//   objects          finding and inspecting objects
//   application      stored settings, sounds, focus, screenshots, debug options, quit

#include "app/ControlInterface.h"
#include "platform/app/QuitSignals.h"

#include "platform/debug/DebugOptionRegistry.h"
#include "platform/math/DecimalText.h"

#include "platform/settings/StoredSettings.h"
#include "platform/ui/RectTransform.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Gestures.h"
#include "platform/json/JsonLimits.h"
#include "platform/scene/FieldJson.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>

namespace hog {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Gestures are queued whole, so their length is bounded.
constexpr double MaximumGestureSeconds = 600;
// One command answers within a bounded time: about four and a half hours of play at
// 60 frames a second. A script that needs more sends more commands.
constexpr int64_t MaximumFramesPerCommand = 1'000'000;

// Thrown for a command that cannot be carried out. Execute catches it and answers with the
// message.
struct CommandError {
    std::string Message;
};

ordered_json Success() { return ordered_json{{"ok", true}}; }

// Parse errors quote the token they stopped in, which a hostile line makes as long as
// itself; no answer repeats more than this of what it was sent.
constexpr size_t LongestError = 160;

ordered_json Failure(std::string message) {
    // A message of 200 bytes becomes its first 160 bytes and three dots. The cut counts bytes, not
    // characters.
    if (message.size() > LongestError) message = message.substr(0, LongestError) + "...";
    return ordered_json{{"ok", false}, {"error", std::move(message)}};
}

// The float's shortest decimal form: 0.1 rather than 0.10000000149. Not-a-number and
// the infinities have no JSON form and answer null.
ordered_json ShortestJson(float value) {
    // The null pointer converts to a JSON null.
    if (!std::isfinite(value)) return nullptr;
    return ShortestDecimal(value);
}

// Whole numbers as integers, as scene files write them, so a position reads the same
// here as in inspect.
ordered_json NumberJson(float value) {
    // Below 9.0e15 a whole number is also exact as a double, and the cast to int64_t cannot
    // overflow. So 3.0 answers 3, while 0.5 goes on to ShortestJson. Infinity fails the size test
    // and not-a-number fails the first comparison. Negative zero is kept out because an integer
    // would lose its sign.
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15f && !(value == 0 && std::signbit(value)))
        return static_cast<int64_t>(value);
    return ShortestJson(value);
}

ordered_json NumberJson(Vector2 v) { return ordered_json::array({NumberJson(v.x), NumberJson(v.y)}); }
ordered_json NumberJson(Vector3 v) { return ordered_json::array({NumberJson(v.x), NumberJson(v.y), NumberJson(v.z)}); }

// An empty line counts as blank. The carriage return is in the list because ReadLine removes only
// the newline, so a blank line with Windows line ends still holds one.
bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// nlohmann's messages begin with an id in brackets that means nothing to the reader.
std::string WithoutExceptionId(const std::string& message) {
    // Turns "[json.exception.parse_error.101] parse error" into "parse error". Text without that
    // prefix comes back unchanged, so messages of other exceptions can pass through too.
    if (!message.starts_with("[json.exception.")) return message;
    size_t close = message.find("] ");
    return close == std::string::npos ? message : message.substr(close + 2);
}

// Visits a parent before its children, and children in their stored order. The visitor must not
// add or remove children, since the loop is walking that list.
template <class Visit>
void DepthFirst(const GameObject& object, const Visit& visit) {
    visit(object);
    for (auto& child : object.Children()) DepthFirst(*child, visit);
}

} // namespace

// A command's arguments, read with one precise error for each that is missing or of the
// wrong kind.
class ControlInterface::Arguments {
public:
    // Keeps a reference and a view, not copies, so the parsed command and the name must outlive
    // this object. In Execute both do: the command is a local there and the name comes from the
    // static table.
    Arguments(const json& parsed, std::string_view commandName) : command(parsed), name(commandName) {}

    bool Has(std::string_view key) const { return command.contains(key); }

    // Puts the command's name in front, as in "tap: missing "x"". Being noreturn, it lets
    // functions that return a value end with a call to it.
    [[noreturn]] void Fail(std::string_view message) const { throw CommandError{fmt::format("{}: {}", name, message)}; }

    // The reference points into the command itself. The typed readers below all start here, so a
    // missing key gets the same error from each of them.
    const json& Get(std::string_view key) const {
        auto it = command.find(key);
        if (it == command.end()) Fail(fmt::format("missing \"{}\"", key));
        return *it;
    }

    // Takes whole numbers and fractions alike.
    double Number(std::string_view key) const {
        const json& value = Get(key);
        if (!value.is_number()) Fail(fmt::format("\"{}\" must be a number, not {}", key, value.type_name()));
        return value.get<double>();
    }

    double Seconds(std::string_view key) const {
        double value = Number(key);
        if (value < 0) Fail(fmt::format("\"{}\" must not be negative", key));
        return value;
    }

    // The parser stores 5 as unsigned, -5 as a signed integer and 5.0 as a float, and only the
    // first is accepted. The unsigned test has to come first, because is_number_integer is true
    // for unsigned values as well.
    int64_t Count(std::string_view key) const {
        const json& value = Get(key);
        if (value.is_number_unsigned()) {
            // 9223372036854775808 is one more than int64_t holds and would turn negative in the
            // conversion below.
            if (value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) Fail(fmt::format("\"{}\" is too large", key));
            return value.get<int64_t>();
        }
        if (value.is_number_integer()) Fail(fmt::format("\"{}\" must not be negative", key));
        Fail(fmt::format("\"{}\" must be a whole number, not {}", key, Brief(value)));
    }

    Vector2 Point(std::string_view key) const {
        const json& value = Get(key);
        // The order matters: indexing is valid only once the value is known to be an array of two.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            Fail(fmt::format("\"{}\" must be [x, y], not {}", key, Brief(value)));
        return {value[0].get<float>(), value[1].get<float>()};
    }

    std::string Text(std::string_view key) const {
        const json& value = Get(key);
        if (!value.is_string()) Fail(fmt::format("\"{}\" must be a string, not {}", key, value.type_name()));
        return value.get<std::string>();
    }

    bool Flag(std::string_view key) const {
        const json& value = Get(key);
        if (!value.is_boolean()) Fail(fmt::format("\"{}\" must be true or false, not {}", key, value.type_name()));
        return value.get<bool>();
    }

    // The one of the two keys that is given.
    std::string_view EitherOf(std::string_view first, std::string_view second) const {
        // Equal answers mean that both keys are given or neither is, and both cases are refused.
        // After this line exactly one is present.
        if (Has(first) == Has(second)) Fail(fmt::format("needs exactly one of \"{}\" and \"{}\"", first, second));
        return Has(first) ? first : second;
    }

private:
    // A bad value as the error shows it: small ones whole, anything larger by its kind
    // and size, so an error never copies a huge value into the answer.
    static std::string Brief(const json& value) {
        constexpr size_t Longest = 60;
        // Small means a plain value, or a container of at most four members with no container
        // among them. [1,2,3] is shown whole; [[1],2] is not.
        bool small = !value.is_structured() ||
                     (value.size() <= 4 && std::none_of(value.begin(), value.end(),
                                                        [](const json& member) { return member.is_structured(); }));
        if (small) {
            // Invalid UTF-8 is replaced, since dump would otherwise throw while an error is being
            // built. Four long strings in an array pass the test above but can exceed 60 bytes
            // here, and are then shown as "an array of 4".
            std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
            if (text.size() <= Longest) return text;
        }
        if (value.is_structured())
            return fmt::format("{} of {}", value.is_array() ? "an array" : "an object", value.size());
        // Only a text dumps that long.
        return fmt::format("a string of {} bytes", value.get_ref<const std::string&>().size());
    }

    const json& command;
    std::string_view name;
};

// Execute looks here before it looks at the added commands, so a built-in name cannot be taken
// over. A handler reads its input through Arguments and returns the complete answer, "ok"
// included.
const ControlInterface::Command ControlInterface::Commands[] = {
    {"advance", &ControlInterface::Advance},
    {"tap", &ControlInterface::Tap},
    {"drag", &ControlInterface::Drag},
    {"pinch", &ControlInterface::Pinch},
    {"key", &ControlInterface::Key},
    {"find", &ControlInterface::Find},
    {"inspect", &ControlInterface::Inspect},
    {"settings", &ControlInterface::Settings},
    {"sounds", &ControlInterface::Sounds},
    {"focus", &ControlInterface::Focus},
    {"screenshot", &ControlInterface::TakeScreenshot},
    {"debug", &ControlInterface::Debug},
    {"quit", &ControlInterface::Quit},
};

// The engine is kept by reference and must outlive this object.
ControlInterface::ControlInterface(Engine& engine_, double frameSeconds)
    : engine(engine_),
      stepper(engine_, frameSeconds) {}

// Names are not checked for duplicates: the first one added answers, and a name from the built-in
// table is never reached here.
void ControlInterface::AddCommand(std::string name, ExtraCommand answer) {
    extraCommands.emplace_back(std::move(name), std::move(answer));
}

void ControlInterface::Run(std::istream& commands, std::ostream& answers) {
    std::string line;
    bool tooLong = false;
    // The quit checks come before ReadLine, so that after a quit the loop ends at once instead of
    // waiting for another line.
    while (!engine.HasQuit() && !QuitSignalled() && ReadLine(commands, line, tooLong)) {
        // ReadLine empties a line that was too long, which would then pass for blank. Testing
        // tooLong first makes sure that such a line still gets its error answer.
        if (!tooLong && IsBlank(line)) continue;
        const ordered_json answer =
            tooLong ? Failure(fmt::format("a command is at most {} bytes long", MaximumCommandBytes)) : Execute(line);
        // Without indentation the answer stays on one line, as the one-line protocol needs.
        // Invalid UTF-8, perhaps quoted from the command, is replaced rather than thrown on. The
        // flush matters because the other side may wait for this answer before it sends more.
        answers << answer.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << '\n' << std::flush;
    }
    // Every normal way out of the loop comes through here, so the end of input also quits the
    // engine. After a quit command the call below is a repeat.
    QuitOnSignal();
    engine.Quit();
}

// Like std::getline, but a line longer than MaximumCommandBytes is read to its end without
// being kept: a hostile line costs no more memory than a long command.
bool ControlInterface::ReadLine(std::istream& commands, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Reading from the buffer directly leaves the stream's state alone, which is why the
    // end-of-file bit is set by hand below.
    std::streambuf& input = *commands.rdbuf();
    // Tells a last line without a newline, which is still a command, from the real end of input,
    // where nothing was read and the result is false.
    bool any = false;
    for (int c; (c = input.sbumpc()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') {
            // The part that was kept is dropped, so the beginning of a long line can never run as
            // a command.
            if (tooLong) line.clear();
            return true;
        }
        // A line of exactly 1048576 bytes still fits; one byte more sets tooLong, and the rest is
        // read and thrown away.
        if (line.size() < MaximumCommandBytes)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    commands.setstate(std::ios::eofbit);
    if (tooLong) line.clear();
    return any;
}

// A blank command is answered here like any other text, since skipping blank lines is Run's work.
std::string ControlInterface::Answer(std::string_view command) { return Execute(command).dump(); }

// Parses one command, finds its handler and always builds an answer object: failures thrown as
// CommandError or as a standard exception become an answer with "ok" false. Both Run and Answer go
// through here.
ordered_json ControlInterface::Execute(std::string_view line) {
    ordered_json answer;
    try {
        if (line.find('\0') != std::string_view::npos) throw CommandError{"a command must not hold a NUL byte"};
        json command;
        try {
            // Has its own try block so that only errors from parsing are labelled "not JSON". A
            // JSON exception thrown later, by a handler, reaches the outer catch without that
            // label.
            command = ParseBoundedJson<json>(line);
        } catch (const json::exception& error) {
            throw CommandError{"not JSON: " + WithoutExceptionId(error.what())};
        } catch (const JsonTooDeep& error) {
            throw CommandError{std::string("not JSON: ") + error.what()};
        }
        if (!command.is_object())
            throw CommandError{fmt::format("a command must be a JSON object, not {}", command.type_name())};
        auto cmd = command.find("cmd");
        if (cmd == command.end()) throw CommandError{"missing \"cmd\""};
        if (!cmd->is_string()) throw CommandError{fmt::format("\"cmd\" must be a string, not {}", cmd->type_name())};
        std::string name = cmd->get<std::string>();
        auto known =
            std::find_if(std::begin(Commands), std::end(Commands), [&](const Command& c) { return c.Name == name; });
        auto extra = std::find_if(extraCommands.begin(), extraCommands.end(), [&](auto& c) { return c.first == name; });
        if (known != std::end(Commands))
            answer = (this->*known->Handle)(Arguments(command, known->Name));
        else if (extra != extraCommands.end())
            answer = extra->second(command);
        else
            throw CommandError{fmt::format("unknown command \"{}\"", name)};
    } catch (const CommandError& error) {
        // CommandError doesn't derive from std::exception, so the handler below would not catch
        // it.
        answer = Failure(error.Message);
    } catch (const std::exception& error) {
        answer = Failure(WithoutExceptionId(error.what()));
    }
    // The game asked to quit while the command ran: it ends here, and the answer says so.
    if (engine.QuitRequested() && !engine.HasQuit()) {
        engine.Quit();
        answer["quit"] = true;
    }
    return answer;
}

// ---------------------------------------------------------------- time and input

ordered_json ControlInterface::Advance(const Arguments& args) {
    std::string_view unit = args.EitherOf("seconds", "frames");
    // Both units end up as a frame count, so the limit below holds for seconds too.
    int64_t frames = unit == "frames" ? args.Count("frames") : stepper.FramesFor(args.Seconds("seconds"));
    // Refused before a single frame runs: 1000001 frames leave the game where it was.
    if (frames > MaximumFramesPerCommand)
        args.Fail(fmt::format("at most {} frames in one command, not {}", MaximumFramesPerCommand, frames));
    stepper.Run(frames);
    // Read after the run, so the answer gives the frame and time the game has reached.
    return ordered_json{{"ok", true}, {"frame", Time::FrameCount()}, {"time", Time::TimeSinceStart()}};
}

// Queues the input and runs exactly as many frames as it has, so the gesture has been fed in whole
// before the command answers.
void ControlInterface::Play(std::vector<InputFrame> frames) {
    // Must be taken before the move below, which leaves the vector without its frames.
    int64_t count = static_cast<int64_t>(frames.size());
    engine.QueueInput(std::move(frames));
    stepper.Run(count);
}

int ControlInterface::GestureMoves(const Arguments& args) const {
    double seconds = args.Seconds("seconds");
    // Checked before the conversion, which also keeps the result well inside an int: 600 seconds
    // at 60 frames a second is about 36000.
    if (seconds > MaximumGestureSeconds)
        args.Fail(fmt::format("\"seconds\" must be at most {}", MaximumGestureSeconds));
    // A gesture of 0 seconds still gets one move.
    return static_cast<int>(std::max<int64_t>(1, stepper.FramesFor(seconds)));
}

ordered_json ControlInterface::Tap(const Arguments& args) {
    Vector2 at(static_cast<float>(args.Number("x")), static_cast<float>(args.Number("y")));
    // Both coordinates have been read by now, so a bad argument fails before any input is queued.
    // The other gestures keep to the same order.
    Play(Gestures::Tap(at));
    return Success();
}

ordered_json ControlInterface::Drag(const Arguments& args) {
    Vector2 from = args.Point("from");
    Vector2 to = args.Point("to");
    Play(Gestures::Drag(from, to, GestureMoves(args)));
    return Success();
}

ordered_json ControlInterface::Pinch(const Arguments& args) {
    Vector2 center = args.Point("center");
    // Reads one finger distance; "from" and "to" share the same rule and differ only in the key
    // that the error names.
    auto distance = [&](std::string_view key) {
        double value = args.Number(key);
        if (value < 0) args.Fail(fmt::format("\"{}\" must not be negative", key));
        return static_cast<float>(value);
    };
    float from = distance("from");
    float to = distance("to");
    Play(Gestures::Pinch(center, from, to, GestureMoves(args)));
    return Success();
}

ordered_json ControlInterface::Key(const Arguments& args) {
    std::string key = args.Text("key");
    if (key.empty()) args.Fail("\"key\" must not be empty");
    // A single frame, given the present pointer position so that the key press doesn't bring a
    // pointer position of its own.
    Play({Gestures::Key(std::move(key), engine.CurrentInput().PointerPosition)});
    return Success();
}

// ---------------------------------------------------------------- objects

ordered_json ControlInterface::Describe(const Scene& scene, const GameObject& object) const {
    Vector3 world = object.GetTransform().Position();
    // Screen-space UI is placed in screen pixels already.
    std::optional<Vector2> screen;
    // The pointer form of dynamic_cast gives null for any other transform. Those need
    // WorldToScreen, which is tested first because calling an unset std::function throws.
    if (dynamic_cast<const RectTransform*>(&object.GetTransform()))
        screen = world.XY();
    else if (WorldToScreen)
        screen = WorldToScreen(world);
    // With no screen point, the default-made JSON value answers null, so the "screen" key is
    // always present.
    return ordered_json{{"path", scene.PathOf(object)},
                        {"name", object.Name()},
                        {"active", object.ActiveInHierarchy()},
                        {"world", NumberJson(world)},
                        {"screen", screen ? NumberJson(*screen) : ordered_json()}};
}

// Searches every loaded scene, either for a path or for a component type. The same path in two
// scenes gives two entries.
ordered_json ControlInterface::Find(const Arguments& args) {
    ordered_json objects = ordered_json::array();
    if (args.EitherOf("component", "path") == "path") {
        std::string path = args.Text("path");
        for (Scene* scene : engine.LoadedScenes())
            if (GameObject* object = scene->FindByPath(path)) objects.push_back(Describe(*scene, *object));
        // A path that matches nothing is an error, whereas a component type that matches nothing
        // answers an empty list.
        if (objects.empty()) args.Fail(fmt::format("no object at path \"{}\"", path));
    } else {
        std::string type = args.Text("component");
        for (Scene* scene : engine.LoadedScenes())
            for (auto& root : scene->Roots())
                DepthFirst(*root, [&](const GameObject& object) {
                    // The type name must match exactly. An object with two components of that type
                    // is listed once.
                    bool has = std::any_of(object.Components().begin(), object.Components().end(),
                                           [&](auto& c) { return c->TypeName() == type; });
                    if (has) objects.push_back(Describe(*scene, object));
                });
    }
    return ordered_json{{"ok", true}, {"objects", std::move(objects)}};
}

// Unlike Find, stops at the first loaded scene that has the path and shows only that object's
// components.
ordered_json ControlInterface::Inspect(const Arguments& args) {
    std::string path = args.Text("path");
    for (Scene* scene : engine.LoadedScenes()) {
        GameObject* object = scene->FindByPath(path);
        if (!object) continue;
        ordered_json components = ordered_json::array();
        for (auto& component : object->Components())
            components.push_back(ordered_json{{"type", component->TypeName()},
                                              {"fields", FieldsToJson(*component)},
                                              {"state", StateToJson(*component)}});
        return ordered_json{{"ok", true}, {"components", std::move(components)}};
    }
    // Fail never returns, so no return statement is needed after it.
    args.Fail(fmt::format("no object at path \"{}\"", path));
}

// ---------------------------------------------------------------- application

ordered_json ControlInterface::Settings(const Arguments&) {
    // Made as an object from the start, so that an empty store answers {} and not null.
    ordered_json settings = ordered_json::object();
    for (auto& [key, value] : StoredSettings::Store().All())
        std::visit(
            [&settings, &name = key](const auto& v) {
                // The store's values are variants. Floats go through ShortestJson to keep their
                // short form; the other kinds convert to JSON by themselves.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                    settings[name] = ShortestJson(v);
                else
                    settings[name] = v;
            },
            value);
    return ordered_json{{"ok", true}, {"settings", std::move(settings)}};
}

ordered_json ControlInterface::Sounds(const Arguments&) {
    // Starts as an array, so that no requests answers [] and not null.
    ordered_json sounds = ordered_json::array();
    for (const SoundRequest& request : Audio::Requests())
        sounds.push_back(ordered_json{{"channel", request.Channel == SoundChannel::Music ? "music" : "effect"},
                                      {"clip", request.Clip},
                                      {"frame", request.Frame},
                                      {"muted", request.Muted}});
    return ordered_json{{"ok", true}, {"sounds", std::move(sounds)}};
}

ordered_json ControlInterface::Focus(const Arguments& args) {
    engine.SetFocus(args.Flag("focused"));
    return Success();
}

// The path is checked before the Screenshot callback is looked at, so a bad path gets its own
// error even where no screenshots can be taken.
ordered_json ControlInterface::TakeScreenshot(const Arguments& args) {
    std::string path = args.Text("path");
    if (path.empty()) args.Fail("\"path\" must not be empty");
    // The file system would stop at the NUL and write somewhere the command did not name.
    if (path.find('\0') != std::string::npos) args.Fail("\"path\" must not hold a NUL character");
    if (path.ends_with('/')) args.Fail(fmt::format("\"{}\" names a folder, not a file", path));
    // Passing an error code keeps status from throwing. If the path cannot be examined, the check
    // below is skipped and the outcome is left to Screenshot.
    std::error_code unreadable;
    // The picture replaces a file; never a device, a folder or anything else the path names.
    auto status = std::filesystem::status(path, unreadable);
    // A path where nothing exists yet passes, and so does an existing regular file. status follows
    // symbolic links, so a link to a folder is refused like the folder itself.
    if (!unreadable && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        args.Fail(fmt::format("\"{}\" exists and is not a regular file", path));
    if (!Screenshot) return Failure("screenshots are not available in this build");
    std::string error = Screenshot(path);
    // The callback reports failure as text, so an empty string means success.
    return error.empty() ? Success() : Failure(std::move(error));
}

// The debug panel's options, as a developer would use them in the desktop window.
ordered_json ControlInterface::Debug(const Arguments& args) {
    // Three uses in one command: "press" runs a button, "switch" sets a switch, and with neither
    // key the options are listed. If both keys are given, "press" wins.
    std::vector<const DebugOptionSet*> sets = DebugOptionRegistry::Sets();
    if (args.Has("press")) {
        std::string name = args.Text("press");
        for (const DebugOptionSet* set : sets)
            for (const DebugButton& button : set->Buttons)
                if (button.Name == name) {
                    // The action may remove its own set, so it runs on a copy.
                    std::function<void()> press = button.Press;
                    // Returning straight afterwards matters as much as the copy: once the action
                    // has removed a set, the loops must not go on through it.
                    press();
                    return Success();
                }
        args.Fail(fmt::format("no debug button \"{}\"", name));
    }
    if (args.Has("switch")) {
        std::string name = args.Text("switch");
        // Read before the search, so a missing "value" is reported even when the switch name is
        // unknown too.
        bool value = args.Flag("value");
        for (const DebugOptionSet* set : sets)
            for (const DebugSwitch& option : set->Switches)
                if (option.Name == name) {
                    option.Set(value);
                    return Success();
                }
        args.Fail(fmt::format("no debug switch \"{}\"", name));
    }
    ordered_json listed = ordered_json::array();
    for (const DebugOptionSet* set : sets) {
        ordered_json switches = ordered_json::object();
        // Switches are keyed by name with their present value; buttons have no value, so they are
        // listed by name alone.
        for (const DebugSwitch& option : set->Switches) switches[option.Name] = option.Get();
        ordered_json buttons = ordered_json::array();
        for (const DebugButton& button : set->Buttons) buttons.push_back(button.Name);
        listed.push_back(ordered_json{{"name", set->Name}, {"switches", switches}, {"buttons", buttons}});
    }
    return ordered_json{{"ok", true}, {"sets", std::move(listed)}};
}

ordered_json ControlInterface::Quit(const Arguments&) {
    // The answer is still written: Run prints it first and then leaves its loop when it sees that
    // the engine has quit.
    engine.Quit();
    return Success();
}

} // namespace hog
