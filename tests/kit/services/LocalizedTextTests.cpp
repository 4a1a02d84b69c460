/*
 * Loads a small scene with labels in two languages and checks which text they show. The fixture
 * writes the text tables and the scene into the content directory and selects English. Each test
 * then sets the touch screen state, calls Load, and reads the labels by path. A change of language
 * is followed by one more Step before the labels are read again.
 */
#include "kit/services/LocalizedText.h"
#include "kit/services/Texts.h"
#include "platform/core/Screen.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Text.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

class LocalizedLabels : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content.Write("texts/en.json", R"({"welcome.look": "Pinch to zoom", "welcome.look.mouse": "Scroll to zoom",
                                            "feedback.left": "{left} characters left"})");
        content.Write("texts/de.json",
                      R"({"welcome.look": "Zwei Finger zum Zoomen", "welcome.look.mouse": "Mausrad zum Zoomen",
                                            "feedback.left": "Noch {left} Zeichen"})");
        // The second LocalizedText sits on the input field, which has no Text of its own; its
        // wording reaches the child named as the field's counter.
        content.Write("scenes/Card.json", R"({"objects": [{"name": "Canvas", "rectTransform": {},
          "components": [{"type": "Canvas"}],
          "children": [
            {"name": "Look", "rectTransform": {"sizeDelta": [300, 30]},
             "components": [{"type": "Text", "fields": {"text": "as designed"}},
                            {"type": "LocalizedText", "fields": {"key": "welcome.look", "mouseKey": "welcome.look.mouse"}}]},
            {"name": "Field", "rectTransform": {"sizeDelta": [300, 120]},
             "components": [{"type": "TextInput", "fields": {"characterLimit": 40,
                             "counter": {"object": "Canvas/Field/Left", "component": "Text"}}},
                            {"type": "LocalizedText", "fields": {"key": "feedback.left"}}],
             "children": [{"name": "Left", "rectTransform": {"sizeDelta": [300, 20]}, "components": [{"type": "Text"}]}]}]}]})");
        Texts::ShowLanguage("en");
    }
    // Call this after choosing the kind of pointer. The closing Step runs a frame so that the
    // labels have been filled in by the time a test reads them.
    void Load() {
        scene = &engine->NewScene("scenes/Card.json");
        LoadSceneFile(*scene, ReadSceneFile(content.Path(), "scenes/Card.json"));
        engine->ActivateScene(*scene);
        Step();
    }
    // The path must lead to an object with a Text; neither lookup is checked for null.
    std::string Shown(const char* path) { return scene->FindByPath(path)->GetComponent<Text>()->GetText(); }
    Scene* scene = nullptr;
};

TEST_F(LocalizedLabels, ShowTheirTextAndFollowAChangeOfLanguageAtOnce) {
    Screen::SetTouchScreen(true);
    Load();
    EXPECT_EQ(Shown("Canvas/Look"), "Pinch to zoom");
    // The field is empty and its characterLimit is 40, so {left} becomes 40.
    EXPECT_EQ(Shown("Canvas/Field/Left"), "40 characters left") << "a text field's count of characters left";
    Texts::ShowLanguage("de");
    Step();
    EXPECT_EQ(Shown("Canvas/Look"), "Zwei Finger zum Zoomen");
    // The count is put into the new language's pattern again, so the number survives the switch.
    EXPECT_EQ(Shown("Canvas/Field/Left"), "Noch 40 Zeichen");
}

TEST_F(LocalizedLabels, ReadTheMouseTextWhereThePlayerPointsWithAMouse) {
    Screen::SetTouchScreen(false);
    Load();
    EXPECT_EQ(Shown("Canvas/Look"), "Scroll to zoom");
}

} // namespace
} // namespace hog
