#include "app/HeadlessHost.h"

#include "app/ControlInterface.h"
#include "app/FrameStepper.h"
#include "app/GameStart.h"
#include "platform/backend/audio/MixerOutput.h"
#include "platform/backend/capture/PeriodicScreenshots.h"
#include "platform/backend/headless/OffscreenRenderer.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"

#include <memory>
#include <optional>

namespace hog {

HeadlessHost::HeadlessHost(CommandLine commandLine, EditorFactory editorFactory)
    : line(std::move(commandLine)), editor(std::move(editorFactory)) {}

int HeadlessHost::Run(std::istream& commands, std::ostream& answers) {
    auto start = GameStart::Begin(line, std::make_unique<ManualClock>(), RuntimePlatform::Headless);
    if (!start) return 1;
    Engine& engine = start->GetEngine();
    OffscreenRenderer drawing(engine);
    MixerOutput sound(MixerOutput::Device::Silent);
    std::unique_ptr<EditorMode> editing;
    if (line.EditScene) {
        editing = OpenEditor(editor, engine, *line.EditScene);
        if (!editing) return 1;
    }
    std::optional<PeriodicScreenshots> screenshots;
    if (line.Screenshots) {
        screenshots.emplace(line.Screenshots->EveryFrames, line.Screenshots->Directory);
        engine.AddFrameStep(FramePhase::Draw, [&] {
            screenshots->OnFrame(Time::FrameCount(), [&](const std::filesystem::path& path) {
                return drawing.Screenshot(path.string());
            });
        });
    }

    int code = 0;
    if (line.Control == ControlSource::StandardInput) {
        ControlInterface control(engine, line.FrameSeconds);
        control.WorldToScreen = MainCameraWorldToScreen;
        control.Screenshot = [&drawing](const std::string& path) { return drawing.Screenshot(path); };
        if (editing) editing->AddCommands(control);
        control.Run(commands, answers);
        code = SceneLoader::Current().HasFailedSceneLoad() ? 1 : 0;
    } else {
        code = RunFrames(engine);
    }
    engine.Quit();
    return code;
}

int HeadlessHost::RunFrames(Engine& engine) const {
    FrameStepper stepper(engine, line.FrameSeconds);
    // Nobody watches an unattended run: a scene that fails to load, the first or a later
    // one, ends it as failed.
    stepper.StopWhen([&engine] { return SceneLoader::Current().HasFailedSceneLoad(); });
    if (line.Frames)
        stepper.Run(*line.Frames);
    else if (line.Seconds)
        stepper.Run(stepper.FramesFor(*line.Seconds));
    else
        stepper.RunUntilQuit();
    return SceneLoader::Current().HasFailedSceneLoad() ? 1 : 0;
}

} // namespace hog
