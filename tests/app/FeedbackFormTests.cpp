#include "kit/services/ZephtideFeedbackManager.h"
#include "platform/backend/headless/OffscreenRenderer.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "testing/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace hog {
namespace {

// The shipped feedback form over the first level, drawn off-screen.
class FeedbackForm : public test::ShippedGame {
protected:
    void SetUp() override {
        Launch();
        engine->FindObjectOfType<ZephtideFeedbackManager>()->Show();
        // Past its fade-in.
        Step(2);
        Step(5, 0.1);
        field = engine->FindObjectOfType<TextInput>();
        ASSERT_NE(field, nullptr);
        offscreen = std::make_unique<OffscreenRenderer>(*engine);
    }
    void TearDown() override { offscreen.reset(); }

    // The element's rectangle in screen pixels.
    static Rect ScreenRect(const ::hog::Component& element) {
        Vector3 corners[4];
        dynamic_cast<const RectTransform&>(element.GetTransform()).GetWorldCorners(corners);
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    static bool In(const Rect& r, int x, int y) { return x >= r.x && x < r.xMax() && y >= r.y && y < r.yMax(); }
    std::vector<OffscreenRenderer::Pixel> Drawn() {
        offscreen->Draw();
        std::vector<OffscreenRenderer::Pixel> pixels;
        for (int y = 0; y < offscreen->Height(); ++y)
            for (int x = 0; x < offscreen->Width(); ++x) pixels.push_back(offscreen->PixelAt(x, y));
        return pixels;
    }
    // Typed as a player would: sentences, line breaks, and a run with no space to break at.
    static std::string Typed(size_t length) {
        std::string text;
        const std::string sentence = "The balloon game froze when I popped the last one. ";
        while (text.size() < length / 2) text += sentence;
        text += "\n";
        while (text.size() < length) text += "x";
        return text;
    }

    TextInput* field = nullptr;
    std::unique_ptr<OffscreenRenderer> offscreen;
};

TEST_F(FeedbackForm, LongTextStaysInsideItsFieldAndItsEndShows) {
    auto empty = Drawn();
    field->SetText(Typed(5000));
    auto full = Drawn();
    if (const char* shot = std::getenv("HOG_FORM_SHOT")) offscreen->WritePng(shot);
    Rect inside = ScreenRect(*field);
    // The count of what may still be typed changes too, below the field.
    Rect counter = ScreenRect(*field->Counter());
    int outsideChanged = 0, insideChanged = 0, lowHalfChanged = 0;
    for (int y = 0; y < offscreen->Height(); ++y)
        for (int x = 0; x < offscreen->Width(); ++x) {
            size_t at = static_cast<size_t>(y) * offscreen->Width() + x;
            if (empty[at] == full[at]) continue;
            bool in = In(inside, x, y);
            if (!in && In(counter, x, y)) continue;
            (in ? insideChanged : outsideChanged) += 1;
            if (in && y < inside.y + inside.height / 2) ++lowHalfChanged;
        }
    EXPECT_EQ(outsideChanged, 0) << "the text spills out of its field";
    EXPECT_GT(lowHalfChanged, 0);
    EXPECT_GT(insideChanged, lowHalfChanged);

    // The field follows the typing: what is typed last shows, the first lines have run out.
    std::string text = field->GetText();
    field->SetText("Z" + text.substr(1));
    EXPECT_TRUE(Drawn() == full) << "the first line still shows";
    field->SetText(text.substr(0, text.size() - 1) + "Z");
    EXPECT_FALSE(Drawn() == full) << "the last character typed does not show";
}

TEST_F(FeedbackForm, ShowsHowMuchMayStillBeTypedAndTakesWhatTheKitFiles) {
    ASSERT_NE(field->Counter(), nullptr);
    // The kit files a long text over several of the service's text objects.
    EXPECT_GT(field->CharacterLimit(), 2000);
    EXPECT_EQ(field->Counter()->GetText(), std::to_string(field->CharacterLimit()) + " characters left");
    field->SetText(Typed(5000));
    EXPECT_EQ(field->GetText().size(), 5000u);
    EXPECT_EQ(field->Counter()->GetText(), std::to_string(field->CharacterLimit() - 5000) + " characters left");
    field->SetText(std::string(static_cast<size_t>(field->CharacterLimit()) + 10, 'y'));
    EXPECT_EQ(field->Counter()->GetText(), "0 characters left");
}

} // namespace
} // namespace hog
