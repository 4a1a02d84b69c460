#pragma once

#include "app/FrameStepper.h"
#include "platform/input/Input.h"
#include "platform/math/Vector.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

class Engine;
class GameObject;
class Scene;

// Drives a running game from a test harness: one JSON command per line in, one JSON
// answer per line out, in order. The game runs only while a command says so.
class ControlInterface {
public:
    ControlInterface(Engine& engine, double frameSeconds);

    // Where a world point shows on the screen; set by the camera code. Unset, or
    // answering nothing, "screen" is null.
    std::function<std::optional<Vector2>(Vector3 world)> WorldToScreen;
    // Saves what the screen shows to the path; returns an error text, empty on success.
    // Set by the drawing backend.
    std::function<std::string(const std::string& path)> Screenshot;

    // A command that a mode of the host adds (the level editor's "edit"): it answers from
    // the parsed command; a std::exception it throws answers as the error.
    using ExtraCommand = std::function<nlohmann::ordered_json(const nlohmann::json& command)>;
    void AddCommand(std::string name, ExtraCommand answer);

    // The longest command line; a longer one is answered with an error and skipped.
    static constexpr size_t MaximumCommandBytes = 1u << 20;

    // Answers commands until quit, the game quitting or the end of input; the engine has
    // quit in order when it returns.
    void Run(std::istream& commands, std::ostream& answers);
    // One command's answer line, for hosts whose commands arrive one at a time (a web
    // page's test harness).
    std::string Answer(std::string_view command);

private:
    static bool ReadLine(std::istream& commands, std::string& line, bool& tooLong);
    class Arguments;
    using Handler = nlohmann::ordered_json (ControlInterface::*)(const Arguments&);
    struct Command {
        std::string_view Name;
        Handler Handle;
    };
    static const Command Commands[];

    nlohmann::ordered_json Execute(std::string_view line);

    nlohmann::ordered_json Advance(const Arguments& args);
    nlohmann::ordered_json Tap(const Arguments& args);
    nlohmann::ordered_json Drag(const Arguments& args);
    nlohmann::ordered_json Pinch(const Arguments& args);
    nlohmann::ordered_json Key(const Arguments& args);
    nlohmann::ordered_json Find(const Arguments& args);
    nlohmann::ordered_json Inspect(const Arguments& args);
    nlohmann::ordered_json Settings(const Arguments& args);
    nlohmann::ordered_json Sounds(const Arguments& args);
    nlohmann::ordered_json Focus(const Arguments& args);
    nlohmann::ordered_json TakeScreenshot(const Arguments& args);
    nlohmann::ordered_json Debug(const Arguments& args);
    nlohmann::ordered_json Quit(const Arguments& args);

    void Play(std::vector<InputFrame> frames);
    int GestureMoves(const Arguments& args) const;
    nlohmann::ordered_json Describe(const Scene& scene, const GameObject& object) const;

    Engine& engine;
    FrameStepper stepper;
    std::vector<std::pair<std::string, ExtraCommand>> extraCommands;
};

} // namespace hog
