// The point query over a level-like scene of 2,000 colliders (polygons and boxes of
// hidden objects and props, under a few groups, with one large background outline),
// through Physics2D::OverlapPoint and through a brute-force scan that tests every shape
// exactly and keeps the one on top by the same rule. The ratio of the two is the gain
// of the grid; the moving case adds 100 objects that move before every query.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <unistd.h>
#include <vector>

namespace hog {
namespace {

// Counts the background outline too: the loop in Build starts at 1 and adds 1,999 props.
constexpr int ColliderCount = 2000;
constexpr int MovingCount = 100;
constexpr float LevelWidth = 80;
constexpr float LevelHeight = 40;

// A concave outline like a traced sprite: a star-ish ring of 8 to 16 points.
std::vector<Vector2> TracedOutline(std::mt19937& random, float radius) {
    // The count is drawn once and the depth once per point, so each outline uses up a varying
    // number of random values.
    std::uniform_int_distribution<int> points(8, 16);
    std::uniform_real_distribution<float> depth(0.5f, 1.0f);
    int count = points(random);
    std::vector<Vector2> outline;
    for (int i = 0; i < count; ++i) {
        // Even steps around the circle, 45 degrees apart for 8 points. As the angle only grows,
        // the ring never crosses itself, however much the radius varies.
        float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        // Between half and the full radius; the uneven depths are what make the outline concave.
        float r = radius * depth(random);
        outline.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return outline;
}

// Owns a running engine with the benchmark scene and the points to query. OverlapPoint is a static
// call that takes no Level, so a Level has to stay alive for as long as it is queried.
class Level {
public:
    // The process id keeps two benchmark runs at the same time out of each other's directory.
    Level() : data(std::filesystem::temp_directory_path() / ("hog-bench-colliders-" + std::to_string(::getpid()))) {
        Log::SetConsoleEnabled(false);
        std::filesystem::create_directories(data);
        EngineOptions options;
        options.DataDirectory = data;
        engine = std::make_unique<Engine>(std::move(options));
        Build();
    }
    ~Level() {
        // The engine goes first, since its data directory is the one removed next. The collider
        // and transform pointers are dead from here on.
        engine.reset();
        std::filesystem::remove_all(data);
    }

    // The same answer as OverlapPoint, by testing every collider.
    Collider2D* BruteForce(Vector2 point) const {
        Collider2D* top = nullptr;
        std::optional<DrawOrder> topOrder;
        for (Collider2D* collider : colliders) {
            if (!ContainsPoint(collider->GetShape(), collider->GetTransform().LocalToWorld(), point)) continue;
            DrawOrder order = DrawOrder::Of(collider->GetGameObject());
            // The first hit is taken without a comparison; from then on topOrder is set whenever
            // top is, so reading it is valid.
            if (!top || DrawOrder::IsAbove(order, *topOrder)) {
                top = collider;
                topOrder = std::move(order);
            }
        }
        return top;
    }

    // Sideways steps cancel out over two rounds, while each round adds 0.02 upwards: after 100
    // rounds a mover is about 2 units higher and back at its x.
    void MoveSome(int round) {
        float dx = (round % 2 == 0) ? 0.05f : -0.05f;
        for (Transform* moving : movers) moving->SetLocalPosition(moving->LocalPosition() + Vector3{dx, 0.02f, 0});
    }

    const std::vector<Vector2>& Taps() const { return taps; }

private:
    void Build() {
        // The fixed seed gives the same level in each benchmark, so their times can be compared.
        // All draws share this generator, so adding or reordering one changes everything drawn
        // after it, the taps included.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0, LevelWidth), y(0, LevelHeight), size(0.5f, 3), turn(-30, 30);
        std::uniform_int_distribution<int> order(0, 20);
        Scene& scene = engine->NewScene("Bench");
        GameObject& background = scene.CreateObject("Background");
        // Below the props, whose sorting orders run from 0 to 20.
        background.AddComponent<SpriteRenderer>().SetSortingOrder(-10);
        auto& outline = background.AddComponent<PolygonCollider2D>();
        // The top edge dips to 32 (40 * 0.8) at x = 40, which makes the large outline concave as
        // well; a tap in that notch lies outside it.
        outline.SetPaths({{{0, 0},
                           {LevelWidth, 0},
                           {LevelWidth, LevelHeight},
                           {LevelWidth / 2, LevelHeight * 0.8f},
                           {0, LevelHeight}}});
        colliders.push_back(&outline);

        std::vector<GameObject*> groups;
        // Even groups are roots and odd ones are children of the group before, giving four pairs.
        // The conditional reads groups.back() for odd g only, so never on the empty vector.
        for (int g = 0; g < 8; ++g) groups.push_back(&scene.CreateObject("Group", g % 2 ? groups.back() : nullptr));
        for (int i = 1; i < ColliderCount; ++i) {
            GameObject& object = scene.CreateObject("Prop", groups[static_cast<size_t>(i) % groups.size()]);
            // A braced list is evaluated left to right, so x is drawn before y; as plain function
            // arguments the order would be open.
            object.GetTransform().SetPosition({x(random), y(random), 0});
            object.GetTransform().SetLocalRotation(turn(random));
            object.AddComponent<SpriteRenderer>().SetSortingOrder(order(random));
            float extent = size(random);
            // Three of each five indices become polygons: 1,199 polygons and 800 boxes among the
            // props.
            if (i % 5 < 3) {
                auto& polygon = object.AddComponent<PolygonCollider2D>();
                // Half the extent as radius keeps a polygon within the width a box of the same
                // extent would have.
                polygon.SetPaths({TracedOutline(random, extent / 2)});
                colliders.push_back(&polygon);
            } else {
                auto& box = object.AddComponent<BoxCollider2D>();
                box.SetSize({extent, extent * 0.7f});
                colliders.push_back(&box);
            }
            // The stride is 2000 / 100 = 20, so props 20, 40 and on up to 1980 move.
            if (i % (ColliderCount / MovingCount) == 0) movers.push_back(&object.GetTransform());
        }
        engine->ActivateScene(scene);
        for (int i = 0; i < 1024; ++i) taps.push_back({x(random), y(random)});
    }

    std::filesystem::path data;
    std::unique_ptr<Engine> engine;
    // Plain pointers to components that live in the engine's scene; BruteForce scans them in
    // creation order.
    std::vector<Collider2D*> colliders;
    std::vector<Transform*> movers;
    std::vector<Vector2> taps;
};

// Compares the collider pointers, so a tap that hits nothing must give null from both. The first
// difference marks the benchmark as failed, which also keeps a timing loop that has not begun from
// running.
void CheckAgreement(benchmark::State& state, Level& level) {
    for (Vector2 tap : level.Taps())
        if (Physics2D::OverlapPoint(tap) != level.BruteForce(tap)) {
            state.SkipWithError("the indexed query and the brute-force scan disagree");
            return;
        }
}

void BM_OverlapPoint(benchmark::State& state) {
    Level level;
    CheckAgreement(state, level);
    size_t i = 0;
    // Building the level and checking it stay outside the timed loop. The taps repeat after 1,024
    // queries, and DoNotOptimize keeps the unused result from being optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapPoint(level.Taps()[i++ % level.Taps().size()]));
}
BENCHMARK(BM_OverlapPoint);

// The baseline: it asks for the same taps in the same order as BM_OverlapPoint.
void BM_BruteForceScan(benchmark::State& state) {
    Level level;
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(level.BruteForce(level.Taps()[i++ % level.Taps().size()]));
}
BENCHMARK(BM_BruteForceScan);

void BM_OverlapPointWhileMoving(benchmark::State& state) {
    Level level;
    int round = 0;
    size_t i = 0;
    for (auto _ : state) {
        // Timed together with the query, so the result includes the cost of moving the objects.
        level.MoveSome(round++);
        benchmark::DoNotOptimize(Physics2D::OverlapPoint(level.Taps()[i++ % level.Taps().size()]));
    }
    // Checked after the loop, when the objects have moved, so an index that missed a move can show
    // up as a difference.
    CheckAgreement(state, level);
}
BENCHMARK(BM_OverlapPointWhileMoving);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
