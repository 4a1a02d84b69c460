// One frame of a scene with 2,000 objects, 200 of which carry a component with a
// per-frame step, against the floor: a plain loop making the same 200 virtual calls.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace hog {
namespace {

constexpr int ObjectCount = 2000;
constexpr int SteppedCount = 200;

class Spinner : public Component {
    HOG_COMPONENT(Spinner)
public:
    float Angle = 0;
    void OnUpdate() override { Angle += 1.0f; }
};

class Idle : public Component {
    HOG_COMPONENT(Idle)
};

std::filesystem::path MakeDataDirectory() {
    auto path = std::filesystem::temp_directory_path() / ("hog-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
}

void BM_EngineFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto data = MakeDataDirectory();
    {
        EngineOptions options;
        options.DataDirectory = data;
        Engine engine(std::move(options));
        Scene& scene = engine.NewScene("Bench");
        GameObject& root = scene.CreateObject("Root");
        for (int i = 0; i < ObjectCount; ++i) {
            GameObject& object = scene.CreateObject("Object", i % 10 == 0 ? &root : nullptr);
            if (i % (ObjectCount / SteppedCount) == 0)
                object.AddComponent<Spinner>();
            else
                object.AddComponent<Idle>();
        }
        engine.ActivateScene(scene);
        engine.StepFrames(1, 1.0 / 60);
        for (auto _ : state) engine.StepFrames(1, 1.0 / 60);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_EngineFrame);

// The floor: the same number of virtual per-frame calls with nothing around them.
void BM_PlainVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Component>> components;
    for (int i = 0; i < SteppedCount; ++i) components.push_back(std::make_unique<Spinner>());
    for (auto _ : state) {
        for (auto& c : components) c->OnUpdate();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainVirtualCalls);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
