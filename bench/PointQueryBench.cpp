/*
 * Times two ways of counting which of many turned and scaled shapes contain a point: an index that
 * narrows them to candidates before the exact test, and the exact test on every shape. Both
 * benches walk the same points over one shared scene, built on first use, so their times compare
 * directly and their hit averages should nearly agree.
 */
#include "platform/math/Affine2.h"
#include "platform/physics/PointQueryIndex.h"
#include "platform/physics/Shapes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace hog {
namespace {

struct Collider {
    Shape Geometry;
    Affine2 World;
};

// 2,000 boxes and concave star polygons, 1 to 5 units across, in a 100 x 100 world.
struct Scene {
    std::vector<Collider> Colliders;
    PointQueryIndex Index{4};
    std::vector<Vector2> Points;

    Scene() {
        // The fixed seed gives the same scene in every run of a build.
        std::mt19937 random(7);
        const auto uniform = [&](float min, float max) {
            return std::uniform_real_distribution<float>(min, max)(random);
        };
        for (uint32_t id = 0; id < 2000; ++id) {
            const Affine2 world = Affine2::FromTRS({uniform(0, 100), uniform(0, 100)}, uniform(-180, 180),
                                                   {uniform(0.5f, 2), uniform(0.5f, 2)});
            Shape geometry = BoxShape{{uniform(0.5f, 2.5f), uniform(0.5f, 2.5f)}, {uniform(-0.5f, 0.5f), 0}};
            if (id % 2 == 0) {
                std::vector<Vector2> star;
                const int corners = std::uniform_int_distribution<int>(5, 12)(random);
                for (int i = 0; i < corners * 2; ++i) {
                    const float angle = float(i) * std::numbers::pi_v<float> / float(corners);
                    // Outer and inner corners alternate. Even with five points at the least outer
                    // radius, a straight edge between tips would pass 0.8 * cos(36°), about 0.65,
                    // from the centre; inner corners reach 0.6 at most, so every star is dented.
                    const float radius = i % 2 == 0 ? uniform(0.8f, 1.25f) : uniform(0.3f, 0.6f);
                    star.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
                }
                geometry = PolygonShape{{star}, {0, 0}};
            }
            // The id must equal the collider's position in Colliders, because the indexed query
            // looks shapes up by it.
            Index.Insert(id, WorldBounds(geometry, world));
            Colliders.push_back({geometry, world});
        }
        for (int i = 0; i < 4096; ++i) Points.push_back({uniform(0, 100), uniform(0, 100)});
    }
};

const Scene& TheScene() {
    static const Scene scene;
    return scene;
}

void BM_IndexedQuery(benchmark::State& state) {
    const Scene& scene = TheScene();
    // Kept across iterations; each query must leave only its own candidates here, or earlier ones
    // would be counted again.
    std::vector<uint32_t> candidates;
    size_t next = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Vector2 point = scene.Points[next++ % scene.Points.size()];
        scene.Index.Query(point, candidates);
        for (const uint32_t id : candidates) {
            const Collider& collider = scene.Colliders[id];
            // World bounds also cover points outside the shape itself, so a candidate still needs
            // the exact test.
            hits += ContainsPoint(collider.Geometry, collider.World, point) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits per query"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IndexedQuery);

void BM_BruteForceQuery(benchmark::State& state) {
    const Scene& scene = TheScene();
    size_t next = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Vector2 point = scene.Points[next++ % scene.Points.size()];
        for (const Collider& collider : scene.Colliders)
            hits += ContainsPoint(collider.Geometry, collider.World, point) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    // Averaged per iteration, as the two benches run different numbers of queries.
    state.counters["hits per query"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BruteForceQuery);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
