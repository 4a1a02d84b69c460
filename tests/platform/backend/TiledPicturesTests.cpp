/*
 * Checks that a large SVG drawn from tiles looks like the same SVG rasterised whole, and that just
 * the tiles near the view are made and later freed. Raster calls the rasteriser directly and gives
 * the reference pixels. Frame asks the cache for a picture at a drawn size, with the part on
 * screen given as fractions of the picture. Drawn paints either result through the same
 * QuadPainter, so the two screens can be compared. The eviction and zoom tests use caches of their
 * own, with another screen size or background timing.
 */
#include "platform/backend/DrawingFixture.h"
#include "platform/backend/render/QuadPainter.h"
#include "platform/backend/render/RasterWorkers.h"
#include "platform/backend/render/TextureCache.h"
#include "platform/scene/AssetDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace hog {
namespace {

using namespace test;

// Stripes and rings across the whole picture, with edges at every angle, so that any cut
// between parts or tiles that moves a pixel shows; its viewBox is offset and of other
// proportions than its width and height, so that it is stretched over them.
constexpr const char* Pattern =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="-10 5 330 200">)"
    R"(<rect x="-10" y="5" width="330" height="200" fill="#203040"/>)"
    R"(<path d="M-10 5 L320 205 M40 5 L320 175 M-10 60 L260 205" stroke="#f0c020" stroke-width="7"/>)"
    R"(<circle cx="150" cy="105" r="61.3" fill="none" stroke="#40e080" stroke-width="3.3"/>)"
    R"(<circle cx="97" cy="50" r="23" fill="#e04060" fill-opacity="0.6"/></svg>)";

// The same edges as filled shapes alone: a stroke's anti-aliased edge may come out a
// little apart in a part rasterised alone.
constexpr const char* Filled =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="-10 5 330 200">)"
    R"(<rect x="-10" y="5" width="330" height="200" fill="#203040"/>)"
    R"(<path d="M-10 5 L320 205 L300 205 L-10 17 Z M40 5 L320 175 L320 183 L30 5 Z" fill="#f0c020"/>)"
    R"(<circle cx="150" cy="105" r="61.3" fill="#40e080"/>)"
    R"(<circle cx="97" cy="50" r="23" fill="#e04060" fill-opacity="0.6"/></svg>)";

// Compares the area inA of the first surface with an equally large one whose top left corner in
// the second is inB, and returns the largest gap in any one channel, 0 to 255. Both must have four
// bytes a pixel and contain the area, as nothing is clipped here.
int LargestDifference(SDL_Surface& a, SDL_Surface& b, SDL_Rect inA, SDL_Point inB) {
    int largest = 0;
    for (int y = 0; y < inA.h; ++y)
        for (int x = 0; x < inA.w; ++x) {
            auto* p = static_cast<Uint8*>(a.pixels) + (inA.y + y) * a.pitch + (inA.x + x) * 4;
            auto* q = static_cast<Uint8*>(b.pixels) + (inB.y + y) * b.pitch + (inB.x + x) * 4;
            for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(p[c] - q[c]));
        }
    return largest;
}

class TiledPictures : public DrawingFixture {
protected:
    void SetUp() override {
        // The base goes first: it prepares the content folder and the asset database that the
        // lines below use.
        DrawingFixture::SetUp();
        content.Write("sprites/map.svg", Pattern);
        content.Write("sprites/map.svg.sprite.json", R"({"pixelsPerUnit": 30})");
        sprite = AssetDatabase::Current().Load<Sprite>("sprites/map.svg");
        screen.reset(SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_RGBA32));
        renderer.reset(SDL_CreateSoftwareRenderer(screen.get()));
        cache = std::make_unique<TextureCache>(renderer.get(), AssetDatabase::Current());
    }
    void TearDown() override {
        // The cache holds textures of the renderer, and the renderer draws into the screen
        // surface, so they are released in that order and before the base takes down the rest.
        cache.reset();
        renderer.reset();
        screen.reset();
        DrawingFixture::TearDown();
    }

    // Reads the file from disk on each call, so a test can overwrite map.svg and rasterise the new
    // content at once. Without an area the whole picture is made.
    RasterWorkers::Done Raster(SDL_Point size, std::optional<SDL_Rect> area = std::nullopt) {
        return RasterWorkers::Rasterise({"map", content.Path() / "sprites/map.svg", size, area});
    }
    // The screen after one frame with the picture drawn as the quad, from the texture.
    SurfacePtr Drawn(Quad quad, const TextureCache::Texture& texture) {
        QuadPainter painter(renderer.get());
        painter.SetScreenSize(ScreenWidth, ScreenHeight);
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        quad.Pieces = texture.Pieces;
        // The source is the full raster even when the texture has just some of its tiles, so each
        // piece keeps its place in the quad and the tiles left out are simply not drawn.
        quad.Source = SDL_Rect{0, 0, texture.Width, texture.Height};
        painter.Draw(quad);
        // Drawing may still be queued in the renderer, so it is flushed before the surface is read
        // directly.
        SDL_RenderFlush(renderer.get());
        SurfacePtr copy(SDL_ConvertSurfaceFormat(screen.get(), SDL_PIXELFORMAT_RGBA32, 0));
        return copy;
    }
    // The part of the screen's view a quad of this size centred there shows.
    static PicturePart Shown(Vector2 center, Vector2 size) {
        // The lower left corner of the screen, measured from that of the quad. The quad's y runs
        // up and the part's runs down, so the vertical fractions are taken from 1. With a height
        // of 2000 and low.y at 974, the part ends at 1 - 974 / 2000 = 0.513 from the top, which is
        // raster row 1026.
        Vector2 low = Vector2{size.x / 2 - center.x, size.y / 2 - center.y};
        return {low.x / size.x, 1 - (low.y + ScreenHeight) / size.y, (low.x + ScreenWidth) / size.x,
                1 - low.y / size.y};
    }
    // Begins a frame but does not end it, so that the caller can draw the returned texture within
    // the frame.
    const TextureCache::Texture* Frame(Vector2 drawn, PicturePart shown) {
        cache->BeginFrame();
        const TextureCache::Texture* got = cache->Get(*sprite, drawn, drawn, shown);
        return got;
    }

    std::shared_ptr<Sprite> sprite;
    SurfacePtr screen;
    RendererPtr renderer;
    std::unique_ptr<TextureCache> cache;
};

TEST_F(TiledPictures, PartRasterisedAloneHasTheWholeRastersPixels) {
    constexpr SDL_Point Size{1500, 1000};
    content.Write("sprites/map.svg", Filled);
    RasterWorkers::Done whole = Raster(Size);
    ASSERT_NE(whole.Picture, nullptr) << whole.Problem;
    // The areas are a full tile, a column over the whole height, the narrower last column (1500 -
    // 1024 = 476) and one that follows no tile edge.
    for (SDL_Rect area : {SDL_Rect{0, 0, 512, 512}, SDL_Rect{512, 0, 512, 1000}, SDL_Rect{1024, 0, 476, 512},
                          SDL_Rect{333, 0, 91, 617}}) {
        RasterWorkers::Done part = Raster(Size, area);
        ASSERT_NE(part.Picture, nullptr) << part.Problem;
        ASSERT_EQ(part.Picture->w, area.w);
        ASSERT_EQ(part.Picture->h, area.h);
        // A part's surface starts at its own origin, so it is read from (0, 0) while the whole
        // raster is read at the area. The 2 levels allow for rounding at anti-aliased edges.
        EXPECT_LE(LargestDifference(*whole.Picture, *part.Picture, area, {0, 0}), 2)
            << "part at " << area.x << ", " << area.y;
    }
}

TEST_F(TiledPictures, UnreadableRootIsAProblemNotACrash) {
    content.Write("sprites/map.svg", "<html></html>");
    RasterWorkers::Done part = Raster({1500, 1000}, SDL_Rect{0, 0, 512, 512});
    EXPECT_EQ(part.Picture, nullptr);
    EXPECT_NE(part.Problem.find("not <svg>"), std::string::npos) << part.Problem;
}

// Centres are written as half the drawn size minus the screen's lower left corner within the
// picture: 1500 - 924 puts the left edge of the screen 924 pixels into it.
struct TiledViewCase {
    const char* Name;
    Vector2 Center;
    // The raster is drawn this much smaller than it was made, so tiles are scaled.
    float Shrink;
    size_t Tiles;
};

TEST_F(TiledPictures, TiledDrawHasThePixelsOfTheWholePictureDrawn) {
    // 3000 x 2000 raster pixels, tiles meeting at every 512 on the screen's part.
    constexpr Vector2 Made{3000, 2000};
    // Makes the raster 3000 wide before the loop. The scaled case, drawn 2550 wide, is then
    // expected to reuse it rather than get a raster of its own size.
    ASSERT_NE(Frame(Made, {}), nullptr);
    for (const TiledViewCase& c :
         {TiledViewCase{"over a corner of four tiles", {1500 - 924, 1000 - 974}, 1, 4},
          TiledViewCase{"the picture's right edge", {1500 - 2900, 1000 - 974}, 1, 2},
          TiledViewCase{"inside one tile, across a stripe", {1500 - 1200, 1000 - 1050}, 1, 1},
          TiledViewCase{"scaled, over a corner of four tiles", {1300 - 810, 850 - 800}, 0.85f, 4}}) {
        Quad quad;
        quad.Center = c.Center;
        quad.Size = Made * c.Shrink;
        const TextureCache::Texture* tiled = Frame(quad.Size, Shown(quad.Center, quad.Size));
        ASSERT_NE(tiled, nullptr) << c.Name;
        ASSERT_EQ(tiled->Width, 3000) << c.Name;
        EXPECT_EQ(tiled->Pieces.size(), c.Tiles) << c.Name << ": only the tiles shown are drawn";
        SurfacePtr fromTiles = Drawn(quad, *tiled);

        // The reference: the same picture as one texture and one piece, drawn with the same quad.
        // The piece holds a bare pointer, so the texture has to outlive the drawing.
        RasterWorkers::Done whole = Raster({3000, 2000});
        ASSERT_NE(whole.Picture, nullptr);
        TexturePtr texture = PictureTexture(renderer.get(), *whole.Picture);
        TextureCache::Texture one;
        one.Pieces.push_back({texture.get(), {0, 0, 3000, 2000}});
        one.Width = 3000;
        one.Height = 2000;
        SurfacePtr fromWhole = Drawn(quad, one);
        EXPECT_LE(LargestDifference(*fromTiles, *fromWhole, {0, 0, ScreenWidth, ScreenHeight}, {0, 0}), 12) << c.Name;
        cache->EndFrame();
    }
}

TEST_F(TiledPictures, OnlyTheTilesShownAndAMarginAreMade) {
    constexpr Vector2 Made{3000, 2000};
    // 600 to 900 across, 600 to 700 down: one tile; the half tile around it (344 to 1156
    // across, 344 to 956 down) reaches the tiles beside it and the row above.
    const TextureCache::Texture* got = Frame(Made, {0.2f, 0.3f, 0.3f, 0.35f});
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Pieces.size(), 1u);
    EXPECT_EQ(got->Pieces.front().Area.x, 512);
    EXPECT_EQ(got->Pieces.front().Area.y, 512);
    // Columns 0 to 2 and rows 0 and 1 are within the margin, which makes six, though just one of
    // them is handed out for drawing.
    EXPECT_EQ(cache->TileCount(), 6u);
    EXPECT_EQ(cache->TextureCount(), 6u) << "headless, no whole picture is made";
    // The last column and row are what is left of the picture.
    got = Frame(Made, {0.95f, 0.95f, 1, 1});
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->Pieces.size(), 1u);
    SDL_Rect corner = got->Pieces.front().Area;
    EXPECT_EQ(corner.x + corner.w, 3000);
    EXPECT_EQ(corner.y + corner.h, 2000);
    // Five full columns reach 2560 and three full rows reach 1536, so the corner tile is 440 x
    // 464.
    EXPECT_EQ(corner.w, 3000 - 5 * 512);
    EXPECT_EQ(corner.h, 2000 - 3 * 512);
}

TEST_F(TiledPictures, TilesNoLongerShownGoBeyondAScreensWorthAndAllAfterAWhile) {
    // A 1024 x 512 screen: its worth is two full tiles.
    SurfacePtr large(SDL_CreateRGBSurfaceWithFormat(0, 1024, 512, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr drawing(SDL_CreateSoftwareRenderer(large.get()));
    // A cache of its own, because the number of unused tiles it keeps depends on the size of the
    // screen it draws to.
    TextureCache textures(drawing.get(), AssetDatabase::Current());
    auto frame = [&](PicturePart shown) {
        textures.BeginFrame();
        const TextureCache::Texture* got = textures.Get(*sprite, {3000, 2000}, {3000, 2000}, shown);
        textures.EndFrame();
        return got;
    };
    frame({0.2f, 0.3f, 0.3f, 0.35f});
    ASSERT_EQ(textures.TileCount(), 6u) << "all drawn in the frame";
    // The view starts at (2850, 1900), and half a tile of margin reaches back to (2594, 1644),
    // still inside the corner tile. This frame therefore needs one tile, and the six older ones
    // are cut down to the screen's worth.
    frame({0.95f, 0.95f, 1, 1});
    EXPECT_EQ(textures.TileCount(), 3u) << "the corner's tile, and two of the first view's";
    EXPECT_NE(frame({0.95f, 0.95f, 1, 1}), nullptr);
    for (int i = 0; i < TextureCache::EvictAfterFrames; ++i) frame({0.95f, 0.95f, 1, 1});
    EXPECT_EQ(textures.TileCount(), 1u) << "tiles not drawn for a while go";
    // Frames that never ask for the picture age its last tile as well, until the cache holds
    // nothing.
    for (int i = 0; i <= TextureCache::EvictAfterFrames; ++i) {
        textures.BeginFrame();
        textures.EndFrame();
    }
    EXPECT_EQ(textures.TileCount(), 0u);
    EXPECT_EQ(textures.TextureBytes(), 0u);
}

TEST_F(TiledPictures, ZoomingBackOutMakesTheWholeViewAtTheSizeDrawn) {
    // In the background, where a smaller whole picture stands in while tiles are made.
    TextureCache textures(renderer.get(), AssetDatabase::Current(), RasterTiming::Background);
    constexpr Vector2 Wide{2400, 1600}, Closest{3600, 2400};
    auto frame = [&](Vector2 drawn, PicturePart shown) {
        textures.BeginFrame();
        const TextureCache::Texture* got = textures.Get(*sprite, drawn, Closest, shown);
        textures.EndFrame();
        return got;
    };
    auto settled = [&](Vector2 drawn, PicturePart shown) {
        frame(drawn, shown);
        textures.FinishRasters();
        return frame(drawn, shown);
    };
    const TextureCache::Texture* wide = settled(Wide, {});
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(wide->Width, 2400);
    size_t wideBytes = textures.TextureBytes();
    settled(Closest, {0.4f, 0.4f, 0.6f, 0.6f});
    // Stays zoomed in long enough for whatever just the wide view used to be evicted, so that
    // zooming back out has to make its raster again.
    for (int i = 0; i <= TextureCache::EvictAfterFrames; ++i) frame(Closest, {0.4f, 0.4f, 0.6f, 0.6f});
    const TextureCache::Texture* back = settled(Wide, {});
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Width, 2400) << "not made with room to grow";
    // The closer view's rasters are no longer drawn and age out here. Measured any earlier, the
    // memory would still include them.
    for (int i = 0; i <= TextureCache::EvictAfterFrames; ++i) frame(Wide, {});
    EXPECT_EQ(textures.TextureBytes(), wideBytes) << "the zoom's memory goes back";
}

} // namespace
} // namespace hog
