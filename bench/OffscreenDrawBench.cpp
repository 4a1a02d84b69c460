// One frame of software drawing at 1280 x 720, as the headless host draws for a
// screenshot: N world sprites of one 128-pixel picture spread over the view, some
// turned, under a canvas with a 40-entry list (picture and label each).
#include "platform/backend/headless/OffscreenRenderer.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "testing/RectElement.h"
#include "testing/TempDirectory.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>

namespace hog {
namespace {

constexpr int ListEntries = 40;

// The directories are made first, as saving a PNG does not create them.
void WritePicture(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 40, 255));
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

GameObject& Element(Scene& scene, GameObject& parent, Rect area) {
    return test::MakeRectElement(scene, "Element", parent, area);
}

// Needs a live engine and the picture already on disk, since the sprite is loaded through the
// current asset database.
void BuildScene(Engine& engine, int sprites) {
    Scene& scene = engine.NewScene("Bench");
    GameObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>();
    auto picture = AssetDatabase::Current().Load<Sprite>("sprites/box.png");
    for (int i = 0; i < sprites; ++i) {
        GameObject& object = scene.CreateObject("Box");
        // Columns run from -8 to 8 and rows from -4 to 4: i = 20 lands at (-5, -2). As 17 and 9
        // share no factor, 153 sprites are placed before a position repeats, so 1000 of them lie
        // six or seven deep.
        object.GetTransform().SetPosition({static_cast<float>(i % 17) - 8, static_cast<float>(i % 9) - 4, 0});
        object.GetTransform().SetLocalRotation(i % 4 == 0 ? 30.0f : 0.0f);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(picture);
        // Sprites 153 apart share a position but not an order, as 153 % 5 is 3.
        renderer.SetSortingOrder(i % 5);
    }
    GameObject& root = scene.CreateObject("Canvas", nullptr, TransformKind::Rect);
    root.AddComponent<Canvas>();
    for (int i = 0; i < ListEntries; ++i) {
        // Entries 30 wide start every 32, so the last spans 1248 to 1278 and the row just fits a
        // width of 1280.
        GameObject& entry = Element(scene, root, {i * 32.0f, 10, 30, 100});
        entry.AddComponent<Image>().SetSprite(picture);
        Element(scene, entry, {0, 0, 30, 30}).AddComponent<Text>().SetText("0/3");
    }
    engine.ActivateScene(scene);
}

// The directories are declared before the engine and the engine before the renderer, so each
// outlives what uses it.
void BM_OffscreenDraw(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    test::TempDirectory data, content;
    WritePicture(content.Path() / "sprites/box.png");
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = content.Path();
    Engine engine(std::move(options));
    Screen::Set(1280, 720, 96);
    BuildScene(engine, static_cast<int>(state.range(0)));
    engine.StepFrames(1, 1.0 / 60);
    OffscreenRenderer offscreen(engine);
    // An untimed first draw keeps one-off work, such as rasterising, out of the measured frames.
    offscreen.Draw();
    for (auto _ : state) {
        offscreen.Draw();
        benchmark::DoNotOptimize(offscreen.PixelAt(640, 360));
    }
}
// With 0 sprites only the list is drawn, the base cost contained in the other two figures.
BENCHMARK(BM_OffscreenDraw)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
