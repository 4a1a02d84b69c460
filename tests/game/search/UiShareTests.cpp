/*
 * Checks at three screen sizes that the level's interface keeps its place and its share of the
 * screen. Each test launches the game at its size, turns the world corners of interface elements
 * into pixel rectangles, and compares them with lengths laid out for a height of 720 and scaled by
 * the screen's shorter side. The later tests follow a found object's picture from the object to
 * its icon, and show and hide a banner. Launch has to come first, since elements are looked up in
 * the running scene.
 */
#include "game/ads/Advertisment.h"
#include "game/search/ImageToSpriteSync.h"
#include "game/search/SearchTargetUiElement.h"
#include "game/search/UiService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "testing/RecordingAdMediationSdk.h"
#include "testing/game/ShippedGame.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using test::ShippedGame;

struct ScreenSize {
    int Width;
    int Height;
};

class UiShare : public ShippedGame, public ::testing::WithParamInterface<ScreenSize> {
protected:
    Rect ScreenRect(const std::string& path) { return ScreenRectOf(Component(path)); }
    static Rect ScreenRectOf(const RectTransform& rect) {
        // Corner 0 is the lower left and corner 2 the upper right, so their difference is the
        // size. A y of 0 is the bottom of the screen.
        Vector3 c[4];
        rect.GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

// Laid out for 1280×720: the list is 128 units high, its counts 20 units.
TEST_P(UiShare, ListTextAndButtonsKeepTheirShareOfTheScreen) {
    auto [width, height] = GetParam();
    Launch(width, height);
    float h = static_cast<float>(height);
    // The shorter side sets the scale: at 2400x1080 the 8-unit margin becomes 8 * 1080 / 720 = 12
    // pixels and the 128-unit list 192.
    float shorter = static_cast<float>(std::min(width, height));
    Rect list = ScreenRect("Level/Canvas/List");
    EXPECT_NEAR(list.height / shorter, 128.0f / 720, 1e-3f);
    EXPECT_NEAR(list.y, 8 * shorter / 720, 0.01f) << "still on the bottom edge";
    Rect counter = ScreenRect("Level/Canvas/Counter");
    EXPECT_NEAR(counter.x + counter.width, width - 8 * shorter / 720, 0.01f) << "the counter keeps to the right edge";

    SearchTargetUiElement& entry = *engine->FindObjectOfType<UiService>()->EntryOf(Kinds()[0][0]->Id());
    Text& count = *entry.CountLabel();
    // The font size is in canvas units, so the label's whole scale turns it into pixels before it
    // is divided by the shorter side.
    EXPECT_NEAR(count.FontSize() * count.GetTransform().LossyScale().y / shorter, 20.0f / 720, 1e-4f);

    Rect menu = ScreenRect("PauseMenu/MenuButton");
    EXPECT_NEAR(menu.height / shorter, 64.0f / 720, 1e-3f);
    EXPECT_NEAR(menu.y + menu.height, h - 12 * shorter / 720, 0.01f) << "in the upper right corner";
    Rect level = ScreenRect("Level/Canvas/LevelNumber");
    EXPECT_NEAR(level.x, 12 * shorter / 720, 0.01f);

    // The hit test follows what is drawn: the list's middle is UI, the scene above it is not.
    InputFrame over;
    over.PointerPosition = {list.x + list.width / 2, list.y + list.height / 2};
    engine->QueueInput(over);
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUIObject());
    InputFrame above;
    above.PointerPosition = {list.x + list.width / 2, list.y + list.height + 0.15f * h};
    engine->QueueInput(above);
    Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUIObject());
}

// Pictures placed in screen pixels: the found object's copy starts over the object as the
// player sees it and lands on its entry's icon, whatever the canvas's scale.
TEST_P(UiShare, TheFlightStartsOnTheObjectAndLandsOnTheIcon) {
    auto [width, height] = GetParam();
    Launch(width, height);
    HiddenObject& object = *Kinds()[0][0];
    TapObject(object);
    Transform& canvas = ObjectAt("Level/Canvas").GetTransform();
    RectTransform* picture = nullptr;
    // The flying picture is recognised among the canvas's children by its component. With several
    // such children the last would be taken, so the test makes only one tap.
    for (auto& child : canvas.GetGameObject().Children())
        if (child->GetComponent<ImageToSpriteSync>()) picture = dynamic_cast<RectTransform*>(&child->GetTransform());
    ASSERT_NE(picture, nullptr);
    Bounds sprite = object.GetGameObject().GetComponent<SpriteRenderer>()->WorldBounds();
    Vector2 low = ScreenOf(sprite.Min()), high = ScreenOf(sprite.Max());
    Rect start = ScreenRectOf(*picture);
    EXPECT_NEAR(start.width, high.x - low.x, 1.0f);
    EXPECT_NEAR(start.height, high.y - low.y, 1.0f);
    EXPECT_NEAR(start.x + start.width / 2, (low.x + high.x) / 2, 1.0f);

    SearchTargetUiElement& entry = *engine->FindObjectOfType<UiService>()->EntryOf(object.Id());
    // The flight, then the entry's pulse, are over.
    Step(120);
    // The pointer taken before the flight is read again, so the picture must still exist when
    // these 120 frames are over.
    Rect landed = ScreenRectOf(*picture);
    Rect icon = ScreenRectOf(dynamic_cast<RectTransform&>(entry.IconRenderer()->GetTransform()));
    EXPECT_NEAR(landed.x, icon.x, 1.0f);
    EXPECT_NEAR(landed.y, icon.y, 1.0f);
    EXPECT_NEAR(landed.width, icon.width, 1.0f);
    EXPECT_NEAR(landed.height, icon.height, 1.0f);
}

// The banner-safe offsets are screen pixels: the banner's height raises the level's canvas,
// whose list then sits its own margin above the banner's top, at its own share of the screen.
TEST_P(UiShare, TheBannerRaisesTheListByItsHeightInPixels) {
    auto [width, height] = GetParam();
    Launch(width, height);
    auto mediation = std::make_unique<RecordingAdMediationSdk>();
    mediation->BannerLayouts["banner-1"] = Rect{0, 0, 320, 50};
    Sdks::Install(std::move(mediation));
    auto& ads = engine->Statics<Advertisment::Statics>();
    ads.BannerAdUnitAndroid = "banner-1";
    float shorter = static_cast<float>(std::min(width, height));
    // Banner heights are in units of 1/160 inch: 50 units are 50 pixels at 160 dots per inch and
    // 100 at 320.
    float banner = 50 * Screen::Dpi() / 160;
    // Measured before the banner is shown, as the mark that the top label must keep in both
    // states.
    Rect levelNumber = ScreenRect("Level/Canvas/LevelNumber");
    // Hiding comes second, so the last pass also proves that the list comes back down to its bare
    // margin.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        ads.IsBannerShown = shown;
        Step();
        Rect list = ScreenRect("Level/Canvas/List");
        EXPECT_NEAR(list.y, (shown ? banner : 0) + 8 * shorter / 720, 0.01f);
        EXPECT_NEAR(list.height / shorter, 128.0f / 720, 1e-3f);
        Rect counter = ScreenRect("Level/Canvas/Counter");
        EXPECT_NEAR(counter.x + counter.width, width - 8 * shorter / 720, 0.01f);
        Rect top = ScreenRect("Level/Canvas/LevelNumber");
        EXPECT_NEAR(top.y + top.height, levelNumber.y + levelNumber.height, 0.01f) << "the top stays";
        EXPECT_NEAR(top.height, levelNumber.height, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, UiShare,
                         ::testing::Values(ScreenSize{854, 480}, ScreenSize{2400, 1080}, ScreenSize{1024, 768}),
                         [](const auto& screen) {
                             return std::to_string(screen.param.Width) + "x" + std::to_string(screen.param.Height);
                         });

} // namespace
} // namespace hog
