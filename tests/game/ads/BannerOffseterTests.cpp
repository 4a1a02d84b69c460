/*
 * Checks how a shown or hidden ad banner raises the bottom of the UI containers and of the camera
 * view, and how bottom offsets from several sources add up in one viewport. The banner tests load
 * a scene beside fake ad services, raise ad events by hand, and step frames before they read
 * anchors and viewport, because the changes arrive through per-frame updates. The later tests
 * leave adverts out and hand shared offset entries straight to the offsetter. Both groups compare
 * viewports through the same helper.
 */
#include "game/ads/Advertisment.h"
#include "game/ads/BannerOffseter.h"
#include "game/ads/CameraOffsetter.h"
#include "kit/ads/ZephtideAdvertisingManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/KitSettings.h"
#include "platform/ui/RectTransform.h"
#include "testing/AdFakes.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

// A phone held upright, 2400 pixels tall at 480 dots per inch, whose ad service
// reports a banner layout 50 density-independent pixels tall. The scene has the
// camera, the UI container, the offsetter, two banner offseters (the level's and a
// second screen's) and a switched-off object that lifts the view by a tenth.
class BannerSafeArea : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::Set(1080, 2400, 480);
        fakes = test::AdFakes::Install();
        fakes.Mediation->BannerLayouts["banner-1"] = Rect{0, 0, 360, 50};
        // The unit id has to match the key of the layout set on the fake above, or the banner
        // would have no 50-unit height to report. It is set before the scene that holds the
        // manager is loaded.
        KitSettings::Set({{"ZephtideAdvertisingManager", {{"BannerAdUnitAndroid", "banner-1"}}}});
        content.Write("scenes/Area.json", R"({
  "objects": [
    {
      "name": "Level",
      "components": [
        { "type": "ZephtideAdvertisingManager" },
        { "type": "CameraOffsetter", "fields": { "Target": { "object": "Level/MainCamera", "component": "Camera" } } },
        { "type": "BannerOffseter", "fields": {
          "UiContainer": { "object": "Level/Canvas", "component": "RectTransform" },
          "OffsetController": { "object": "Level", "component": "CameraOffsetter" } } }
      ],
      "children": [
        { "name": "MainCamera", "components": [ { "type": "Camera", "fields": { "isMain": true } } ] },
        { "name": "Canvas", "rectTransform": {}, "components": [ { "type": "Canvas" } ] },
        { "name": "Popup", "rectTransform": {}, "components": [
          { "type": "Canvas" },
          { "type": "BannerOffseter", "fields": {
            "UiContainer": { "object": "Level/Popup", "component": "RectTransform" },
            "OffsetController": { "object": "Level", "component": "CameraOffsetter" } } } ] },
        { "name": "Toolbar", "active": false, "components": [
          { "type": "CameraOffsetObject", "fields": {
            "Offsetter": { "object": "Level", "component": "CameraOffsetter" },
            "Offset": { "BottomOffset": 0.1 } } } ] }
      ]
    }
  ]
}
)");
        scene = &SceneLoader::Current().LoadSceneNow("scenes/Area.json");
        Step();
        // The scene has already run one frame here, so its components exist and have been stepped
        // before the ad service reports itself ready.
        fakes.Mediation->RaiseSdkInitialized();
    }
    // Asks for the banner, then raises the loaded event by hand for the same unit id that the
    // settings name.
    void ShowBanner() {
        Advertisment::InitializeBannerAds();
        fakes.Mediation->Banners.Loaded.Raise("banner-1", AdInfo{});
        // One frame for the offseters to see it, one for the offsetter to apply it.
        Step(2);
    }
    void HideBanner() {
        Advertisment::HideBannerAd();
        Step(2);
    }
    // The path must name an object of the loaded scene, since the lookup is dereferenced directly.
    GameObject& Object(const char* path) { return *scene->FindByPath(path); }
    // Only for objects that the scene text gives a rectTransform, here the canvas and the popup;
    // the cast itself checks nothing.
    RectTransform& Container(const char* path) { return static_cast<RectTransform&>(Object(path).GetTransform()); }
    Rect Viewport() { return Object("Level/MainCamera").GetComponent<Camera>()->ViewportRect(); }
    // The level's own offseter, not the one on the popup.
    BannerOffseter& Offseter() { return *Object("Level").GetComponent<BannerOffseter>(); }

    test::AdFakes fakes;
    Scene* scene = nullptr;
};

void ExpectViewport(Rect actual, float bottom) {
    EXPECT_FLOAT_EQ(actual.x, 0);
    EXPECT_FLOAT_EQ(actual.y, bottom);
    EXPECT_FLOAT_EQ(actual.width, 1);
    EXPECT_FLOAT_EQ(actual.height, 1);
}

TEST_F(BannerSafeArea, AShownBannerLiftsTheUiAndTheViewByItsHeight) {
    LogCapture log;
    ShowBanner();
    // 50 units at 480 dots per inch are 50 * 480 / 160 = 150 pixels, and 150 of 2400 pixels is
    // 0.0625 of the screen.
    EXPECT_FLOAT_EQ(Offseter().BannerHeight(), 150);
    EXPECT_FLOAT_EQ(Offseter().BannerHeightPercentage(), 0.0625f);
    for (const char* path : {"Level/Canvas", "Level/Popup"}) {
        RectTransform& container = Container(path);
        EXPECT_FLOAT_EQ(container.AnchorMin().x, 0) << path;
        EXPECT_FLOAT_EQ(container.AnchorMin().y, 0.0625f) << path;
        // With both offsets at zero the container's edges lie exactly on its anchors, so the
        // anchor alone carries the banner's height.
        EXPECT_EQ(container.OffsetMin(), (Vector2{0, 0})) << path;
        EXPECT_EQ(container.OffsetMax(), (Vector2{0, 0})) << path;
        // The container now starts at the banner's top.
        EXPECT_FLOAT_EQ(container.LocalRect().height, 2400 - 150) << path;
    }
    // Both banner offseters name the same CameraOffsetter, yet the view must rise by one banner
    // and not by 2 * 0.0625 = 0.125.
    ExpectViewport(Viewport(), 0.0625f);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "Added banner offset. Banner rect: (x:0.00, y:0.00, width:360.00, height:50.00). "
                             "Calculated height: 150"));
}

TEST_F(BannerSafeArea, AScreenOfUnknownDensityIsTakenAtTheDensityTheBannerIsDrawnAt) {
    for (float unknown : {0.0f, -1.0f}) {
        // The density changes after the scene has loaded with 480, so this passes only if it is
        // read when the banner is shown and not kept from the start.
        Screen::Set(1080, 2400, unknown);
        ShowBanner();
        // 50 points at 160 dots per inch: the 50 pixels the ad network draws.
        EXPECT_FLOAT_EQ(Offseter().BannerHeight(), 50) << unknown;
        EXPECT_FLOAT_EQ(Container("Level/Canvas").AnchorMin().y, 50.0f / 2400) << unknown;
        // Lets the next density begin without a banner.
        HideBanner();
    }
}

TEST_F(BannerSafeArea, AHiddenBannerGivesTheUiAndTheViewBackTheirBottom) {
    ShowBanner();
    HideBanner();
    EXPECT_FALSE(Advertisment::IsBannerShown());
    for (const char* path : {"Level/Canvas", "Level/Popup"}) EXPECT_FLOAT_EQ(Container(path).AnchorMin().y, 0) << path;
    ExpectViewport(Viewport(), 0);
    // And up again when it comes back.
    ShowBanner();
    ExpectViewport(Viewport(), 0.0625f);
}

TEST_F(BannerSafeArea, AnOffsetObjectAddsItsShareWhileItIsEnabled) {
    ShowBanner();
    // The toolbar is switched off in the scene, so its 0.1 has not counted until now. The sum
    // becomes 0.0625 + 0.1 = 0.1625, and a single frame is enough because no banner change has to
    // be noticed first.
    Object("Level/Toolbar").SetActive(true);
    Step();
    ExpectViewport(Viewport(), 0.1625f);
    Object("Level/Toolbar").SetActive(false);
    Step();
    ExpectViewport(Viewport(), 0.0625f);
    // With the banner gone and the toolbar on, only the toolbar's 0.1 may remain: each source
    // leaves without disturbing the other.
    HideBanner();
    Object("Level/Toolbar").SetActive(true);
    Step();
    ExpectViewport(Viewport(), 0.1f);
}

class CameraOffsets : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content.Write("scenes/Offsets.json", R"({
  "objects": [
    { "name": "Camera", "components": [ { "type": "Camera" } ] },
    { "name": "Offsetter", "components": [
      { "type": "CameraOffsetter", "fields": { "Target": { "object": "Camera", "component": "Camera" } } } ] }
  ]
}
)");
        Scene& loaded = SceneLoader::Current().LoadSceneNow("scenes/Offsets.json");
        camera = loaded.FindByPath("Camera")->GetComponent<Camera>();
        offsetter = loaded.FindByPath("Offsetter")->GetComponent<CameraOffsetter>();
        // One frame for the components to start before a test touches the camera or adds an entry.
        Step();
    }
    Camera* camera = nullptr;
    CameraOffsetter* offsetter = nullptr;
};

// Entries are told apart by identity, not by value. Adding the first one twice and the other once
// gives 0.25 + 0.25 = 0.5; counting each call would give 0.75.
TEST_F(CameraOffsets, TheSameEntryCountsOnceAndOneRemovalTakesItAway) {
    auto entry = std::make_shared<CameraOffsetter::Offset>();
    entry->BottomOffset = 0.25f;
    auto other = std::make_shared<CameraOffsetter::Offset>();
    other->BottomOffset = 0.25f;
    offsetter->AddOffset(entry);
    offsetter->AddOffset(entry);
    offsetter->AddOffset(other);
    Step();
    // An equal value in another entry is a second entry.
    ExpectViewport(camera->ViewportRect(), 0.5f);
    offsetter->RemoveOffset(entry);
    Step();
    ExpectViewport(camera->ViewportRect(), 0.25f);
    offsetter->RemoveOffset(other);
    Step();
    ExpectViewport(camera->ViewportRect(), 0);
}

TEST_F(CameraOffsets, AnEntryChangedInPlaceIsFollowedAndNothingIsTouchedBeforeTheFirstChange) {
    // A rectangle unlike the full view in every number, so that any write by the offsetter would
    // show.
    camera->SetViewportRect(Rect{0.1f, 0.2f, 0.5f, 0.5f});
    Step();
    EXPECT_FLOAT_EQ(camera->ViewportRect().x, 0.1f) << "a view nobody has offset is left as the scene made it";
    auto entry = std::make_shared<CameraOffsetter::Offset>();
    offsetter->AddOffset(entry);
    Step();
    // An entry whose offset is still zero is enough for the offsetter to take over: the scene's
    // rectangle gives way to the full view at bottom 0.
    ExpectViewport(camera->ViewportRect(), 0);
    // Changed through the shared pointer with no call to the offsetter, which therefore has to
    // read its entries again on later frames.
    entry->BottomOffset = 0.2f;
    Step();
    ExpectViewport(camera->ViewportRect(), 0.2f);
}

} // namespace
} // namespace hog
