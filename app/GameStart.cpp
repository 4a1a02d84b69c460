#include "app/GameStart.h"

#include "platform/app/QuitSignals.h"
#include "platform/backend/Host.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/debug/DebugAids.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/DataSync.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/KitSettings.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/Time.h"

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

// A limited run on the real clock ends as the game's own quit would; a host on its own
// clock counts its frames itself.
void QuitAtTheLimit(Engine& engine, const CommandLine& line) {
    if (engine.GetManualClock() || !(line.Frames || line.Seconds)) return;
    uint64_t frames = line.Frames ? static_cast<uint64_t>(*line.Frames) : 0;
    double seconds = line.Seconds.value_or(0);
    engine.AddFrameStep(FramePhase::Draw, [frames, seconds] {
        if ((frames && Time::FrameCount() >= frames) || (seconds > 0 && Time::RealTimeSinceStart() >= seconds))
            Application::Quit();
    });
}

} // namespace

GameStart::GameStart(Host& host_) : host(host_) {}

std::unique_ptr<GameStart> GameStart::Begin(const CommandLine& line, Host& host, const EditorFactory& editor) {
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
    std::unique_ptr<GameStart> start(new GameStart(host));
    // Before the engine, so the first settings written are kept where the platform keeps them.
    SetDataSync([&host] { host.SyncData(); });
    try {
        EngineOptions options;
        // The level being edited is set up, and played from the editor, as the game's
        // own would be, and would write over the player's saves: it keeps its own.
        options.DataDirectory = line.EditScene ? data / "editor" : data;
        std::filesystem::create_directories(options.DataDirectory);
        options.ContentDirectory = std::filesystem::absolute(line.ContentDirectory);
        options.RealClock = host.MakeClock();
        bool hasProjectContext = std::filesystem::exists(options.ContentDirectory / ProjectContextPath);
        start->engine = std::make_unique<Engine>(std::move(options));
        Application::SetUrlOpener([&host](const std::string& url) { host.OpenLink(url); });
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
    Application::SetPlatform(host.Platform());
    Log::Info(fmt::format("hog {} {}, {}x{}, content {}, data {}", Application::Version(),
                          PlatformName(host.Platform()), line.Width, line.Height,
                          start->engine->ContentDirectory().string(), data.string()));
    start->engine->AddFrameStep(FramePhase::AfterRoutines, QuitOnSignal);
    QuitAtTheLimit(*start->engine, line);
    if (line.EditScene) {
        // The editor opens its own scene.
        start->editing = OpenEditor(editor, *start->engine, *line.EditScene);
        if (!start->editing) return nullptr;
    } else {
        SceneLoader::Current().LoadSceneAsync(0);
    }
    return start;
}

bool GameStart::OpenHost() { return host.Open(*engine); }

int GameStart::Run() {
    if (!OpenHost()) return NoWindow;
    while (host.Frame()) {
    }
    return Finish();
}

int GameStart::Finish() {
    engine->Quit();
    host.Close();
    return SceneLoader::Current().HasFailedSceneLoad() ? 1 : 0;
}

GameStart::~GameStart() {
    // The host and the editor hold on to the engine.
    host.Close();
    editing.reset();
    engine.reset();
    SetDataSync({});
    // Lines logged after the run go to the console only.
    Log::SetLogFile("");
}

} // namespace hog
