/*
 * Drives a game without a window in one of two ways. Unattended, GameStart's loop calls Frame
 * until the limit, a quit or a failed scene load ends the run. With commands on standard input,
 * ControlInterface takes over and that loop is not entered, so frameLimit plays no part. Both need
 * Open first, which builds what Close takes down.
 */
#include "app/HeadlessHost.h"

#include "app/ControlInterface.h"
#include "app/GameStart.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"

#include <memory>

namespace hog {

HeadlessHost::HeadlessHost(CommandLine commandLine, EditorFactory editorFactory)
    : line(std::move(commandLine)),
      editor(std::move(editorFactory)) {}

int HeadlessHost::Run(std::istream& commands, std::ostream& answers) {
    auto start = GameStart::Begin(line, *this, editor);
    if (!start) return 1;
    if (line.Control != ControlSource::StandardInput) return start->Run();
    if (!start->OpenHost()) return 1;
    ControlInterface control(start->GetEngine(), line.FrameSeconds);
    control.WorldToScreen = MainCameraWorldToScreen;
    control.Screenshot = [this](const std::string& path) { return drawing->Screenshot(path); };
    if (EditorMode* editing = start->Editor()) editing->AddCommands(control);
    control.Run(commands, answers);
    return start->Finish();
}

bool HeadlessHost::Open(Engine& engine_) {
    engine = &engine_;
    drawing.emplace(engine_);
    sound.emplace(MixerOutput::Device::Silent);
    stepper.emplace(engine_, line.FrameSeconds);
    stepper->StopWhen([] { return SceneLoader::Current().HasFailedSceneLoad(); });
    // Frames win over seconds. 2 seconds at 1/60 become 120 frames; with neither, the run has no
    // limit.
    if (line.Frames)
        frameLimit = *line.Frames;
    else if (line.Seconds)
        frameLimit = stepper->FramesFor(*line.Seconds);
    if (line.Screenshots) {
        screenshots.emplace(line.Screenshots->EveryFrames, line.Screenshots->Directory);
        screenshotStep = engine_.AddFrameStep(FramePhase::Draw, [this] {
            screenshots->OnFrame(Time::FrameCount(), [this](const std::filesystem::path& path) {
                return drawing->Screenshot(path.string());
            });
        });
    }
    return true;
}

bool HeadlessHost::Frame() {
    // Tested before stepping, so a limit of 0 runs no frame and a limit of 3 ends on the fourth
    // call.
    if (frameLimit && framesRun >= *frameLimit) return false;
    ++framesRun;
    return stepper->Run(1) == StepOutcome::Completed;
}

void HeadlessHost::Close() {
    // Finish and GameStart's destructor both call Close, so a second call must find nothing left:
    // the step is -1 by then and the null engine is not touched. The step goes first because it
    // uses the screenshots and the drawing.
    if (screenshotStep >= 0) engine->RemoveFrameStep(screenshotStep);
    screenshotStep = -1;
    screenshots.reset();
    stepper.reset();
    sound.reset();
    drawing.reset();
    engine = nullptr;
}

} // namespace hog
