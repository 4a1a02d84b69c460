/*
 * Draws one picture turned, first through the software renderer itself and then through
 * TurnedCopies, and compares the two screens byte for byte. The fixture holds a small in-memory
 * screen, a renderer that draws into it and a translucent picture. The same background is painted
 * before each draw that is compared, so both ways blend onto equal pixels. The other tests follow
 * the number and bytes of kept copies over frames: EndFrame closes a frame and lets go of copies
 * that the frame did not draw. A picture with too large a turned canvas is never counted.
 */
#include "platform/backend/render/TextureUploads.h"
#include "platform/backend/render/TurnedCopies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace hog {
namespace {

constexpr int ScreenWidth = 64, ScreenHeight = 48;

// Colours and alpha that change from pixel to pixel, so that a pixel out of place or
// blended differently shows.
SurfacePtr TranslucentPattern(int width, int height) {
    // RGBA32 names the order of the bytes in memory on any machine, which lets the loop write red,
    // green, blue and alpha as at[0] to at[3].
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The pitch is a row's length in bytes and may be more than width * 4, so rows are
            // stepped by it.
            auto* at = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            at[0] = static_cast<uint8_t>(x * 23);
            at[1] = static_cast<uint8_t>(y * 31);
            at[2] = static_cast<uint8_t>(90 + x * y);
            // Pixels on every third diagonal are fully transparent, the others vary. For the 12 by
            // 9 picture (10, 7) gives 60 + 130 + 49 = 239, while the last corner (11, 8) gives
            // 259, which the cast wraps to 3.
            at[3] = static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 60 + 13 * x + 7 * y);
        }
    return surface;
}

class Turned : public ::testing::Test {
protected:
    void SetUp() override {
        screen.reset(SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_RGBA32));
        renderer.reset(SDL_CreateSoftwareRenderer(screen.get()));
        // A fatal failure here keeps the test body from running, so the tests may use the renderer
        // and the picture unchecked.
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        picture = PictureTexture(renderer.get(), *TranslucentPattern(12, 9));
        ASSERT_NE(picture, nullptr) << SDL_GetError();
    }

    // A screen that is not one colour, so that what is blended onto it shows.
    void Background() {
        // Cells replace what lies below them instead of blending, so nothing of an earlier draw
        // shows through.
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
        for (int y = 0; y < ScreenHeight; y += 4)
            for (int x = 0; x < ScreenWidth; x += 4) {
                // The largest values are 60 * 4 = 240 and 44 * 5 = 220, so neither channel wraps
                // and each of the 16 by 12 cells has its own colour.
                SDL_SetRenderDrawColor(renderer.get(), static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 5), 120, 255);
                SDL_Rect cell{x, y, 4, 4};
                SDL_RenderFillRect(renderer.get(), &cell);
            }
    }
    std::vector<uint8_t> Pixels() {
        // SDL may hold draw commands back in a queue; without the flush the surface could still
        // lack the last ones.
        SDL_RenderFlush(renderer.get());
        const auto* bytes = static_cast<const uint8_t*>(screen->pixels);
        // Copies the whole surface, row by row as it lies in memory, so a later background cannot
        // change a result already taken.
        return {bytes, bytes + static_cast<size_t>(screen->pitch) * ScreenHeight};
    }

    // Members are destroyed from the last to the first: the picture before the renderer it was
    // made with, and the renderer before the surface it draws into. Keep this order.
    SurfacePtr screen;
    RendererPtr renderer;
    TexturePtr picture;
};

// One way of drawing the picture. The defaults mean no mirroring, no tint, linear scaling and no
// clip, so a case spells out only what it changes.
struct Case {
    const char* Name;
    SDL_Rect Source;
    SDL_FRect Destination;
    double Angle;
    SDL_RendererFlip Flip = SDL_FLIP_NONE;
    SDL_Color Tint{255, 255, 255, 255};
    SDL_ScaleMode Scale = SDL_ScaleModeLinear;
    bool Clipped = false;
};

TEST_F(Turned, KeptCopiesDrawTheSamePixelsAsTheRendererTurningEachTime) {
    const SDL_Rect all{0, 0, 12, 9};
    // Fractional places, mirroring, tint, nearest scaling, the screen's edge and a clip each take
    // another path through the blending, and a copy has to match the direct draw in all of them.
    const Case cases[] = {
        {"scaled up, turned a little", all, {10.3f, 8.6f, 30.4f, 21.7f}, 17.5},
        {"turned back", all, {20, 12, 24, 18}, -63},
        {"its own size, untouched", all, {25.5f, 19.25f, 12, 9}, 40},
        {"a part of it, mirrored", {2, 1, 7, 6}, {14, 10, 21, 18}, 130, SDL_FLIP_HORIZONTAL},
        {"mirrored both ways and tinted",
         all,
         {18, 6, 26, 20},
         200,
         static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL),
         {200, 120, 40, 150}},
        {"half transparent, nearest pixels",
         all,
         {12, 14, 33, 17},
         300,
         SDL_FLIP_VERTICAL,
         {255, 255, 255, 128},
         SDL_ScaleModeNearest},
        {"crossing the screen's corner", all, {-9.7f, -6.4f, 30, 22}, 75},
        {"crossing the clip",
         all,
         {30, 20, 28, 21},
         33,
         SDL_FLIP_NONE,
         {255, 255, 255, 255},
         SDL_ScaleModeLinear,
         true},
    };
    for (const Case& c : cases) {
        // Scale mode and tint stay with the texture, and the clip with the renderer, so each is
        // set again for every case; otherwise one case would leak into the next.
        SDL_SetTextureScaleMode(picture.get(), c.Scale);
        SDL_SetTextureColorMod(picture.get(), c.Tint.r, c.Tint.g, c.Tint.b);
        SDL_SetTextureAlphaMod(picture.get(), c.Tint.a);
        const SDL_Rect clip{8, 5, 40, 30};
        SDL_RenderSetClipRect(renderer.get(), c.Clipped ? &clip : nullptr);

        // The clip is already set and holds for the background too: cells outside it keep the
        // previous case's pixels, the same ones in the expected and the tested screen.
        Background();
        // The null centre turns the picture about the middle of its destination; this direct draw
        // is the reference.
        SDL_RenderCopyExF(renderer.get(), picture.get(), &c.Source, &c.Destination, c.Angle, nullptr, c.Flip);
        const std::vector<uint8_t> expected = Pixels();

        // A new object for each case starts with no copies, so the count of 1 below belongs to
        // this case alone.
        TurnedCopies turned(renderer.get());
        // The first frame has to take the copy, the second can draw from it; both must match the
        // reference.
        for (int frame = 0; frame < 2; ++frame) {
            Background();
            turned.Draw(picture.get(), c.Source, c.Destination, c.Angle, c.Flip);
            // Compared as one truth value, so a failure names the case and frame rather than
            // listing bytes.
            EXPECT_TRUE(Pixels() == expected) << c.Name << ", frame " << frame;
            turned.EndFrame();
        }
        EXPECT_EQ(turned.Count(), 1u) << c.Name << ": the second frame draws from the copy kept";
        // Draw may need other settings of its own while it takes a copy, but the caller's tint and
        // clip must come out unchanged, after the first frame as after the second.
        Uint8 r, g, b, a;
        SDL_GetTextureColorMod(picture.get(), &r, &g, &b);
        SDL_GetTextureAlphaMod(picture.get(), &a);
        EXPECT_TRUE(r == c.Tint.r && g == c.Tint.g && b == c.Tint.b && a == c.Tint.a)
            << c.Name << ": the picture's tint is left as it was";
        SDL_Rect after;
        SDL_RenderGetClipRect(renderer.get(), &after);
        EXPECT_EQ(SDL_RenderIsClipEnabled(renderer.get()), c.Clipped ? SDL_TRUE : SDL_FALSE) << c.Name;
        // With clipping off only the enabled flag matters, so the rectangle is compared just for
        // the clipped case.
        if (c.Clipped) {
            EXPECT_TRUE(SDL_RectEquals(&after, &clip)) << c.Name;
        }
    }
}

TEST_F(Turned, ACopyIsKeptWhileDrawnAndTakenAgainWhenItsTurnChanges) {
    TurnedCopies turned(renderer.get());
    const SDL_Rect all{0, 0, 12, 9};
    const SDL_FRect at{10, 10, 24, 18};
    turned.Draw(picture.get(), all, at, 30, SDL_FLIP_NONE);
    turned.EndFrame();
    ASSERT_EQ(turned.Count(), 1u);
    const size_t oneCopy = turned.Bytes();
    EXPECT_GT(oneCopy, 0u);

    // Moved, the same turned picture is drawn from the same copy.
    turned.Draw(picture.get(), all, {3.5f, 20, 24, 18}, 30, SDL_FLIP_NONE);
    turned.EndFrame();
    EXPECT_EQ(turned.Count(), 1u);

    // Turned further, it needs a new one, and the old goes after a frame without it.
    turned.Draw(picture.get(), all, at, 31, SDL_FLIP_NONE);
    // The copy at 30 degrees is still counted: Draw adds the new one but drops nothing, as only
    // the end of a frame does that.
    EXPECT_EQ(turned.Count(), 2u);
    turned.EndFrame();
    turned.Draw(picture.get(), all, at, 31, SDL_FLIP_NONE);
    turned.EndFrame();
    EXPECT_EQ(turned.Count(), 1u);

    // Another picture at the same turn is another copy.
    TexturePtr other = PictureTexture(renderer.get(), *TranslucentPattern(12, 9));
    turned.Draw(other.get(), all, at, 31, SDL_FLIP_NONE);
    EXPECT_EQ(turned.Count(), 2u);
    turned.EndFrame();

    // The call above closed the frame that drew the other picture; this one closes a frame with no
    // draws, in which both copies go unused.
    turned.EndFrame();
    EXPECT_EQ(turned.Count(), 0u);
    EXPECT_EQ(turned.Bytes(), 0u) << "a frame that draws nothing turned gives all the memory back";
}

TEST_F(Turned, PicturesTooLargeToKeepAreTurnedEachTimeAsBefore) {
    // A picture whose turned canvas alone is beyond what may be kept.
    const int side = 3000;
    // The source can be tiny, since the destination sets the size of the canvas. No pixels are
    // filled in, because only the bookkeeping is checked.
    TexturePtr large(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 4, 4));
    ASSERT_NE(large, nullptr);
    SDL_SetTextureBlendMode(large.get(), SDL_BLENDMODE_BLEND);
    TurnedCopies turned(renderer.get());
    turned.Draw(large.get(), {0, 0, 4, 4}, {-1000, -1000, side, side}, 45, SDL_FLIP_NONE);
    EXPECT_EQ(turned.Count(), 0u);
    EXPECT_EQ(turned.Bytes(), 0u);
}

} // namespace
} // namespace hog
