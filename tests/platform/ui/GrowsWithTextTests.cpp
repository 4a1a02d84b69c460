/*
 * Loads a small scene and checks how boxes with GrowsWithText follow the text scale. The scale is
 * one static setting on Text, and the boxes take their new size when a frame runs, so the tests
 * call Step between setting the scale and reading a box. The static queries SizeDeltaAt and
 * AnchoredPositionAt take a scale as argument instead and answer for it without a frame. Growth is
 * reckoned from the size in the scene file, which is why going back to scale 1 restores the first
 * layout.
 */
#include "platform/scene/SceneFile.h"
#include "platform/ui/GrowsWithText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

// A card that grows in height only, holding a button that grows in width only and a line
// of text; the card's height is also set by others (a column that stacks what it holds).
class GrowingBoxes : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The card gives no fields and still grows in height only, so that is the default; the
        // button therefore has to switch height off as well as width on.
        content.Write("scenes/Card.json", R"({"objects": [{"name": "Canvas", "rectTransform": {},
          "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
          "children": [{"name": "Card", "rectTransform": {"sizeDelta": [400, 100]},
                        "components": [{"type": "GrowsWithText"}],
            "children": [{"name": "Button", "rectTransform": {"sizeDelta": [300, 64]},
                          "components": [{"type": "GrowsWithText", "fields": {"width": true, "height": false}}]},
                         {"name": "Note", "rectTransform": {"anchoredPosition": [10, -20], "sizeDelta": [300, 20]},
                          "components": [{"type": "GrowsWithText", "fields": {"apart": true}}]},
                         {"name": "Line", "rectTransform": {"sizeDelta": [300, 30]},
                          "components": [{"type": "Text", "fields": {"text": "Hello", "fontSize": 20}}]}]}]}]})");
        scene = &engine->NewScene("scenes/Card.json");
        LoadSceneFile(*scene, ReadSceneFile(content.Path(), "scenes/Card.json"));
        engine->ActivateScene(*scene);
        Step();
        card = Rect("Canvas/Card");
        button = Rect("Canvas/Card/Button");
    }
    // Gives null both for a path that finds nothing and for an object whose transform is not a
    // RectTransform, so tests assert the pointer before they use it.
    RectTransform* Rect(const std::string& path) {
        GameObject* object = scene->FindByPath(path);
        return object ? dynamic_cast<RectTransform*>(&object->GetTransform()) : nullptr;
    }
    Scene* scene = nullptr;
    RectTransform* card = nullptr;
    RectTransform* button = nullptr;
};

TEST_F(GrowingBoxes, GrowAlongTheirAxesWithTheTextAndBackAgain) {
    ASSERT_TRUE(card && button);
    Text::SetScale(1.5f);
    Step();
    EXPECT_EQ(card->SizeDelta(), (Vector2{400, 150}));
    EXPECT_EQ(button->SizeDelta(), (Vector2{450, 64}));
    // Goes from 1.5 to 1.25 without passing through 1: 100 * 1.25 = 125, while growing the already
    // grown 150 would give 187.5.
    Text::SetScale(1.25f);
    Step();
    EXPECT_EQ(card->SizeDelta(), (Vector2{400, 125})) << "from the designed size, not the grown one";
    Text::SetScale(1);
    Step();
    EXPECT_EQ(card->SizeDelta(), (Vector2{400, 100}));
    EXPECT_EQ(button->SizeDelta(), (Vector2{300, 64}));
}

TEST_F(GrowingBoxes, ThoseThatMoveApartTakeTheirPlaceFurtherFromTheirAnchor) {
    RectTransform* note = Rect("Canvas/Card/Note");
    ASSERT_TRUE(note);
    // The note's y goes from -20 to -20 * 1.5 = -30 and its height from 20 to 30, while x and
    // width hold because it grows in height only.
    Text::SetScale(1.5f);
    Step();
    EXPECT_EQ(note->AnchoredPosition(), (Vector2{10, -30})) << "along the axis it grows along only";
    EXPECT_EQ(note->SizeDelta(), (Vector2{300, 30}));
    EXPECT_EQ(GrowsWithText::AnchoredPositionAt(*note, 1.25f), (Vector2{10, -25}));
    EXPECT_EQ(GrowsWithText::AnchoredPositionAt(*card, 1.5f), card->AnchoredPosition()) << "one that stays in place";
    Text::SetScale(1);
    Step();
    EXPECT_EQ(note->AnchoredPosition(), (Vector2{10, -20}));
}

TEST_F(GrowingBoxes, LeaveTheAxisTheyDoNotGrowAlongToOthers) {
    ASSERT_TRUE(button);
    // Only the height changes here, from 64 to 80. The next frame has to write the width, 300 *
    // 1.5 = 450, without putting the designed 64 back.
    button->SetSizeDelta({300, 80});
    Text::SetScale(1.5f);
    Step();
    EXPECT_EQ(button->SizeDelta(), (Vector2{450, 80}));
}

TEST_F(GrowingBoxes, TellTheirSizeAtAnyTextScaleAndLabelsGrowTheirFont) {
    ASSERT_TRUE(card && button);
    EXPECT_EQ(GrowsWithText::SizeDeltaAt(*card, 1.5f), (Vector2{400, 150}));
    EXPECT_EQ(GrowsWithText::SizeDeltaAt(*button, 1.25f), (Vector2{375, 64}));
    RectTransform* line = Rect("Canvas/Card/Line");
    ASSERT_TRUE(line);
    EXPECT_EQ(GrowsWithText::SizeDeltaAt(*line, 1.5f), (Vector2{300, 30})) << "a box without it keeps its size";
    Text* text = line->GetGameObject().GetComponent<Text>();
    Text::SetScale(1.5f);
    // Read without a Step in between: the shown size follows the scale at once, 20 * 1.5 = 30,
    // unlike the boxes, which wait for a frame.
    EXPECT_EQ(text->ShownFontSize(), 30);
    EXPECT_EQ(text->FontSize(), 20) << "the designed size is what the scene keeps";
}

} // namespace
} // namespace hog
