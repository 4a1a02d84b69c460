#pragma once

#include "app/CommandLine.h"
#include "app/EditorMode.h"
#include "app/FrameStepper.h"
#include "platform/backend/Host.h"
#include "platform/backend/audio/MixerOutput.h"
#include "platform/backend/capture/PeriodicScreenshots.h"
#include "platform/backend/headless/OffscreenRenderer.h"

#include <iosfwd>
#include <optional>

namespace hog {

// Runs the game without a window on a manual clock at the command line's fixed frame
// time: for a number of frames, under the automation interface, or until it quits. It
// draws offscreen, plays into a silent audio device, and opens no link (there is nobody
// to follow one).
class HeadlessHost final : public Host {
public:
    // With --edit, the editor opens the scene and adds its commands.
    explicit HeadlessHost(CommandLine commandLine, EditorFactory editor = {});

    // The exit code: 0 after a quit in order, 1 when the game could not start or its
    // first scene could not be loaded. Commands and answers are used with
    // ControlSource::StandardInput only.
    int Run(std::istream& commands, std::ostream& answers);

    RuntimePlatform Platform() const override { return RuntimePlatform::Headless; }
    std::unique_ptr<Clock> MakeClock() const override { return std::make_unique<ManualClock>(); }
    bool Open(Engine& engine) override;
    // Frames run up to the command line's limit, or until the game quits; nobody watches
    // an unattended run, so a scene that fails to load, the first or a later one, ends it.
    bool Frame() override;
    void Close() override;
    void OpenLink(const std::string&) override {}

private:
    CommandLine line;
    EditorFactory editor;
    std::optional<int64_t> frameLimit;
    int64_t framesRun = 0;
    Engine* engine = nullptr;
    int screenshotStep = -1;
    std::optional<OffscreenRenderer> drawing;
    std::optional<MixerOutput> sound;
    std::optional<FrameStepper> stepper;
    std::optional<PeriodicScreenshots> screenshots;
};

} // namespace hog
