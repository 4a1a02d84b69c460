/*
 * Checks the eye hint, which darkens every sprite but the hidden objects so that those stand out.
 * The fixture adds decorations to the default level's scene text, starts the engine and stores two
 * uses; tests press the hint's button and follow sprite colours frame by frame. They cover the
 * pulse, the steady form for reduced motion, the return to the original colours, and the blocking
 * of adverts. Times are counted at 60 frames a second, so the hint's five seconds are 300 frames.
 */
#include "game/comfort/ComfortSettings.h"
#include "testing/game/HintFixture.h"

#include "game/shell/App.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/StateVisitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hog {
namespace {

using nlohmann::ordered_json;

// The default level with decorations: an opaque white lamp, a half-transparent tinted
// glass, a shelf that is switched off, and a wick drawn on the candle (a hidden object)
// that is no hidden object itself.
class EyeHintTest : public test::HintFixture {
protected:
    void SetUp() override {
        HintFixture::SetUp();
        // The default level is written first and then read back, so the decorations can be added
        // to its finished scene text.
        DefaultFile().Write(content, "scenes/Level.json");
        ordered_json scene = ordered_json::parse(content.Read("scenes/Level.json"));
        ordered_json& level = scene["objects"][0];
        auto sprite = [](const char* name, Color color, bool active = true) {
            return ordered_json{
                {"name", name},
                {"active", active},
                {"components",
                 {{{"type", "SpriteRenderer"},
                   {"fields", {{"sprite", "sprites/key.svg"}, {"color", {color.r, color.g, color.b, color.a}}}}}}}};
        };
        level["children"].push_back(sprite("Lamp", Color::White()));
        level["children"].push_back(sprite("Glass", {1, 0.5f, 0.2f, 0.5f}));
        level["children"].push_back(sprite("Shelf", Color::White(), false));
        // The wick hangs under the candle to show that only the hidden object's own sprite is
        // spared, not those of its children.
        test::HintLevelFile::FindChild(level, "Candle")["children"].push_back(sprite("Wick", Color::White()));
        content.Write("scenes/Level.json", scene.dump(2));
        // The edited scene has to be on disk before this, and the stored uses below have to be set
        // before the hints load.
        StartEngine();
        InstallRecorders();
        StoredSettings::SetString("HINTS", R"({"HandCount":0,"MapCount":0,"EyeCount":2})");
        LoadHints();
    }

    SpriteRenderer& Sprite(const std::string& path) {
        return *engine->ActiveScene().FindByPath("Level/" + path)->GetComponent<SpriteRenderer>();
    }

    // The darkest and brightest colour each sprite showed over the frames, channel by channel.
    struct Range {
        // The starting limits lie outside the colour range, so the first frame replaces them both.
        Color low{9, 9, 9, 9};
        Color high{-9, -9, -9, -9};
        int darkestFrame = -1;
        void Add(Color c, int frame) {
            // Compared before the low is updated, or no frame could ever be darker. Only red is
            // looked at, and an equal value does not count, so this keeps the first frame that
            // reached the darkest red.
            if (c.r < low.r) darkestFrame = frame;
            low = {std::min(low.r, c.r), std::min(low.g, c.g), std::min(low.b, c.b), std::min(low.a, c.a)};
            high = {std::max(high.r, c.r), std::max(high.g, c.g), std::max(high.b, c.b), std::max(high.a, c.a)};
        }
    };
    std::map<std::string, Range> Watch(int frames) {
        std::map<std::string, Range> ranges;
        // Frames count from 1, so a frame's number is also the number of steps since watching
        // began.
        for (int frame = 1; frame <= frames; ++frame) {
            Step();
            for (const char* path : {"Lamp", "Glass", "Candle", "Candle/Wick"})
                ranges[path].Add(Sprite(path).GetColor(), frame);
        }
        return ranges;
    }
};

// Equal within a thousandth in every channel.
testing::AssertionResult Near(Color actual, Color expected) {
    // The largest difference of the four channels decides, so one channel that is off cannot be
    // hidden by the others.
    float worst = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                            std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (worst < 1e-3f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                       << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
                                       << expected.a << ")";
}

TEST_F(EyeHintTest, EverySpriteButTheHiddenObjectsPulsesToSevenTenthsAndBackWithItsAlphaKept) {
    EXPECT_EQ(engine->ActiveScene().FindByPath("Level/Hints")->GetComponent<EyeHint>()->AvailableCount(), 2);
    Press("Eye");
    // Less than the hint's five seconds: one pulse down and back up.
    auto ranges = Watch(210);
    EXPECT_TRUE(Near(ranges["Lamp"].low, {0.7f, 0.7f, 0.7f, 1}));
    EXPECT_TRUE(Near(ranges["Lamp"].high, Color::White()));
    // 1.75 seconds at 60 frames a second are 105 frames; down and back up take the 210 watched.
    EXPECT_NEAR(ranges["Lamp"].darkestFrame, 105, 2) << "one way takes 1.75 s";
    // Each colour channel is multiplied by 0.7 from the sprite's own tint, 0.5 to 0.35 and 0.2 to
    // 0.14, while alpha stays at 0.5.
    EXPECT_TRUE(Near(ranges["Glass"].low, {0.7f, 0.35f, 0.14f, 0.5f}));
    EXPECT_TRUE(Near(ranges["Glass"].high, {1, 0.5f, 0.2f, 0.5f}));
    EXPECT_TRUE(Near(ranges["Candle/Wick"].low, {0.7f, 0.7f, 0.7f, 1}));
    EXPECT_TRUE(Near(ranges["Candle"].low, Color::White()));
}

TEST_F(EyeHintTest, WithLessMotionTheSceneStaysDarkenedWithoutPulsingAndComesBackAtTheEnd) {
    ComfortSettings::SetReducedMotion(true);
    Press("Eye");
    auto ranges = Watch(4 * 60);
    for (auto [path, dark] : {std::pair{"Lamp", Color{0.7f, 0.7f, 0.7f, 1}}, {"Glass", {0.7f, 0.35f, 0.14f, 0.5f}}}) {
        SCOPED_TRACE(path);
        // Lowest and highest are the same dark colour, so even the first frame must be fully dark,
        // with no fade leading to it.
        EXPECT_TRUE(Near(ranges[path].low, dark));
        EXPECT_TRUE(Near(ranges[path].high, dark)) << "no frame of the hint is lighter";
    }
    // Together with the 240 frames watched this makes 301, one past the hint's 300.
    Step(60 + 1);
    ASSERT_FALSE(Hint<EyeHint>().IsActive());
    // Compared exactly, unlike the darkened colours: the end has to restore the colour itself, not
    // something close to it.
    EXPECT_EQ(Sprite("Lamp").GetColor(), Color::White());
    EXPECT_EQ(Sprite("Glass").GetColor(), (Color{1, 0.5f, 0.2f, 0.5f}));
}

TEST_F(EyeHintTest, ItCollectsEverySpriteOnceInactiveOnesIncluded) {
    // Lamp, Glass, Shelf and Wick; the candle and the key are hidden objects.
    auto& eye = Hint<EyeHint>();
    StateVisitor state;
    eye.VisitState(state);
    EXPECT_EQ(state.Values()["SpriteCount"], 4);
}

TEST_F(EyeHintTest, WhenItEndsEverySpriteHasItsOwnColourAndASecondUseDarkensFromIt) {
    Press("Eye");
    Step(5 * 60 + 1);
    ASSERT_FALSE(Hint<EyeHint>().IsActive());
    EXPECT_EQ(Sprite("Lamp").GetColor(), Color::White());
    EXPECT_EQ(Sprite("Glass").GetColor(), (Color{1, 0.5f, 0.2f, 0.5f}));
    Press("Eye");
    // 120 frames reach past the darkest point at 105. Had the second use started from a darkened
    // colour, the low would be near 0.7 * 0.7 = 0.49.
    auto ranges = Watch(120);
    EXPECT_TRUE(Near(ranges["Lamp"].low, {0.7f, 0.7f, 0.7f, 1}));
}

TEST_F(EyeHintTest, ADarkeningOfNoLengthIsOneErrorPerSpriteAndTheHintStillRuns) {
    for (float length : {0.0f, -1.0f}) {
        // Changes the duration on the loaded hint by feeding one field through its own field
        // visitor, so the level need not be loaded again.
        FieldReader(ordered_json{{"darkeningDuration", length}}, "fields", ReadPass::Values).Read([&](FieldVisitor& v) {
            Hint<EyeHint>().VisitFields(v);
        });
        // Made anew for each length just before the press, so the four errors counted are from
        // this use alone.
        LogCapture log;
        Press("Eye");
        EXPECT_TRUE(Hint<EyeHint>().IsActive()) << length;
        EXPECT_EQ(log.Count(LogLevel::Error), 4u) << "lamp, glass, shelf and wick; " << length;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "darkeningDuration")) << length;
        Step(30);
        // With no usable length the sprites keep their colours, although the hint itself is
        // running.
        EXPECT_TRUE(Near(Sprite("Lamp").GetColor(), Color::White())) << length;
        // 30 + 360 frames outlast the 300 of the hint, so it has ended before the next length is
        // tried. The two passes spend the two stored uses.
        Step(6 * 60);
        ASSERT_FALSE(Hint<EyeHint>().IsActive()) << length;
    }
}

TEST_F(EyeHintTest, ItHoldsAdvertsBackExactlyWhileItRuns) {
    Press("Eye");
    auto* eye = static_cast<hog::Object*>(&Hint<EyeHint>());
    EXPECT_EQ(blocking, (std::vector<std::pair<hog::Object*, bool>>{{eye, true}}));
    // After 298 frames the hint must still hold adverts back; the three that follow bring it to
    // 301 and past its end.
    Step(5 * 60 - 2);
    EXPECT_EQ(blocking.size(), 1u);
    Step(3);
    EXPECT_EQ(blocking, (std::vector<std::pair<hog::Object*, bool>>{{eye, true}, {eye, false}}));
}

// When a place comes round again, the cover of the key's other spot is part of the
// picture: the eye darkens it with the rest.
class EyeHintInALaterRound : public test::HintFixture {};

TEST_F(EyeHintInALaterRound, TheCoverOfTheSpotShownDarkensWithTheRestOfThePicture) {
    test::HintLevelFile file = DefaultFile();
    ordered_json spot = test::SearchLevelFile::Spot(0, 3);
    spot["cover"] = {{"sprite", "sprites/key.svg"},
                     {"position", {0, 2.8, 0}},
                     {"rotation", 0},
                     {"scale", {1, 0.4, 1}},
                     {"sortingOrder", 33}};
    file.Search.Objects[1].Spots = ordered_json::array({spot});
    file.Write(content, "scenes/Level.json");
    // The hints start first, as on a shipped level's root.
    ordered_json scene = ordered_json::parse(content.Read("scenes/Level.json"));
    ordered_json& children = scene["objects"][0]["children"];
    // A copy, not a reference, because the next line removes the original from the children before
    // it is put back at the front.
    ordered_json hints = test::HintLevelFile::FindChild(scene["objects"][0], "Hints");
    children.erase(std::remove(children.begin(), children.end(), hints), children.end());
    children.insert(children.begin(), hints);
    content.Write("scenes/Level.json", scene.dump(2));
    StartEngine();
    InstallRecorders();
    StoredSettings::SetString("HINTS", R"({"HandCount":0,"MapCount":0,"EyeCount":2})");
    // The third level of a play order of two places.
    StoredSettings::SetInt("CURRENT_LEVEL", 2);
    // Set on the started engine but before the level loads, since the round follows from the level
    // number and this length together: level 2 counted from 0, with two places, is the first place
    // again.
    engine->Statics<App::Statics>().playOrderLength = 2;
    LoadHints();
    GameObject* cover = engine->ActiveScene().FindByPath("Level/Key cover");
    ASSERT_NE(cover, nullptr);
    Press("Eye");
    // 105 frames take the pulse to its darkest point.
    Step(105);
    EXPECT_TRUE(Near(cover->GetComponent<SpriteRenderer>()->GetColor(), {0.7f, 0.7f, 0.7f, 1}));
}

} // namespace
} // namespace hog
