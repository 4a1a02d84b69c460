/*
 * Checks the way from a drawn frame to a PNG on disk. Screenshot() is called without an earlier
 * Draw() and still yields the scene, while WritePng() needs a frame that has been drawn. Both hand
 * back a problem as text, and Screenshot() gives an empty string on success.
 */
#include "platform/backend/DrawingFixture.h"
#include "testing/TempDirectory.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hog {
namespace {

using namespace test;
using OffscreenRendererScreenshots = DrawingFixture;

TEST_F(OffscreenRendererScreenshots, HeadlessScreenshotIsAPngOfTheScreen) {
    AddSprite("Red", Picture("sprites/red.png", {Red}), {3, 1, 0});
    std::filesystem::path directory = data.Path() / "shots";
    std::filesystem::create_directories(directory);
    std::filesystem::path file = directory / "shot.png";
    ASSERT_EQ(offscreen->Screenshot(file.string()), "");

    // These 8 bytes are the signature that opens every PNG.
    EXPECT_EQ(data.Read("shots/shot.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which the reader
    // below relies on.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, ScreenWidth);
    EXPECT_EQ(pixels->h, ScreenHeight);
    // The file's rows run from the top; screen point (130, 60) is row 100 - 1 - 60.
    auto at = [&](int x, int row) {
        // A row may be longer than 4 bytes times the width, so rows are stepped by the pitch.
        const auto* p = static_cast<const uint8_t*>(pixels->pixels) + row * pixels->pitch + x * 4;
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(130, 39), Opaque(Red));
    EXPECT_EQ(at(10, 39), Opaque(Background));
    SDL_FreeSurface(pixels);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1) << "no temporary file is left";
}

TEST_F(OffscreenRendererScreenshots, UnwritablePathIsReportedNotThrown) {
    // The directory "missing" is never made, so the file cannot be created.
    std::string path = (data.Path() / "missing" / "shot.png").string();
    std::string problem = offscreen->Screenshot(path);
    EXPECT_NE(problem.find("missing/shot.png"), std::string::npos) << problem;
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(OffscreenRendererScreenshots, NothingDrawnYetIsReported) {
    EXPECT_NE(offscreen->WritePng(data.Path() / "early.png").find("nothing has been drawn"), std::string::npos);
}

} // namespace
} // namespace hog
