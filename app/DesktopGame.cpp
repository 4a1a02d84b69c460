/*
 * Joins a game start, an optional editor and a desktop window, and turns the way the run ends into
 * an exit code. Title, tool window and screenshot settings go into the options before the host is
 * made from them. The host runs the frames, then the engine quits, and a failed scene load makes
 * the code 1.
 */
#include "app/DesktopGame.h"

#include "app/GameStart.h"
#include "platform/backend/audio/MixerOutput.h"
#include "platform/backend/sdl/DesktopHost.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"

namespace hog {

int DesktopGame::Run(const CommandLine& line, const EditorFactory& editor) {
    auto start = GameStart::Begin(line, std::make_unique<SteadyClock>(), RuntimePlatform::Desktop);
    if (!start) return 1;
    DesktopHost::Options options;
    options.Width = line.Width;
    options.Height = line.Height;
    if (line.Screenshots) {
        options.ScreenshotEveryFrames = line.Screenshots->EveryFrames;
        options.ScreenshotDirectory = line.Screenshots->Directory;
    }
    Engine& engine = start->GetEngine();
    std::unique_ptr<EditorMode> editing;
    if (line.EditScene) {
        editing = OpenEditor(editor, engine, *line.EditScene);
        if (!editing) return 1;
        options.Title = "hog editor: " + *line.EditScene;
        // The callback refers to the local pointer, which is declared before the host and so is
        // destroyed after it.
        options.ToolWindow = [&editing] { editing->DrawWindow(); };
    }
    // A limited run in a window ends as the game's own quit would.
    if (line.Frames || line.Seconds) {
        // Zero stands for no limit: with 600 frames and no seconds only the frame count is tested;
        // with both, whichever is reached first ends the run.
        uint64_t frames = line.Frames ? static_cast<uint64_t>(*line.Frames) : 0;
        double seconds = line.Seconds.value_or(0);
        engine.AddFrameStep(FramePhase::Draw, [frames, seconds] {
            if ((frames && Time::FrameCount() >= frames) || (seconds > 0 && Time::RealTimeSinceStart() >= seconds))
                Application::Quit();
        });
    }
    MixerOutput sound(MixerOutput::Device::Default);
    DesktopHost host(engine, options);
    int code = host.Run();
    // A nonzero code while the engine has not quit is taken to mean that no window opened.
    if (code != 0 && !start->GetEngine().HasQuit()) return NoWindow;
    start->GetEngine().Quit();
    return SceneLoader::Current().HasFailedSceneLoad() ? 1 : code;
}

} // namespace hog
