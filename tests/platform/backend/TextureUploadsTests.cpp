/*
 * Checks that a picture cut into textures of at most 4 by 4 pixels draws exactly as a single
 * texture does, and that the cutting is spread over rounds by a byte budget. The tests queue
 * surfaces with Add and take finished pictures from Round or All. The drawing tests then pass the
 * pieces to the fixture's QuadPainter and read the result back from the surface behind its
 * software renderer. The queue tests draw nothing and look at which picture leaves in which round.
 */
#include "platform/backend/render/QuadPainter.h"
#include "platform/backend/render/TextureUploads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace hog {
namespace {

// The longest side of a piece. It cuts a 10 x 7 picture into columns of 4, 4 and 2 and rows of 4
// and 3, so full and cut-off pieces both occur.
constexpr int Side = 4;

// Opaque pixels that differ from their neighbours, so that a piece out of place shows.
SurfacePtr OpaquePattern(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* at = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            // Red tells the column and green the row, so no two pixels of a 10 x 7 picture are
            // alike. Red would wrap past 255 from x = 13 on, which limits how wide a picture keeps
            // this property.
            at[0] = static_cast<uint8_t>(x * 20);
            at[1] = static_cast<uint8_t>(y * 20);
            at[2] = static_cast<uint8_t>(100 + x * y);
            at[3] = 255;
        }
    return surface;
}

// Rows are stepped by pitch, which counts bytes and may exceed four times the width. The surface
// must have 32-bit pixels.
uint32_t PixelOf(const SDL_Surface& surface, int x, int y) {
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch + x * 4);
}

class Uploads : public ::testing::Test {
protected:
    static constexpr int ScreenWidth = 24, ScreenHeight = 16;

    void SetUp() override {
        screen.reset(SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_RGBA32));
        renderer.reset(SDL_CreateSoftwareRenderer(screen.get()));
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        painter = std::make_unique<QuadPainter>(renderer.get());
        painter->SetScreenSize(ScreenWidth, ScreenHeight);
    }

    // Clears to alpha 0, so a pixel that no opaque piece covers can be told from a drawn one.
    void Clear() {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 0);
        SDL_RenderClear(renderer.get());
    }
    // The picture drawn with its top left corner at the screen's; a copy of what it left.
    SurfacePtr Drawn(Quad quad, int width, int height) {
        Clear();
        // The painter's y runs upwards, so the top of the screen is at y = ScreenHeight. A 10 x 7
        // picture is centred at (5, 12.5) and covers y from 9 to 16.
        quad.Center = {static_cast<float>(width) / 2,
                       static_cast<float>(ScreenHeight) - static_cast<float>(height) / 2};
        quad.Size = {static_cast<float>(width), static_cast<float>(height)};
        painter->Draw(quad);
        // The copy is needed because the next call draws over the same screen surface.
        return SurfacePtr(SDL_ConvertSurface(screen.get(), screen->format, 0));
    }
    // Compares over the size of a, so b must be at least as large. The first differing pixel is
    // named in the failure.
    static ::testing::AssertionResult Same(const SDL_Surface& a, const SDL_Surface& b) {
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x)
                if (PixelOf(a, x, y) != PixelOf(b, x, y))
                    return ::testing::AssertionFailure() << "the pixels differ at " << x << ", " << y;
        return ::testing::AssertionSuccess();
    }

    // The renderer draws into this surface and the painter uses the renderer. Members are
    // destroyed in reverse order, so each goes before what it depends on.
    SurfacePtr screen;
    RendererPtr renderer;
    std::unique_ptr<QuadPainter> painter;
};

TEST_F(Uploads, PiecesCoverThePictureAndDrawItPixelForPixelAsOneTextureDoes) {
    SurfacePtr picture = OpaquePattern(10, 7);
    TexturePtr whole = PictureTexture(renderer.get(), *picture);
    TextureUploads uploads(renderer.get(), Side);
    uploads.Add({"pattern", {10, 7}}, OpaquePattern(10, 7));
    std::vector<TextureUploads::Finished> finished = uploads.All();
    ASSERT_EQ(finished.size(), 1u);
    const PiecedTexture& pieced = finished.front().Texture;
    EXPECT_EQ(pieced.Width, 10);
    EXPECT_EQ(pieced.Height, 7);
    ASSERT_EQ(pieced.Pieces.size(), 6u) << "three across, two down";
    EXPECT_TRUE(uploads.Empty());

    struct Case {
        const char* Name;
        SDL_RendererFlip Flip;
        std::optional<SDL_Rect> Source;
        float Rotation = 0;
    };
    // The part from (3, 2) of 6 x 4 touches all six pieces, while the one from (5, 1) of 2 x 2
    // stays inside the second. The turned cases use an 8 x 6 part: its half sides are whole
    // numbers, so its edges still fall on whole pixels after 90 degrees, where those of a 10 x 7
    // picture would end at halves.
    for (const Case& c :
         {Case{"all of it", SDL_FLIP_NONE, std::nullopt}, Case{"mirrored across", SDL_FLIP_HORIZONTAL, std::nullopt},
          Case{"mirrored both ways", static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL),
               std::nullopt},
          Case{"a part across pieces", SDL_FLIP_NONE, SDL_Rect{3, 2, 6, 4}},
          Case{"a part within one piece", SDL_FLIP_VERTICAL, SDL_Rect{5, 1, 2, 2}},
          Case{"a quarter turn", SDL_FLIP_NONE, SDL_Rect{0, 0, 8, 6}, 90},
          Case{"a half turn, mirrored", SDL_FLIP_HORIZONTAL, SDL_Rect{0, 0, 8, 6}, 180}}) {
        Quad one;
        one.Texture = whole.get();
        one.Source = c.Source;
        one.Flip = c.Flip;
        one.Rotation = c.Rotation;
        Quad inPieces = one;
        inPieces.Texture = nullptr;
        inPieces.Pieces = pieced.Pieces;
        int width = c.Source ? c.Source->w : 10, height = c.Source ? c.Source->h : 7;
        SurfacePtr expected = Drawn(one, width, height);
        EXPECT_TRUE(Same(*Drawn(inPieces, width, height), *expected)) << c.Name;
    }
}

TEST_F(Uploads, PiecesScaledByAnyAmountLeaveNoGapBetweenThem) {
    TextureUploads uploads(renderer.get(), Side);
    uploads.Add({"pattern", {10, 7}}, OpaquePattern(10, 7));
    std::vector<TextureUploads::Finished> finished = uploads.All();
    ASSERT_EQ(finished.size(), 1u);
    for (float scale : {0.73f, 1.37f, 2.21f}) {
        Clear();
        Quad quad;
        quad.Pieces = finished.front().Texture.Pieces;
        quad.Size = {10 * scale, 7 * scale};
        // The fractional offset and scales put the seams between pixels: at 1.37 the first one
        // across lies at 0.4 + 4 * 1.37 = 5.88.
        quad.Center = {0.4f + quad.Size.x / 2, 0.6f + quad.Size.y / 2};
        painter->Draw(quad);
        // Every pixel well inside the quad is covered.
        for (int y = 2; y < static_cast<int>(quad.Size.y) - 1; ++y)
            for (int x = 2; x < static_cast<int>(quad.Size.x) - 1; ++x)
                ASSERT_EQ(PixelOf(*screen, x, ScreenHeight - 1 - y) >> 24, 255u)
                    << "a gap at " << x << ", " << y << " scaled by " << scale;
    }
}

// The budget is in bytes and a piece is never split to fit it. With a budget of 1 the two pictures
// take seven rounds, six for the large one and one for the small.
TEST_F(Uploads, EachRoundMakesPiecesUpToItsBudgetAndThePicturesComeInTheirOrder) {
    TextureUploads uploads(renderer.get(), Side);
    uploads.Add({"large", {10, 7}}, OpaquePattern(10, 7));
    uploads.Add({"small", {3, 3}}, OpaquePattern(3, 3));
    // A budget smaller than any piece still makes one a round: five rounds leave the
    // large picture's sixth piece to make.
    for (int round = 0; round < 5; ++round) EXPECT_TRUE(uploads.Round(1).empty()) << "round " << round;
    std::vector<TextureUploads::Finished> sixth = uploads.Round(1);
    ASSERT_EQ(sixth.size(), 1u);
    EXPECT_EQ(sixth.front().Asked.Name, "large");
    EXPECT_EQ(sixth.front().Asked.Size.x, 10);
    EXPECT_FALSE(uploads.Empty());
    std::vector<TextureUploads::Finished> next = uploads.Round(1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next.front().Asked.Name, "small");
    EXPECT_TRUE(next.front().Problem.empty());
    EXPECT_TRUE(uploads.Empty());
}

TEST_F(Uploads, SmallPiecesShareARoundUntilItsBudgetIsSpent) {
    TextureUploads uploads(renderer.get(), Side);
    uploads.Add({"large", {10, 7}}, OpaquePattern(10, 7));
    uploads.Add({"small", {3, 3}}, OpaquePattern(3, 3));
    // The bytes of a full 4 x 4 piece, 64. A round starts another piece while it has spent less
    // than this, so it may end above it: 2 x 4 takes 32 bytes, and the 4 x 3 that follows brings
    // the round to 80.
    constexpr size_t OnePiece = Side * Side * 4;
    // Whole pieces one a round; then 2 x 4 with 4 x 3, then 4 x 3 with 2 x 3, which spends
    // the round's budget before the small picture.
    for (int round = 0; round < 3; ++round) EXPECT_TRUE(uploads.Round(OnePiece).empty()) << "round " << round;
    std::vector<TextureUploads::Finished> fourth = uploads.Round(OnePiece);
    ASSERT_EQ(fourth.size(), 1u);
    EXPECT_EQ(fourth.front().Asked.Name, "large");
    std::vector<TextureUploads::Finished> fifth = uploads.Round(OnePiece);
    ASSERT_EQ(fifth.size(), 1u);
    EXPECT_EQ(fifth.front().Asked.Name, "small");
}

TEST_F(Uploads, DroppedPicturesAreNeverMade) {
    TextureUploads uploads(renderer.get(), Side);
    uploads.Add({"gone", {10, 7}}, OpaquePattern(10, 7));
    uploads.Add({"kept", {3, 3}}, OpaquePattern(3, 3));
    uploads.Add({"gone", {5, 5}}, OpaquePattern(5, 5));
    // One piece of the first picture is made before the drop, so a picture that is already under
    // way has to go too. Drop matches by name alone and also takes the 5 x 5 picture queued last.
    EXPECT_TRUE(uploads.Round(1).empty());
    uploads.Drop("gone");
    std::vector<TextureUploads::Finished> finished = uploads.All();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.front().Asked.Name, "kept");
}

} // namespace
} // namespace hog
