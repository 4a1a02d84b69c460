// The level editor's live checks during a drag of one of the largest level's objects
// (its visible share, contrast and reach, measured every frame the object moves) and the
// level's figure when the drag ends, against the floor of one frame of the editor's
// window: the level drawn at 1280 x 720.
#include "bench/LargestLevel.h"
#include "platform/backend/headless/OffscreenRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "testing/TempDirectory.h"
#include "tools/editor/EditorChecks.h"
#include "tools/editor/LevelEditor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace hog {
namespace {

// The editor saves nothing here, but it keeps its recovery copy beside the scene: the
// content is a copy.
struct EditedLevel {
    test::TempDirectory data, content;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<EditorChecks> checks;
    std::unique_ptr<LevelEditor> editor;

    EditedLevel() {
        Log::SetConsoleEnabled(false);
        std::filesystem::copy(HOG_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
        EngineOptions options;
        options.DataDirectory = data.Path();
        options.ContentDirectory = content.Path();
        engine = std::make_unique<Engine>(std::move(options));
        Screen::Set(1280, 720, Screen::Dpi());
        std::string path = LargestLevel::Of(*engine).Path;
        checks = std::make_unique<EditorChecks>(*engine);
        editor = std::make_unique<LevelEditor>(*engine, path);
        auto objects = editor->EditedScene().FindComponents<HiddenObject>(IncludeInactive::No);
        editor->Select(editor->EditedScene().PathOf(objects.front()->GetGameObject()));
    }
};

void BM_ChecksDuringADrag(benchmark::State& state) {
    EditedLevel level;
    Transform& moved = level.editor->Selected()->GetTransform();
    const Vector3 start = moved.Position();
    level.editor->BeginDrag();
    float step = 0;
    for (auto _ : state) {
        step += 0.01f;
        moved.SetPosition(start + Vector3{step, step / 2, 0});
        benchmark::DoNotOptimize(level.checks->MeasureSelection(*level.editor));
        if (step > 0.5f) step = 0;
    }
    level.editor->EndDrag();
    state.SetLabel(level.editor->ScenePath());
}

// What the end of a drag costs: the figure measured again where the object went.
void BM_LevelFigureAfterADrag(benchmark::State& state) {
    EditedLevel level;
    level.checks->LevelFigure(*level.editor);
    GameObject& moved = *level.editor->Selected();
    const Vector3 start = moved.GetTransform().Position();
    float step = 0.05f;
    for (auto _ : state) {
        Bounds from = moved.GetComponent<SpriteRenderer>()->WorldBounds();
        step = -step;
        level.editor->Move(start + Vector3{step, 0, 0});
        Bounds to = moved.GetComponent<SpriteRenderer>()->WorldBounds();
        Bounds changed =
            Bounds::FromMinMax({std::min(from.Min().x, to.Min().x), std::min(from.Min().y, to.Min().y), 0},
                               {std::max(from.Max().x, to.Max().x), std::max(from.Max().y, to.Max().y), 0});
        benchmark::DoNotOptimize(level.checks->LevelFigure(*level.editor, changed));
    }
    state.SetLabel(level.editor->ScenePath());
}

// The whole level's figure, as after an edit other than a drag.
void BM_LevelFigureWhole(benchmark::State& state) {
    EditedLevel level;
    for (auto _ : state) benchmark::DoNotOptimize(level.checks->LevelFigure(*level.editor));
    state.SetLabel(level.editor->ScenePath());
}

void BM_EditorFrameFloor(benchmark::State& state) {
    EditedLevel level;
    OffscreenRenderer drawing(*level.engine);
    drawing.Draw();
    for (auto _ : state) drawing.Draw();
    state.SetLabel(level.editor->ScenePath());
}

BENCHMARK(BM_ChecksDuringADrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFigureAfterADrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFigureWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorFrameFloor)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
