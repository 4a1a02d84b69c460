/*
 * Loads the search levels of the shipped content one after another and checks that the eye, hand
 * and map buttons drive hints of the right type, and that the hand and the ring really appear. A
 * level counts as a search level only if its search service is counting and has objects.
 */
#include "game/hints/EyeHint.h"
#include "game/hints/HandHint.h"
#include "game/hints/HintButton.h"
#include "game/hints/MapHint.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdk/Sdks.h"
#include "platform/settings/StoredSettings.h"
#include "testing/RecordingAnalyticsSdk.h"
#include "testing/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>

namespace hog {
namespace {

// Every search level of the shipped game, loaded on its own.
class ShippedLevelHints : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions options;
        options.DataDirectory = data.Path();
        options.ContentDirectory = HOG_CONTENT_DIR;
        engine = std::make_unique<Engine>(std::move(options));
        Sdks::Install(std::make_unique<RecordingAnalyticsSdk>());
        Sdks::Install(std::make_unique<RecordingSecondAnalyticsSdk>());
    }

    // A failed ASSERT leaves only this helper, so the caller goes on to the next button. The cast
    // tells a button wired to the wrong hint from one wired correctly.
    template <class T>
    void ExpectButtonDrives(Scene& scene, const std::string& name) {
        GameObject* object = scene.FindByPath("Level/Canvas/" + name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<HintButton>();
        ASSERT_NE(button, nullptr) << name;
        EXPECT_NE(dynamic_cast<T*>(button->Hint()), nullptr) << name;
    }

    test::TempDirectory data;
    std::unique_ptr<Engine> engine;
};

TEST_F(ShippedLevelHints, EverySearchLevelWiresItsThreeHintsToTheirButtonsHandAndRing) {
    int searchLevels = 0;
    // Starts at 1 because build index 0 is the bootstrap scene, not a level.
    for (int index = 1; index < SceneLoader::Current().SceneCountInBuild(); ++index) {
        std::string path = SceneLoader::Current().ScenePathOfBuildIndex(index);
        SCOPED_TRACE(path);
        // Written again for each level, so what an earlier one stored can't leak into the next.
        StoredSettings::SetString("HINTS", R"({"HandCount":1,"MapCount":1,"EyeCount":1})");
        Scene& scene = SceneLoader::Current().LoadSceneNow(path);
        engine->StepFrames(2, 1.0 / 60);
        auto* search = engine->FindObjectOfType<HiddenObjectsSearchService>();
        // A one-item level holds a search service too, standing aside while its game counts.
        if (!search || search->CountingDisabled() || search->AllSearchObjects().empty()) continue;
        ++searchLevels;
        ExpectButtonDrives<EyeHint>(scene, "EyeButton");
        ExpectButtonDrives<HandHint>(scene, "HandButton");
        ExpectButtonDrives<MapHint>(scene, "MapButton");

        GameObject* hand = scene.FindByPath("Level/Canvas/Hand");
        ASSERT_NE(hand, nullptr);
        EXPECT_FALSE(hand->ActiveSelf()) << "the hand hint hides its hand until used";
        // Starts the hint directly instead of through its button.
        engine->FindObjectOfType<HandHint>()->Enable();
        EXPECT_TRUE(hand->ActiveSelf());

        // Asked before the map hint runs, because that hint moves the camera and the nearest
        // object depends on where the camera is.
        HiddenObject* ringed = engine->FindObjectOfType<HandHint>()->FindNearestObject();
        ASSERT_NE(ringed, nullptr);
        engine->FindObjectOfType<MapHint>()->Enable();
        bool hasRing = false;
        for (auto& child : ringed->GetGameObject().Children()) hasRing = hasRing || child->Name() == "HintRing";
        EXPECT_TRUE(hasRing);
    }
    // Without a lower bound, a loop that skipped every level would pass without checking anything.
    EXPECT_GE(searchLevels, 12);
}

} // namespace
} // namespace hog
