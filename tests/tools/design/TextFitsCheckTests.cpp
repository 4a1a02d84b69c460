/*
 * Runs the text fitting check over small canvases written as JSON and reads the problem lines it
 * returns. In most tests the fixture's Check writes the words and the scene, loads the scene into
 * the engine and passes it on with a raster; the tests then count lines by the words in them. The
 * expected counts are products: three text sizes, two screens and five languages make the 30 of a
 * box that is wrong everywhere, and 10 is one size alone.
 */
#include "kit/services/Texts.h"
#include "platform/backend/render/TextRaster.h"
#include "platform/scene/SceneFile.h"
#include "testing/EngineFixture.h"
#include "tools/design/TextFitsCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hog {
namespace {

// A dialog on a canvas laid out for 1280x720 with one label of 24 units in a box of the
// given size, its text under the key "dialog.line".
class TextFits : public test::EngineFixture {
protected:
    // The arguments are pasted into the JSON as they come, so a quote or backslash in the words
    // would break it. The extra components follow the label's last one and must start with a
    // comma, while cardComponents is a whole array. The label's own text is empty; its words come
    // from the key.
    std::vector<std::string> Check(const std::string& english, const std::string& german, const std::string& box,
                                   const std::string& extra = "",
                                   const std::string& card = R"({"sizeDelta": [600, 300]})",
                                   const std::string& cardComponents = "[]") {
        content.Write("texts/en.json", R"({"dialog.line": ")" + english + R"("})");
        content.Write("texts/de.json", R"({"dialog.line": ")" + german + R"("})");
        content.Write("scenes/Dialog.json", R"({"objects": [{"name": "Canvas", "rectTransform": {},
          "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
          "children": [{"name": "Card", "rectTransform": )" +
                                                card + R"(, "components": )" + cardComponents + R"(,
            "children": [{"name": "Line", "rectTransform": )" +
                                                box + R"(,
              "components": [{"type": "Text", "fields": {"text": "", "fontSize": 24, "alignment": "MiddleCenter"}},
                             {"type": "LocalizedText", "fields": {"key": "dialog.line"}})" +
                                                extra + R"(]}]}]}]})");
        Scene& scene = engine->NewScene("scenes/Dialog.json");
        LoadSceneFile(scene, ReadSceneFile(content.Path(), "scenes/Dialog.json"));
        TextRaster raster;
        return TextFitsCheck::Run(scene, "scenes/Dialog.json", raster);
    }
    // A match anywhere in the line counts, so the part must be one that no other wording of the
    // report contains.
    static size_t Count(const std::vector<std::string>& lines, const std::string& part) {
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(part) != std::string::npos; }));
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (auto& line : lines) text += line + "\n";
        return text;
    }
    // Room for one line at every size; and for one line up to 125 % only.
    static constexpr const char* OneLineBox = R"({"sizeDelta": [500, 44]})";
    // At 150 % the label's 24 units become 36, and a line with its spacing needs more than 38 but
    // no more than 44. At 125 % they become 30, which still fits.
    static constexpr const char* TightBox = R"({"sizeDelta": [500, 38]})";
};

TEST_F(TextFits, ATextThatRunsOverNamesTheLanguageSizeScreenKeyAndBox) {
    auto problems =
        Check("Play", "Dieser Satz ist viel zu lang, um in diese kleine Zeile zu passen, auch wenn man es versucht",
              OneLineBox);
    EXPECT_EQ(Count(problems, "in en"), 0u) << Joined(problems);
    EXPECT_EQ(Count(problems, "in de"), 6u) << "each size on each screen\n" << Joined(problems);
    ASSERT_FALSE(problems.empty());
    // Finding the words at position 0 means that the line starts with them. The overrun in pixels
    // depends on the font, so it is skipped and the rest is looked for separately.
    EXPECT_EQ(problems.front().rfind("scenes/Dialog.json: Canvas/Card/Line: \"dialog.line\" in de at 100 % on 1280x720 "
                                     "runs out of its box (",
                                     0),
              0u)
        << problems.front();
    EXPECT_NE(problems.front().find(" pixels in 500x44)"), std::string::npos) << problems.front();
    EXPECT_EQ(Count(problems, "on 854x480"), 3u) << "the small screen too";
}

TEST_F(TextFits, ALineThatFitsAtTheDesignedSizeMayNotAtALargerOne) {
    auto problems = Check("Resume", "Weiter", TightBox);
    EXPECT_EQ(Count(problems, "at 100 %"), 0u) << Joined(problems);
    EXPECT_EQ(Count(problems, "at 125 %"), 0u) << Joined(problems);
    EXPECT_EQ(Count(problems, "at 150 %"), 10u) << "every language on both screens\n" << Joined(problems);
}

TEST_F(TextFits, ABoxThatGrowsWithTheTextKeepsItsLine) {
    auto problems = Check("Resume", "Weiter", TightBox, R"(, {"type": "GrowsWithText"})");
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(TextFits, ATextMayNotRunOutOfTheButtonBehindIt) {
    // The label's box, 44 high, is taller than this card at each size, yet reports are due at 150
    // % alone: the text is held against the card, not the label's box.
    const char* button = R"({"sizeDelta": [500, 40]})";
    const char* picture = R"([{"type": "Image"}])";
    auto problems = Check("Resume", "Weiter", OneLineBox, "", button, picture);
    EXPECT_EQ(Count(problems, "runs out of the box behind it"), 10u) << "at 150 % in every language on both screens\n"
                                                                     << Joined(problems);
    EXPECT_EQ(Count(problems, "at 150 %"), 10u) << Joined(problems);
    EXPECT_TRUE(Check("Resume", "Weiter", OneLineBox, "", button).empty()) << "a box without a picture shows no edge";
}

TEST_F(TextFits, WordsThatAreTheSameInEveryLanguageAreTriedOnceAsTheSceneShowsThem) {
    content.Write("scenes/Clock.json", R"({"objects": [{"name": "Canvas", "rectTransform": {},
      "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
      "children": [{"name": "Clock", "rectTransform": {"sizeDelta": [150, 60]},
                    "components": [{"type": "Text",
                                    "fields": {"text": "01:00", "fontSize": 40, "alignment": "MiddleCenter"}}]}]}]})");
    // With no LocalizedText there is no key to report, so the line quotes the text itself.
    Scene& scene = engine->NewScene("scenes/Clock.json");
    LoadSceneFile(scene, ReadSceneFile(content.Path(), "scenes/Clock.json"));
    TextRaster raster;
    auto problems = TextFitsCheck::Run(scene, "scenes/Clock.json", raster);
    EXPECT_EQ(Count(problems, "Canvas/Clock: \"the text \"01:00\"\" in en at 150 %"), 2u) << Joined(problems);
    EXPECT_EQ(problems.size(), 2u) << "on both screens, in one language\n" << Joined(problems);
}

TEST_F(TextFits, ACharacterTheFontLacksIsNamedOncePerLanguage) {
    // Both characters are missing from the font, but one line is expected for all sizes and
    // screens, and it names the first of them.
    auto problems = Check("Resume", "漢字", R"({"sizeDelta": [500, 80]})");
    EXPECT_EQ(Count(problems, "\"dialog.line\" in de: the font has no U+6F22"), 1u) << Joined(problems);
    EXPECT_EQ(Count(problems, "no U+"), 1u) << Joined(problems);
}

TEST_F(TextFits, ABoxOffTheScreenIsTold) {
    // The box reaches 250 units either way of its centre, so it ends at 750, past the canvas edge
    // at 640. The short words in its middle stay on the screen: the box is what is judged.
    auto problems = Check("Play", "Los", R"({"anchoredPosition": [500, 0], "sizeDelta": [500, 80]})");
    EXPECT_EQ(Count(problems, "runs off the screen"), 30u) << "every language, size and screen\n" << Joined(problems);
}

} // namespace
} // namespace hog
