// Software drawing of a run of sprites that share one texture (a list's icons, repeated
// decorations), one copy call per sprite, over its floor: the same copies unblended, the
// least that putting those pixels on the screen costs (x_floor). The peer is all of them
// in a single geometry call of two triangles each; x_copies is the batch over the copies
// in the same run; differing_pixels and largest_difference say how far the batch's pixels are from
// the copies'. Sprites are 48 pixels, unscaled, or scaled by 1.3 as a zoom draws them.
// The software renderer turns each pair of triangles that forms an unturned rectangle back
// into a copy, so the two are expected to match; the accelerated renderers already join
// consecutive copies of one texture into a single draw call.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int ScreenWidth = 1280, ScreenHeight = 720;
constexpr int Side = 48;
constexpr int Repeats = 50;

struct Target {
    SDL_Surface* Screen = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* Renderer = SDL_CreateSoftwareRenderer(Screen);
    ~Target() {
        SDL_DestroyRenderer(Renderer);
        SDL_FreeSurface(Screen);
    }
};

// A round picture with soft edges, so that blending and sampling both show.
SDL_Texture* Icon(SDL_Renderer* renderer) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            int dx = 2 * x - Side + 1, dy = 2 * y - Side + 1;
            int inside = std::clamp(Side * Side - dx * dx - dy * dy, 0, 255);
            auto* at = static_cast<uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
            at[0] = static_cast<uint8_t>(x * 5), at[1] = static_cast<uint8_t>(y * 5), at[2] = 160;
            at[3] = static_cast<uint8_t>(inside);
        }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_FreeSurface(picture);
    return texture;
}

std::vector<SDL_FRect> Places(int count, float scale) {
    std::vector<SDL_FRect> places;
    float side = Side * scale;
    int across = static_cast<int>(ScreenWidth / (side + 4));
    for (int i = 0; i < count; ++i)
        places.push_back({4 + static_cast<float>(i % across) * (side + 4),
                          4 + static_cast<float>(i / across) * (side + 4), side, side});
    return places;
}

void Copies(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_FRect>& places) {
    for (const SDL_FRect& place : places) SDL_RenderCopyF(renderer, texture, nullptr, &place);
}

void UnblendedCopies(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_FRect>& places) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    Copies(renderer, texture, places);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void Batch(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_FRect>& places) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Color white{255, 255, 255, 255};
    for (const SDL_FRect& p : places) {
        int first = static_cast<int>(vertices.size());
        vertices.push_back({{p.x, p.y}, white, {0, 0}});
        vertices.push_back({{p.x + p.w, p.y}, white, {1, 0}});
        vertices.push_back({{p.x + p.w, p.y + p.h}, white, {1, 1}});
        vertices.push_back({{p.x, p.y + p.h}, white, {0, 1}});
        for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

using Drawing = std::function<void(SDL_Renderer*, SDL_Texture*, const std::vector<SDL_FRect>&)>;

double Seconds(Target& target, SDL_Texture* texture, const std::vector<SDL_FRect>& places, const Drawing& draw) {
    auto frame = [&] {
        SDL_SetRenderDrawColor(target.Renderer, 40, 60, 80, 255);
        SDL_RenderClear(target.Renderer);
        draw(target.Renderer, texture, places);
        SDL_RenderFlush(target.Renderer);
    };
    frame();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Repeats; ++i) frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / Repeats;
}

std::vector<uint8_t> Pixels(const SDL_Surface& screen) {
    auto* first = static_cast<const uint8_t*>(screen.pixels);
    return {first, first + static_cast<size_t>(screen.pitch) * static_cast<size_t>(screen.h)};
}

void BM_SpriteRun(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    float scale = static_cast<float>(state.range(1)) / 100;
    Target target;
    SDL_Texture* texture = Icon(target.Renderer);
    std::vector<SDL_FRect> places = Places(count, scale);
    double copies = 0, floor = 0, batch = 0;
    for (auto _ : state) {
        copies += Seconds(target, texture, places, Copies);
        floor += Seconds(target, texture, places, UnblendedCopies);
        batch += Seconds(target, texture, places, Batch);
    }
    std::vector<uint8_t> batched = Pixels(*target.Screen);
    Seconds(target, texture, places, Copies);
    std::vector<uint8_t> copied = Pixels(*target.Screen);
    size_t differing = 0;
    int largest = 0;
    for (size_t i = 0; i < copied.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(copied[i + c] - batched[i + c]));
        differing += most > 0;
        largest = std::max(largest, most);
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["copies_ms"] = copies / n * 1000;
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["x_floor"] = copies / floor;
    state.counters["batch_ms"] = batch / n * 1000;
    state.counters["x_copies"] = batch / copies;
    state.counters["differing_pixels"] = static_cast<double>(differing);
    state.counters["largest_difference"] = largest;
    state.SetLabel("floor: the same copies unblended");
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_SpriteRun)
    ->Args({24, 100})
    ->Args({200, 100})
    ->Args({200, 130})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
