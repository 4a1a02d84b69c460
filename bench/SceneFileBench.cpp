/*
 * Times saving a scene to text, loading it back from disk, and copying one room of a live scene.
 * Each benchmark first builds a fixture that owns an engine, a populated scene and the saved form
 * of that scene in a scratch directory, all outside the timed loop. Spots are chained by
 * references, so saving, loading and copying have links between objects to deal with as well as
 * plain values.
 */
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Shaped like a hidden-object spot: a few values and a reference to its neighbour.
class BenchSpot : public hog::Component {
    HOG_COMPONENT(BenchSpot)
public:
    int Id = 0;
    float Weight = 1;
    std::string Label;
    hog::Vector2 Offset;
    hog::Handle<hog::GameObject> Next;

    void VisitFields(hog::FieldVisitor& visitor) override {
        visitor.Field("id", Id);
        visitor.Field("weight", Weight);
        visitor.Field("label", Label);
        visitor.Field("offset", Offset);
        visitor.Field("next", Next);
    }
};

} // namespace

HOG_REGISTER_COMPONENT(BenchSpot)

namespace {

// A headless engine on scratch directories, with a scene of rooms of ten spots each.
class Bench {
public:
    explicit Bench(int objects) {
        // The process id keeps benchmarks running at the same time in separate directories. Within
        // one process the path is the same for each fixture, so only one may exist at a time.
        root = std::filesystem::temp_directory_path() / ("hog-bench-scene-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "content" / "scenes");
        hog::EngineOptions options;
        options.DataDirectory = root / "data";
        options.ContentDirectory = root / "content";
        engine = std::make_unique<hog::Engine>(std::move(options));
        scene = std::make_unique<hog::Scene>(*engine, "Bench", "", -1);
        hog::GameObject* previous = nullptr;
        for (int i = 0; i < objects; ++i) {
            // Starts a room before spots 0, 10, 20 and so on; 100 spots make Room0 to Room9.
            // Afterwards room still points to the last one, which InstantiateLiveRoom copies.
            if (i % 10 == 0) room = &scene->CreateObject("Room" + std::to_string(i / 10));
            hog::GameObject& spot = scene->CreateObject("Spot", room);
            spot.GetTransform().SetLocalPosition({i * 0.1f, i * 0.25f, 0});
            auto& fields = spot.AddComponent<BenchSpot>();
            fields.Id = i;
            fields.Weight = 0.5f + i;
            fields.Label = "spot " + std::to_string(i);
            // The chain runs across rooms: spot 9 in Room0 refers to spot 10 in Room1. The final
            // spot's reference stays unset.
            if (previous) previous->GetComponent<BenchSpot>()->Next = &spot;
            previous = &spot;
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a benchmark reads it.
        std::ofstream(root / "content" / "scenes" / "Bench.json") << hog::SaveSceneFile(*scene);
    }
    ~Bench() {
        // The scene was built on the engine, so it goes first, and both go before their
        // directories are deleted.
        scene.reset();
        engine.reset();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::unique_ptr<hog::Engine> engine;
    std::unique_ptr<hog::Scene> scene;
    hog::GameObject* room = nullptr;
};

void SaveScene(benchmark::State& state) {
    Bench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(hog::SaveSceneFile(*bench.scene));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReadAndLoadScene(benchmark::State& state) {
    Bench bench(static_cast<int>(state.range(0)));
    // The timed body covers the disk read, the parse, the build and also the destruction of the
    // loaded scene at the end of each pass.
    for (auto _ : state) {
        hog::ParsedSceneFile parsed = hog::ReadSceneFile(bench.root / "content", "scenes/Bench.json");
        hog::Scene loaded(*bench.engine, "Loaded", "scenes/Bench.json", -1);
        hog::LoadSceneFile(loaded, parsed);
        benchmark::DoNotOptimize(loaded.Roots().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One room (ten spots) copied live, with its references remapped.
void InstantiateLiveRoom(benchmark::State& state) {
    Bench bench(100);
    for (auto _ : state) {
        hog::GameObject& copy = hog::Instantiate(*bench.room);
        // Removing the copy keeps the scene the same size for each pass; its cost is part of the
        // measured time.
        bench.engine->DestroyImmediate(copy);
    }
    // Counts the ten spots of the room, not the room object itself.
    state.SetItemsProcessed(state.iterations() * 10);
}

} // namespace

BENCHMARK(SaveScene)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadAndLoadScene)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(InstantiateLiveRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
