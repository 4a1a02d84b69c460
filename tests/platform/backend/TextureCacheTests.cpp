#include "platform/backend/DrawingFixture.h"
#include "platform/scene/AssetDatabase.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using namespace test;
using Drawing = DrawingFixture;

struct RasterCase {
    Vector2 Picture, Drawn;
    SDL_Point Raster;
};

TEST(SvgRasterSize, IsTheDrawnSizeWithThePicturesProportions) {
    for (const RasterCase& c : {RasterCase{{8, 8}, {20, 20}, {20, 20}}, RasterCase{{8, 8}, {19.2f, 19.2f}, {20, 20}},
                                RasterCase{{8, 4}, {100, 50}, {100, 50}}, RasterCase{{8, 4}, {1560, 780}, {1560, 780}},
                                RasterCase{{10, 20}, {10, 40}, {20, 40}}, RasterCase{{8, 8}, {-30, 20}, {30, 30}},
                                RasterCase{{8, 8}, {3, 3}, {16, 16}}, RasterCase{{8, 8}, {100000, 10}, {4096, 4096}}}) {
        SDL_Point raster = TextureCache::SvgRasterSize(c.Picture, c.Drawn);
        EXPECT_EQ(raster.x, c.Raster.x) << c.Drawn.x << " x " << c.Drawn.y;
        EXPECT_EQ(raster.y, c.Raster.y) << c.Drawn.x << " x " << c.Drawn.y;
    }
}

// An 8 x 8 green SVG that is 2 units wide as a sprite: 20 pixels on the fixture's screen.
class SvgDrawing : public Drawing {
protected:
    void SetUp() override {
        Drawing::SetUp();
        content.Write("sprites/leaf.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                                          R"(<rect width="8" height="8" fill="#00ff00"/></svg>)");
        content.Write("sprites/leaf.svg.sprite.json", R"({"pixelsPerUnit": 4})");
        leaf = &AddSprite("Leaf", AssetDatabase::Current().Load<Sprite>("sprites/leaf.svg"));
    }

    TextureCache& Textures() { return offscreen->Scene()->Textures(); }
    // The longer sides of the rasters held, as drawing a frame at this scale leaves them.
    size_t DrawnAt(float scale, int frames = 1) {
        leaf->GetTransform().SetLocalScale({scale, scale, 1});
        for (int i = 0; i < frames; ++i) offscreen->Draw();
        return Textures().TextureBytes();
    }
    static size_t Square(int side) { return static_cast<size_t>(side) * static_cast<size_t>(side) * 4; }

    SpriteRenderer* leaf = nullptr;
};

TEST_F(SvgDrawing, RasterIsTheDrawnSizeAndGrowsWithRoomUpToTheClosestZoom) {
    EXPECT_EQ(At(100, 50), Opaque(Green));
    EXPECT_EQ(Textures().TextureBytes(), Square(20));
    // Without a closer zoom the drawn size is all it will ever need.
    EXPECT_EQ(DrawnAt(1.2f), Square(20) + Square(24));

    camera->SetClosestOrthographicSize(1.6f);
    // 5 / 1.6: the sprite may yet be drawn 3.125 times larger, so growing leaves room.
    EXPECT_EQ(DrawnAt(1.4f), Square(20) + Square(24) + Square(35));
    EXPECT_EQ(DrawnAt(1.6f), Square(20) + Square(24) + Square(35)) << "32 pixels fit the 35-pixel raster";
    EXPECT_EQ(At(100, 65), Opaque(Green));
    // Near the closest zoom the room is capped at what the closest zoom needs.
    camera->SetOrthographicSize(1.8f);
    size_t held = DrawnAt(1);
    EXPECT_EQ(held - Square(20) - Square(24) - Square(35), Square(63))
        << "55.6 pixels, at most 62.5 at the closest zoom";
}

TEST_F(SvgDrawing, ZoomingInAndBackOutGivesTheMemoryBack) {
    camera->SetClosestOrthographicSize(1.6f);
    size_t before = DrawnAt(1);
    ASSERT_EQ(before, Square(20));
    // Each step in needs more detail than the last raster has: 33 pixels, then 50.
    for (float scale : {1.3f, 1.6f, 2.0f}) DrawnAt(scale);
    EXPECT_EQ(DrawnAt(2.5f), Square(20) + Square(33) + Square(50));
    EXPECT_EQ(DrawnAt(2.5f, TextureCache::EvictAfterFrames + 1), Square(50)) << "sizes no longer drawn are freed";
    // Back out: a raster of the drawn size is made, and the large one goes once it has
    // not been drawn for a while.
    EXPECT_EQ(DrawnAt(1, TextureCache::EvictAfterFrames - 1), Square(50) + Square(20));
    EXPECT_EQ(DrawnAt(1), before);
    EXPECT_EQ(At(100, 50), Opaque(Green));
}

TEST_F(SvgDrawing, HiddenPictureIsFreedAndRasterisedAgainWhenShown) {
    DrawnAt(1);
    leaf->SetEnabled(false);
    EXPECT_EQ(DrawnAt(1, TextureCache::EvictAfterFrames + 1), 0u);
    leaf->SetEnabled(true);
    EXPECT_EQ(At(100, 50), Opaque(Green));
    EXPECT_EQ(Textures().TextureBytes(), Square(20));
}

TEST_F(SvgDrawing, PictureBeyondHalfAViewOfTheScreenIsNotRasterised) {
    // The view is 20 units across: half a view beyond its right edge is x = 20.
    for (auto [x, bytes] : {std::pair{14.0f, Square(20)}, std::pair{22.0f, size_t{0}}}) {
        leaf->GetTransform().SetLocalPosition({x, 0, 0});
        for (int i = 0; i <= TextureCache::EvictAfterFrames; ++i) offscreen->Draw();
        EXPECT_EQ(Textures().TextureBytes(), bytes) << "at x = " << x;
    }
}

TEST_F(SvgDrawing, RasterAPixelShortOfTheSizeAskedIsUsedAndNotMadeAgain) {
    // A 2 x 8 picture asked at 20 x 81 comes out 20 x 80, its proportions kept.
    content.Write("sprites/reed.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="8">)"
                                      R"(<rect width="2" height="8" fill="#00ff00"/></svg>)");
    content.Write("sprites/reed.svg.sprite.json", R"({"pixelsPerUnit": 4})");
    leaf->SetSprite(AssetDatabase::Current().Load<Sprite>("sprites/reed.svg"));
    // 20 pixels high at scale 1: 80.6 pixels, drawn from a raster of 81.
    leaf->GetTransform().SetLocalScale({4.03f, 4.03f, 1});
    for (int i = 0; i < 3; ++i) offscreen->Draw();
    EXPECT_EQ(Textures().TextureCount(), 1u);
    EXPECT_EQ(Textures().TextureBytes(), static_cast<size_t>(20 * 80 * 4));
    EXPECT_TRUE(Textures().FrameComplete());
}

// The window's timing: rasters are made on worker threads while frames go on.
class BackgroundRasters : public SvgDrawing {
protected:
    void SetUp() override {
        SvgDrawing::SetUp();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_RGBA32));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        cache = std::make_unique<TextureCache>(renderer.get(), AssetDatabase::Current(), RasterTiming::Background);
        sprite = AssetDatabase::Current().Load<Sprite>("sprites/leaf.svg");
    }
    void TearDown() override {
        cache.reset();
        renderer.reset();
        surface.reset();
        SvgDrawing::TearDown();
    }
    // One frame asking for the picture at this longer side; the raster it gets.
    const TextureCache::Texture* Frame(float side, float most) {
        cache->BeginFrame();
        const TextureCache::Texture* got = cache->Get(*sprite, {side, side}, {most, most});
        cache->EndFrame();
        return got;
    }

    SurfacePtr surface;
    RendererPtr renderer;
    std::unique_ptr<TextureCache> cache;
    std::shared_ptr<Sprite> sprite;
};

TEST_F(BackgroundRasters, FramesGoOnWhileTheRasterIsMadeAndThenUseIt) {
    EXPECT_EQ(Frame(20, 50), nullptr) << "nothing is at hand for a picture first drawn";
    EXPECT_FALSE(cache->FrameComplete());
    cache->FinishRasters();
    const TextureCache::Texture* first = Frame(20, 50);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width, 20);
    EXPECT_TRUE(cache->FrameComplete());

    // A zoom in draws the raster at hand, scaled, until the finer one is ready.
    const TextureCache::Texture* zoomed = Frame(30, 50);
    ASSERT_NE(zoomed, nullptr);
    EXPECT_EQ(zoomed->Width, 20);
    EXPECT_FALSE(cache->FrameComplete());
    EXPECT_EQ(cache->TextureCount(), 1u);
    cache->FinishRasters();
    const TextureCache::Texture* finer = Frame(30, 50);
    ASSERT_NE(finer, nullptr);
    EXPECT_EQ(finer->Width, 38);
    EXPECT_TRUE(cache->FrameComplete());
}

TEST_F(BackgroundRasters, LargeRasterComesInPiecesAndTheHeadlessOneWhole) {
    constexpr int Large = TextureCache::WholeLimit;
    Frame(Large, Large);
    cache->FinishRasters();
    const TextureCache::Texture* pieced = Frame(Large, Large);
    ASSERT_NE(pieced, nullptr);
    EXPECT_EQ(pieced->Width, Large);
    EXPECT_EQ(pieced->Pieces.size(), 4u) << "two across, two down";
    EXPECT_TRUE(cache->FrameComplete());

    TextureCache immediate(renderer.get(), AssetDatabase::Current());
    immediate.BeginFrame();
    const TextureCache::Texture* whole = immediate.Get(*sprite, {Large, Large});
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Pieces.size(), 1u);
}

TEST_F(BackgroundRasters, MissingFileIsLoggedOnceAndNeverAskedForAgain) {
    content.Write("sprites/torn.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
    auto torn = AssetDatabase::Current().Load<Sprite>("sprites/torn.svg");
    std::filesystem::remove(content.Path() / "sprites/torn.svg");
    LogCapture log;
    Log::SetConsoleEnabled(false);
    for (int i = 0; i < 3; ++i) {
        cache->BeginFrame();
        EXPECT_EQ(cache->Get(*torn, {20, 20}), nullptr);
        cache->EndFrame();
        cache->FinishRasters();
    }
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite image sprites/torn.svg: file not found"));
}

} // namespace
} // namespace hog
