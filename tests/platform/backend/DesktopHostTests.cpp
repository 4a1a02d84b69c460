/*
 * Runs the desktop host and the debug panel on SDL's dummy video driver and checks quitting,
 * focus, input and screenshots. A test fills `scripts` with actions keyed by frame number and
 * calls Run, which opens the host and loops until Frame returns false. The actions run inside the
 * engine's frame, so an event pushed in frame N is seen in frame N + 1. DebugPanelDrawing goes
 * without a host and reads the panel's pixels back from a software renderer.
 */
#include "platform/app/Application.h"
#include "platform/backend/sdl/DebugPanel.h"
#include "platform/backend/sdl/DesktopHost.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "testing/DebugAidsSetting.h"
#include "testing/EngineFixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hog {
namespace {

// Pushes an event as the window system would.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event KeyPress(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    return e;
}
SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// The window on SDL's display-less video driver, with a scene of one camera whose
// background is a known colour. Scripts run at the end of given frames, while the
// host's loop is running.
class DesktopWindow : public test::EngineFixture {
protected:
    void SetUp() override {
        // SDL chooses the driver when its video system starts, so the variable must be set before
        // a host opens.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        Scene& scene = engine->NewScene("Window");
        engine->ActivateScene(scene);
        GameObject& eye = scene.CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.AddComponent<Camera>().SetBackgroundColor({1, 0, 0, 1});
        engine->AddFrameStep(FramePhase::AfterRoutines, [this] {
            if (auto found = scripts.find(Time::FrameCount()); found != scripts.end()) found->second();
            // Without this cap a host that missed a quit would loop for good; at frame 200 the
            // test fails and asks to quit.
            if (Time::FrameCount() == MaximumFrames) {
                ADD_FAILURE() << "the run did not end by itself";
                Application::Quit();
            }
        });
    }

    // As the game's start runs a host: 1 when it cannot open.
    int Run(DesktopHost::Options options = {}) {
        // The size replaces whatever the caller's options hold, because the screen, pointer and
        // PNG checks count on 320 x 240.
        options.Width = 320;
        options.Height = 240;
        DesktopHost host(std::move(options));
        if (!host.Open(*engine)) return 1;
        // Scripts can use `running` only while the loop turns: it points to a local host and is
        // null again before Close.
        running = &host;
        while (host.Frame()) {
        }
        running = nullptr;
        host.Close();
        return 0;
    }

    static constexpr uint64_t MaximumFrames = 200;
    std::map<uint64_t, std::function<void()>> scripts;
    DesktopHost* running = nullptr;
};

class DesktopWindowClosing : public DesktopWindow, public ::testing::WithParamInterface<SDL_Event> {};

TEST_P(DesktopWindowClosing, QuitsTheEngineAndEndsTheRun) {
    bool frameAfter = false;
    // The event pushed in frame 3 must be read before a fourth frame starts, so the count stays at
    // 3 and the second script does not run.
    scripts = {{3, [&] { Push(GetParam()); }}, {4, [&] { frameAfter = true; }}};
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(engine->HasQuit());
    EXPECT_EQ(Time::FrameCount(), 3u);
    EXPECT_FALSE(frameAfter);
}

INSTANTIATE_TEST_SUITE_P(Events, DesktopWindowClosing, ::testing::Values(Quit(), WindowEvent(SDL_WINDOWEVENT_CLOSE)));

TEST_F(DesktopWindow, GameAskingToQuitEndsTheRunInOrder) {
    scripts = {{2, [] { Application::Quit(); }}};
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(engine->HasQuit());
    EXPECT_EQ(Time::FrameCount(), 2u);
}

TEST_F(DesktopWindow, FocusChangesReachTheEngine) {
    std::vector<bool> focus;
    // Each push shows one frame later: the loss from frame 1 is read in frame 2, and the gain
    // pushed there in frame 3.
    scripts = {{1, [&] { Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)); }},
               {2,
                [&] {
                    focus.push_back(engine->HasFocus());
                    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
                }},
               {3, [&] {
                    focus.push_back(engine->HasFocus());
                    Application::Quit();
                }}};
    Run();
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

TEST_F(DesktopWindow, ScreenIsTheDrawableAndInputArrivesFromEvents) {
    Vector2 pointer;
    bool pressed = false;
    scripts = {{1,
                [&] {
                    SDL_Event press{};
                    press.type = SDL_MOUSEBUTTONDOWN;
                    press.button.button = SDL_BUTTON_LEFT;
                    // SDL counts y from the top and the engine from the bottom: 40 down in a
                    // window 240 high is 200 up.
                    press.button.x = 20, press.button.y = 40;
                    Push(press);
                }},
               {2, [&] {
                    pressed = Input::PrimaryDown();
                    pointer = Input::PointerPosition();
                    Application::Quit();
                }}};
    Run();
    EXPECT_EQ(Screen::Width(), 320);
    EXPECT_EQ(Screen::Height(), 240);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(pointer, (Vector2{20, 200}));
}

void ExpectRedPng(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
    // RGBA32 fixes the byte order in memory to red, green, blue, alpha, whatever format the PNG
    // was loaded in.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(pixels->w, 320);
    EXPECT_EQ(pixels->h, 240);
    // Pixel (100, 100): rows lie `pitch` bytes apart, which may be more than 320 * 4, and each
    // pixel takes 4 bytes.
    const auto* p = static_cast<const uint8_t*>(pixels->pixels) + 100 * pixels->pitch + 100 * 4;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{255, 0, 0})) << "the camera's background";
    SDL_FreeSurface(pixels);
}

TEST_F(DesktopWindow, F12WritesAScreenshotIntoTheDataDirectory) {
    // The key pushed in frame 2 is handled in frame 3, which gives the file its number.
    scripts = {{2, [] { Push(KeyPress(SDLK_F12)); }}, {4, [] { Application::Quit(); }}};
    Run();
    ExpectRedPng(data.Path() / "screenshot-3.png");
}

// A release build starts with the aids off, and --debug turns them on.
class DesktopWindowDebugAids : public DesktopWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(DesktopWindowDebugAids, F1OpensTheDebugPanelOnlyWhereTheAidsAreOn) {
    test::DebugAidsSetting aids(GetParam());
    bool open = false;
    // The panel's state is read from a script, because Run has closed the host and cleared
    // `running` by the time it returns.
    scripts = {{2, [] { Push(KeyPress(SDLK_F1)); }}, {4, [&] {
                                                          open = running->DebugPanelOpen();
                                                          Application::Quit();
                                                      }}};
    Run();
    EXPECT_EQ(open, GetParam());
}

INSTANTIATE_TEST_SUITE_P(AidsOnOrOff, DesktopWindowDebugAids, ::testing::Bool(),
                         [](const auto& aids) { return aids.param ? "Debug" : "Release"; });

TEST_F(DesktopWindow, ScreenshotsEveryFewFramesGoIntoTheirDirectory) {
    DesktopHost::Options options;
    options.ScreenshotEveryFrames = 2;
    options.ScreenshotDirectory = data.Path() / "shots";
    // Of the frames up to 5, 2 and 4 are multiples of 2; counting the directory's entries catches
    // a file too many.
    scripts = {{5, [] { Application::Quit(); }}};
    Run(options);
    ExpectRedPng(data.Path() / "shots" / "frame-2.png");
    ExpectRedPng(data.Path() / "shots" / "frame-4.png");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.Path() / "shots"), {}), 2);
}

TEST_F(DesktopWindow, NoVideoSystemEndsTheRunWithAnError) {
    // SDL cannot start its video system with a driver it does not know, so Open fails and Run
    // returns 1 before a frame is counted.
    setenv("SDL_VIDEODRIVER", "hog-no-such-driver", 1);
    LogCapture log;
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "desktop window: the video system could not start"));
    EXPECT_EQ(Time::FrameCount(), 0u);
    // The environment belongs to the process and would carry the unknown name past this test.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

// The panel over a window of the display-less driver, read back from its renderer.
class DebugPanelDrawing : public test::EngineFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("panel", 0, 0, 320, 240, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // The software renderer needs no graphics device, and its pixels can be read back.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws into the window, so it goes first, then the window, and the video
        // system last.
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        EngineFixture::TearDown();
    }
    // How many pixels of the upper left quarter are not the black the frame starts with.
    int DrawnPixels(DebugPanel& panel) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        panel.Draw();
        // 160 x 120 pixels of 4 bytes are 76800 bytes; the rows are packed, so the pitch passed
        // below is 160 * 4.
        std::vector<uint8_t> pixels(160 * 120 * 4);
        SDL_Rect quarter{0, 0, 160, 120};
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &quarter, SDL_PIXELFORMAT_RGBA32, pixels.data(), 160 * 4), 0);
        int drawn = 0;
        // Alpha is left out because the cleared black pixels already have alpha 255. A pixel adds
        // one when its red, green or blue is not zero.
        for (size_t i = 0; i < pixels.size(); i += 4) drawn += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0;
        return drawn;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(DebugPanelDrawing, ShowsOnlyWhileOpenAndTakesNoEventsWhenClosed) {
    DebugPanel panel(window, renderer);
    EXPECT_EQ(DrawnPixels(panel), 0);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(panel.HandleEvent(motion));
    panel.Toggle();
    EXPECT_TRUE(panel.IsOpen());
    // A window that sizes itself to its content is measured, unseen, on its first frame.
    DrawnPixels(panel);
    // The quarter has 19200 pixels, so 1000 asks for a visible window without fixing its layout.
    EXPECT_GT(DrawnPixels(panel), 1000);
    panel.Toggle();
    EXPECT_EQ(DrawnPixels(panel), 0);
}

} // namespace
} // namespace hog
