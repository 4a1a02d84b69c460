/*
 * Loads a scene with a Text and a DeviceText on one object and checks that the shown words follow
 * the kind of screen.
 */
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Text.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

class DeviceTextTest : public test::EngineFixture {
protected:
    // Sets the touch flag before the scene is loaded, then runs one frame before reading the text.
    // The laid-out words match neither expected answer, so a text left unreplaced fails both
    // cases.
    std::string WordsShown(bool touchScreen) {
        Screen::SetTouchScreen(touchScreen);
        content.Write("scenes/Words.json", R"({
  "objects": [
    {
      "name": "Look",
      "components": [
        { "type": "Text", "fields": { "text": "as laid out" } },
        { "type": "DeviceText", "fields": { "touchText": "pinch to zoom", "mouseText": "scroll or Ctrl-drag to zoom" } }
      ]
    }
  ]
}
)");
        Scene& scene = SceneLoader::Current().LoadSceneNow("scenes/Words.json");
        Step();
        return scene.FindByPath("Look")->GetComponent<Text>()->GetText();
    }
};

TEST_F(DeviceTextTest, TheWordsFitTheDevice) {
    struct Case {
        bool TouchScreen;
        const char* Expected;
    };
    for (const Case& c : {Case{true, "pinch to zoom"}, Case{false, "scroll or Ctrl-drag to zoom"}})
        EXPECT_EQ(WordsShown(c.TouchScreen), c.Expected) << (c.TouchScreen ? "a touch screen" : "a mouse");
}

} // namespace
} // namespace hog
