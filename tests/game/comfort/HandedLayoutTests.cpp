/*
 * Launches the shipped game at several screen sizes, measures the interface pieces, switches to
 * the left-handed layout and checks that each piece lands on its mirror image. The choice is
 * tested across a restart and also while playing. Rectangles are compared in screen coordinates,
 * so the result does not depend on how a piece is anchored.
 */
#include "game/comfort/ComfortSettings.h"
#include "game/comfort/HandedLayout.h"
#include "platform/ui/RectTransform.h"
#include "testing/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <map>

namespace hog {
namespace {

// The pieces of the interface over a search level, and which half of the screen each
// sits in for a right-handed player.
struct Piece {
    const char* Path;
    bool RightHalf;
};
constexpr Piece Pieces[] = {{"Level/Canvas/EyeButton", true}, {"Level/Canvas/HandButton", true},
                            {"Level/Canvas/MapButton", true}, {"Level/Canvas/Counter", true},
                            {"PauseMenu/MenuButton", true},   {"Level/Canvas/LevelNumber", false}};

struct ScreenCase {
    int Width, Height;
};

class LeftHandedLayout : public test::ShippedGame, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // Builds the rectangle from two opposite corners, the first as its origin and the third as its
    // far end.
    Rect OnScreen(const char* path) {
        Vector3 c[4];
        Component(path).GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    std::map<std::string, Rect> Layout() {
        std::map<std::string, Rect> rects;
        for (const Piece& piece : Pieces) rects[piece.Path] = OnScreen(piece.Path);
        // The list is measured for the mirror check but is not among the pieces, so no test claims
        // that it sits in one half.
        rects["Level/Canvas/List"] = OnScreen("Level/Canvas/List");
        return rects;
    }
};

TEST_P(LeftHandedLayout, EveryPieceMovesToItsMirrorImageAndTheChoiceComesBackNextRun) {
    auto [width, height] = GetParam();
    Launch(width, height);
    std::map<std::string, Rect> right = Layout();
    float w = static_cast<float>(width);
    for (const Piece& piece : Pieces) {
        SCOPED_TRACE(piece.Path);
        EXPECT_EQ(right[piece.Path].Center().x > w / 2, piece.RightHalf);
    }

    ComfortSettings::SetLeftHanded(true);
    // Leaving and launching again means the layout measured next comes from the stored choice.
    Leave();
    Launch(width, height);
    std::map<std::string, Rect> left = Layout();
    for (auto& [path, r] : right) {
        SCOPED_TRACE(path);
        Rect m = left[path];
        // The mirrored left edge is the screen width less the old right edge: on a 1280 wide
        // screen a piece from 1100 to 1200 moves to 80, and its right edge to 180.
        EXPECT_NEAR(m.x, w - r.xMax(), 0.01f);
        EXPECT_NEAR(m.y, r.y, 0.01f);
        EXPECT_NEAR(m.width, r.width, 0.01f);
        EXPECT_NEAR(m.height, r.height, 0.01f);
    }
    for (const Piece& piece : Pieces) {
        SCOPED_TRACE(piece.Path);
        EXPECT_EQ(left[piece.Path].Center().x > w / 2, !piece.RightHalf);
    }
    // The list makes room for the counter on its other side.
    EXPECT_GT(left["Level/Canvas/List"].x, left["Level/Canvas/Counter"].xMax() - 0.01f);

    // No restart this time: the pieces have to move back at once, with no frame stepped in
    // between.
    ComfortSettings::SetLeftHanded(false);
    for (auto& [path, r] : right) {
        SCOPED_TRACE(path);
        EXPECT_NEAR(OnScreen(path.c_str()).x, r.x, 0.01f) << "switched back while playing";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LeftHandedLayout, ::testing::Values(ScreenCase{1280, 720}, ScreenCase{854, 480}),
                         [](const auto& c) {
                             return std::to_string(c.param.Width) + "x" + std::to_string(c.param.Height);
                         });

} // namespace
} // namespace hog
