#include "app/HeadlessHost.h"

#include "app/ControlInterface.h"
#include "platform/camera/Camera.h"
#include "app/FrameStepper.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/files/DataDirectory.h"

#include <fmt/format.h>

#include <memory>

namespace hog {
namespace {

constexpr const char* ProjectContextPath = "prefabs/ProjectContext.json";

// Lines logged after the run ends go to the console only.
struct LogFileScope {
    explicit LogFileScope(const std::filesystem::path& file) { Log::SetLogFile(file.string()); }
    ~LogFileScope() { Log::SetLogFile(""); }
    LogFileScope(const LogFileScope&) = delete;
    LogFileScope& operator=(const LogFileScope&) = delete;
};

std::unique_ptr<Engine> StartEngine(const CommandLine& line, const std::filesystem::path& data) {
    EngineOptions options;
    options.DataDirectory = data;
    options.ContentDirectory = std::filesystem::absolute(line.ContentDirectory);
    options.RealClock = std::make_unique<ManualClock>();
    if (std::filesystem::exists(options.ContentDirectory / ProjectContextPath))
        options.ProjectContext = ProjectContextPath;
    auto engine = std::make_unique<Engine>(std::move(options));
    Screen::Set(line.Width, line.Height, Screen::Dpi());
    Application::SetPlatform(RuntimePlatform::Headless);
    return engine;
}

} // namespace

HeadlessHost::HeadlessHost(CommandLine commandLine) : line(std::move(commandLine)) {}

int HeadlessHost::Run(std::istream& commands, std::ostream& answers) {
    std::filesystem::path data;
    try {
        data = DataDirectory::Resolve(line.DataDirectory, "hog");
    } catch (const std::exception& e) {
        Log::Exception(e);
        return 1;
    }
    LogFileScope logFile(data / "hog.log");
    if (!std::filesystem::is_directory(line.ContentDirectory)) {
        Log::Error(fmt::format("content directory \"{}\": no such directory", line.ContentDirectory.string()));
        return 1;
    }
    std::unique_ptr<Engine> engine;
    try {
        engine = StartEngine(line, data);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("the game could not start: {}", e.what()));
        return 1;
    }
    Log::Info(fmt::format("hog {} headless, {}x{}, content {}, data {}", Application::Version(), line.Width,
                          line.Height, engine->ContentDirectory().string(), data.string()));
    if (line.Screenshots)
        Log::Warning(fmt::format("--screenshot-every {} {}: screenshots are not available in this build",
                                 line.Screenshots->EveryFrames, line.Screenshots->Directory.string()));
    auto firstScene = engine->LoadSceneAsync(0);

    int code = 0;
    if (line.Control == ControlSource::StandardInput) {
        ControlInterface control(*engine, line.FrameSeconds);
        control.WorldToScreen = MainCameraWorldToScreen;
        control.Run(commands, answers);
        code = firstScene->Error().empty() ? 0 : 1;
    } else {
        code = RunFrames(*engine, *firstScene);
    }
    engine->Quit();
    return code;
}

int HeadlessHost::RunFrames(Engine& engine, const SceneLoadOperation& firstScene) const {
    FrameStepper stepper(engine, line.FrameSeconds);
    // The first frame builds the first scene; without it there is nothing to run.
    stepper.Run(1);
    if (!firstScene.Error().empty()) return 1;
    if (line.Frames)
        stepper.Run(*line.Frames - 1);
    else if (line.Seconds)
        stepper.Run(stepper.FramesFor(*line.Seconds) - 1);
    else
        stepper.RunUntilQuit();
    return 0;
}

} // namespace hog
