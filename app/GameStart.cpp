#include "app/GameStart.h"
#include "platform/app/QuitSignals.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/debug/DebugAids.h"
#include "platform/files/DataDirectory.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/KitSettings.h"
#include "platform/settings/StoredSettings.h"

#include <fmt/format.h>

namespace hog {
namespace {

constexpr const char* ProjectContextPath = "prefabs/ProjectContext.json";

const char* PlatformName(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Headless: return "headless";
    case RuntimePlatform::Android: return "android";
    case RuntimePlatform::Web: return "web";
    case RuntimePlatform::Desktop: break;
    }
    return "desktop";
}

} // namespace

std::unique_ptr<GameStart> GameStart::Begin(const CommandLine& line, std::unique_ptr<Clock> clock,
                                            RuntimePlatform platform) {
    std::filesystem::path data;
    try {
        data = DataDirectory::Resolve(line.DataDirectory, "hog");
    } catch (const std::exception& e) {
        Log::Exception(e);
        return nullptr;
    }
    Log::SetLogFile((data / "hog.log").string());
    if (!std::filesystem::is_directory(line.ContentDirectory)) {
        Log::Error(fmt::format("content directory \"{}\": no such directory", line.ContentDirectory.string()));
        return nullptr;
    }
    std::unique_ptr<GameStart> start(new GameStart());
    try {
        EngineOptions options;
        // The level being edited is set up, and played from the editor, as the game's
        // own would be, and would write over the player's saves: it keeps its own.
        options.DataDirectory = line.EditScene ? data / "editor" : data;
        std::filesystem::create_directories(options.DataDirectory);
        options.ContentDirectory = std::filesystem::absolute(line.ContentDirectory);
        options.RealClock = std::move(clock);
        bool hasProjectContext = std::filesystem::exists(options.ContentDirectory / ProjectContextPath);
        start->engine = std::make_unique<Engine>(std::move(options));
        // Opened now, so a data folder that cannot hold them stops the start with its reason.
        StoredSettings::Store();
        if (hasProjectContext) SceneLoader::Current().StartProjectContext(ProjectContextPath);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("the game could not start: {}", e.what()));
        return nullptr;
    }
    if (line.Debug) DebugAids::SetEnabled(true);
    // Before the first scene, so every manager it holds is created with the build's values.
    if (line.ConfigFile) KitSettings::Load(*line.ConfigFile);
    Screen::Set(line.Width, line.Height, Screen::Dpi());
    Application::SetPlatform(platform);
    Log::Info(fmt::format("hog {} {}, {}x{}, content {}, data {}", Application::Version(),
                          PlatformName(platform), line.Width, line.Height,
                          start->engine->ContentDirectory().string(), data.string()));
    start->engine->AddFrameStep(FramePhase::AfterRoutines, QuitOnSignal);
    // The editor opens its own scene.
    if (!line.EditScene) SceneLoader::Current().LoadSceneAsync(0);
    return start;
}

GameStart::~GameStart() {
    engine.reset();
    // Lines logged after the run go to the console only.
    Log::SetLogFile("");
}

} // namespace hog
