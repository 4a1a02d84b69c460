/*
 * Drives a launched game through its pause menu by keys and taps, and checks the time, the stored
 * settings, the labels and the layout of the buttons. The fixture looks up the menu and the level
 * clock in the running engine, so its tests launch before they use either. Tests of kept settings
 * drop the engine, launch again and read the settings before touching anything, since only what
 * was stored survives that. A step is a frame, sixty of them to a second of level time.
 */
#include "game/comfort/ComfortSettings.h"
#include "game/comfort/HandedLayout.h"
#include "game/menu/PauseMenu.h"
#include "game/shell/LevelResultCaption.h"
#include "game/shell/LevelTimeCounter.h"
#include "kit/services/TextSize.h"
#include "kit/services/Texts.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "testing/game/ShippedGame.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace hog {
namespace {

using test::ShippedGame;

class PauseMenuTest : public ShippedGame {
protected:
    // Looked up in the current engine on every call, so it stays right after engine.reset() and a
    // second Launch(), where a kept reference would not.
    PauseMenu& Menu() { return *engine->FindObjectOfType<PauseMenu>(); }
    float LevelTime() { return engine->FindObjectOfType<LevelTimeCounter>()->LevelTime; }
};

TEST_F(PauseMenuTest, WhileOpenTheLevelTimeStandsAndTapsDoNotReachTheScene) {
    Launch();
    // The view first goes to the object, which the starting view may not show.
    HiddenObject& object = *PairedKind()[0];
    Level().MessageBus().Publish(GameMessages::CameraTeleportRequest{object.GetTransform().Position()});
    // The view gets a second to arrive, because the taps below are aimed at the object's place on
    // the screen.
    Step(60);
    PressKey("Escape");
    ASSERT_TRUE(Menu().IsOpen());
    EXPECT_TRUE(ObjectAt("PauseMenu/Panel").ActiveInHierarchy());
    float stopped = LevelTime();
    Step(60);
    EXPECT_EQ(LevelTime(), stopped);
    // A tap on this same object finds it at the end of the test, so a count of zero here is owed
    // to the open menu and not to a bad spot.
    Vector2 at = ScreenOf(object.GetTransform().Position());
    Tap(at.x, at.y);
    Vector2 empty = EmptySpot();
    Tap(empty.x, empty.y);
    EXPECT_EQ(Search().FoundObjectsCount, 0);
    EXPECT_TRUE(messages.empty() || messages.back() == "force-ui") << "neither a find nor a miss";

    TapUi("PauseMenu/Panel/Card/Buttons/Resume");
    EXPECT_FALSE(Menu().IsOpen());
    Step(60);
    // Sixty frames are about a second; asking for 0.9 leaves a tenth of slack.
    EXPECT_GT(LevelTime(), stopped + 0.9f);
    TapObject(object);
    EXPECT_EQ(Search().FoundObjectsCount, 1) << "closed, taps find again";
}

TEST_F(PauseMenuTest, EscapeAndTheMenuButtonOpenAndCloseIt) {
    Launch();
    // Inside this test the name Step means a table row and hides the Step() that the other tests
    // call to pass frames.
    struct Step {
        const char* Action;
        bool OpenAfter;
    };
    // Each row starts from the state the row before it left, so the order matters: the key opens
    // and closes, then the button does.
    for (Step s : {Step{"Escape", true}, {"Escape", false}, {"MenuButton", true}, {"MenuButton", false}}) {
        SCOPED_TRACE(s.Action);
        // The std::string makes this compare the letters; two bare const char* would compare
        // addresses.
        if (std::string(s.Action) == "Escape")
            PressKey("Escape");
        else
            TapUi("PauseMenu/MenuButton");
        EXPECT_EQ(Menu().IsOpen(), s.OpenAfter);
        // The scale must come back to exactly 1 after each close, or whatever runs on scaled time
        // would stay frozen.
        EXPECT_EQ(Time::TimeScale(), s.OpenAfter ? 0.0f : 1.0f);
    }
}

TEST_F(PauseMenuTest, DoesNotOpenBehindTheCurtainAndClosesWhenALoadBegins) {
    Launch();
    PressKey("Escape");
    ASSERT_TRUE(Menu().IsOpen());
    PressKey("N");
    // The completed level has its moment before the curtain.
    ASSERT_GT(StepUntil([&] { return TheApp().IsLoading(); }, 4 * 60), 0);
    // The wait ends as soon as loading is reported, so the menu gets one more frame to notice it.
    Step();
    EXPECT_FALSE(Menu().IsOpen()) << "a load closes it, so the curtain's fades can run";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // Opening now would set the time scale to 0 under the curtain.
    PressKey("Escape");
    EXPECT_FALSE(Menu().IsOpen());
}

TEST_F(PauseMenuTest, SoundAndMusicSwitchesAreStoredAndComeBackInTheNextRun) {
    Launch();
    PressKey("Escape");
    TapUi("PauseMenu/Panel/Card/Buttons/Sound");
    TapUi("PauseMenu/Panel/Card/Buttons/Music");
    EXPECT_EQ(Component<Text>("PauseMenu/Panel/Card/Buttons/Sound/Label").GetText(), "Sound: off");
    EXPECT_EQ(Component<Text>("PauseMenu/Panel/Card/Buttons/Music/Label").GetText(), "Music: off");
    EXPECT_FALSE(Audio::EffectsEnabled());
    EXPECT_FALSE(Audio::MusicEnabled());
    // Committed at once: a run that ends without a quit in order keeps the choice.
    engine.reset();

    Launch();
    // The fallback is 1, the opposite of what is expected, so a key that was never stored fails
    // here instead of passing by default.
    EXPECT_EQ(StoredSettings::GetInt("SOUND_ON", 1), 0);
    EXPECT_EQ(StoredSettings::GetInt("MUSIC_ON", 1), 0);
    EXPECT_FALSE(Audio::EffectsEnabled());
    EXPECT_FALSE(Audio::MusicEnabled());
    PressKey("Escape");
    EXPECT_EQ(Component<Text>("PauseMenu/Panel/Card/Buttons/Sound/Label").GetText(), "Sound: off");
    TapUi("PauseMenu/Panel/Card/Buttons/Sound");
    // Here the fallback is 0 for the same reason: only a stored 1 can pass.
    EXPECT_EQ(StoredSettings::GetInt("SOUND_ON", 0), 1);
    EXPECT_TRUE(Audio::EffectsEnabled());
}

TEST_F(PauseMenuTest, ButtonsStackInTheColumnAndTheCardFollowsThem) {
    // Upright, the screen has room for every button in one column.
    Launch(720, 1280);
    PressKey("Escape");
    RectTransform& card = Component("PauseMenu/Panel/Card");
    float cardHeight = card.Size().y;
    // Corner 1 is the upper left and corner 0 the lower left, so their y values are the button's
    // two edges.
    auto top = [&](const char* name) {
        Vector3 c[4];
        Component(std::string("PauseMenu/Panel/Card/Buttons/") + name).GetWorldCorners(c);
        return c[1].y;
    };
    auto bottom = [&](const char* name) {
        Vector3 c[4];
        Component(std::string("PauseMenu/Panel/Card/Buttons/") + name).GetWorldCorners(c);
        return c[0].y;
    };
    // World y grows upwards, so a button's top lies 16 below the bottom of the one above it: with
    // Resume ending at 500, Sound begins at 484.
    EXPECT_NEAR(top("Sound"), bottom("Resume") - 16, 0.01f);
    EXPECT_NEAR(top("Music"), bottom("Sound") - 16, 0.01f);
    EXPECT_NEAR(top("Language"), bottom("Music") - 16, 0.01f);
    EXPECT_NEAR(top("TextSize"), bottom("Language") - 16, 0.01f);
    EXPECT_NEAR(top("LeftHanded"), bottom("TextSize") - 16, 0.01f);
    EXPECT_NEAR(top("LessMotion"), bottom("LeftHanded") - 16, 0.01f);
    EXPECT_NEAR(top("Quit"), bottom("LessMotion") - 16, 0.01f);

    ObjectAt("PauseMenu/Panel/Card/Buttons/Sound").SetActive(false);
    // A frame has to pass before the corners are read, so that the layout can follow the switch.
    Step();
    EXPECT_NEAR(top("Music"), bottom("Resume") - 16, 0.01f) << "a hidden button leaves no gap";
    // The button's height of 64 goes and so does one gap of 16, 80 in all.
    EXPECT_NEAR(card.Size().y, cardHeight - 64 - 16, 0.01f) << "and the card shrinks by its place";
    ObjectAt("PauseMenu/Panel/Card/Buttons/Sound").SetActive(true);
    Step();
    EXPECT_NEAR(card.Size().y, cardHeight, 0.01f);
    EXPECT_NEAR(top("Sound"), bottom("Resume") - 16, 0.01f);
}

TEST_F(PauseMenuTest, TheComfortSwitchesActAtOnceAndComeBackInTheNextRun) {
    Launch();
    PressKey("Escape");
    auto label = [&](const char* row) {
        return Component<Text>(std::string("PauseMenu/Panel/Card/Buttons/") + row + "/Label").GetText();
    };
    EXPECT_EQ(label("LeftHanded"), "Left-handed: off");
    EXPECT_EQ(label("LessMotion"), "Less motion: off");
    EXPECT_FALSE(ObjectAt("PauseMenu/Panel/Card/Buttons/Vibration").ActiveSelf()) << "the headless game has no motor";
    Vector3 before[4];
    // Measured before the tap, because the button changes sides as soon as the switch is on.
    Component("PauseMenu/MenuButton").GetWorldCorners(before);
    TapUi("PauseMenu/Panel/Card/Buttons/LeftHanded");
    TapUi("PauseMenu/Panel/Card/Buttons/LessMotion");
    EXPECT_EQ(label("LeftHanded"), "Left-handed: on");
    EXPECT_EQ(label("LessMotion"), "Less motion: on");
    Vector3 after[4];
    Component("PauseMenu/MenuButton").GetWorldCorners(after);
    // The new left edge is the old right edge mirrored in a screen 1280 wide: a button that ended
    // at 1260 now begins at 20.
    EXPECT_NEAR(after[0].x, 1280 - before[2].x, 0.01f)
        << "the menu button moved to the other side while the menu is up";
    engine.reset();

    Launch();
    EXPECT_TRUE(ComfortSettings::LeftHanded());
    EXPECT_TRUE(ComfortSettings::ReducedMotion());
    // The stored switch alone is not enough; the new level's canvas must also have been laid out
    // from it.
    EXPECT_TRUE(Component<HandedLayout>("Level/Canvas").Mirrored());
}

// One run of the test below: the screen's size, the text size in percent as TextSize::SetPercent
// takes it, and whether the vibration row is shown.
struct MenuScreen {
    int Width, Height, TextPercent;
    bool Vibrates;
};

class PauseMenuOnScreen : public PauseMenuTest, public ::testing::WithParamInterface<MenuScreen> {};

TEST_P(PauseMenuOnScreen, EveryButtonStaysOnTheScreenAndInTheCardWithoutTouchingAnother) {
    auto [width, height, percent, vibrates] = GetParam();
    Launch(width, height);
    // A refused percentage ends the run, which would otherwise measure another text size than its
    // name says.
    ASSERT_TRUE(TextSize::SetPercent(percent));
    // The headless game has no motor; a phone's page shows the switch.
    ObjectAt("PauseMenu/Panel/Card/Buttons/Vibration").SetActive(vibrates);
    PressKey("Escape");
    Step();
    // Corners 0 and 2 are the lower left and the upper right, enough to rebuild an upright
    // rectangle.
    auto onScreen = [&](const std::string& path) {
        Vector3 c[4];
        Component(path).GetWorldCorners(c);
        return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    Rect card = onScreen("PauseMenu/Panel/Card");
    // The buttons are compared only with the card further down, so the card itself has to be
    // inside the screen for them to be on it.
    EXPECT_GE(card.x, 0);
    EXPECT_GE(card.y, 0);
    EXPECT_LE(card.xMax(), static_cast<float>(width));
    EXPECT_LE(card.yMax(), static_cast<float>(height));
    std::vector<std::pair<std::string, Rect>> shown;
    for (auto& child : ObjectAt("PauseMenu/Panel/Card/Buttons").Children())
        if (child->ActiveSelf())
            shown.push_back({child->Name(), onScreen("PauseMenu/Panel/Card/Buttons/" + child->Name())});
    // Resume, Sound, Music, Language, TextSize, LeftHanded, LessMotion and Quit make eight, and
    // vibration adds a ninth where it is on. Without this floor the loops below could pass with
    // nothing to look at.
    EXPECT_GE(shown.size(), 8u);
    for (size_t i = 0; i < shown.size(); ++i) {
        auto& [name, r] = shown[i];
        SCOPED_TRACE(name);
        EXPECT_TRUE(card.Contains({r.x, r.y}) && card.Contains({r.xMax(), r.yMax()}));
        // Starting at i + 1 compares each pair once and never a button with itself.
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Rect& o = shown[j].second;
            // Two upright rectangles are apart when one ends before the other begins on either
            // axis. A shared edge still counts as apart: one ending at x 200 and one starting at
            // 200 pass.
            bool apart = r.xMax() <= o.x || o.xMax() <= r.x || r.yMax() <= o.y || o.yMax() <= r.y;
            EXPECT_TRUE(apart) << "touches " << shown[j].first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PauseMenuOnScreen,
                         ::testing::Values(MenuScreen{1280, 720, 100, false}, MenuScreen{854, 480, 150, true},
                                           MenuScreen{2400, 1080, 125, true}, MenuScreen{1280, 720, 150, true}),
                         [](const auto& c) {
                             // Test names must be unique and made of letters, digits or
                             // underscores, hence "At" and no percent sign: the second screen
                             // becomes 854x480At150WithVibration.
                             return fmt::format("{}x{}At{}{}", c.param.Width, c.param.Height, c.param.TextPercent,
                                                c.param.Vibrates ? "WithVibration" : "");
                         });

TEST_F(PauseMenuTest, TheQuitButtonIsOfferedWhereAGameCanLeaveByItself) {
    struct Case {
        RuntimePlatform Platform;
        bool Offered;
    };
    for (Case c : {Case{RuntimePlatform::Desktop, true},
                   {RuntimePlatform::Headless, true},
                   {RuntimePlatform::Android, false},
                   {RuntimePlatform::Web, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Platform));
        Launch(1280, 720, c.Platform);
        PressKey("Escape");
        // A button in a closed panel is inactive in the hierarchy too, so without this check the
        // two platforms that expect false would pass with the menu shut.
        ASSERT_TRUE(Menu().IsOpen());
        EXPECT_EQ(ObjectAt("PauseMenu/Panel/Card/Buttons/Quit").ActiveInHierarchy(), c.Offered);
    }
}

TEST_F(PauseMenuTest, TheCurtainShowsTheLevelJustFinishedAndItsTime) {
    Launch();
    EXPECT_EQ(Component<Text>("Level/Canvas/LevelNumber/Label").GetText(), "Level 1");
    Step(5 * 60);
    PressKey("N");
    // The reference is read again after the next level has loaded, so the caption has to outlive
    // the level it speaks of.
    Text& line = Component<Text>("Curtain/Caption");
    EXPECT_EQ(line.GetText(), "Level 1 complete in 0:05");
    ASSERT_GT(StepUntil([&] { return TheApp().IsLoading(); }, 4 * 60), 0);
    // The start of the load is awaited first; "not loading" is also true before it begins and
    // would end this wait too early.
    ASSERT_GT(StepUntil([&] { return !TheApp().IsLoading(); }), 0);
    EXPECT_EQ(line.GetText(), "") << "gone once the curtain has lifted";
    EXPECT_EQ(Component<Text>("Level/Canvas/LevelNumber/Label").GetText(), "Level 2");
}

TEST(LevelResultCaptionTime, ReadsAsPlayersWriteIt) {
    struct Case {
        float Seconds;
        const char* Text;
    };
    // Seconds are rounded to the nearest, so 5.4 gives 5 and 59.6 carries over into 1:00. From an
    // hour on the minutes get two digits: 3723 is 3600 + 2 × 60 + 3, or 1:02:03. Below zero the
    // time reads as zero.
    for (Case c : {Case{0, "0:00"}, {5.4f, "0:05"}, {59.6f, "1:00"}, {65, "1:05"}, {3723, "1:02:03"}, {-3, "0:00"}})
        EXPECT_EQ(LevelResultCaption::FormatTime(c.Seconds), c.Text) << c.Seconds;
}

} // namespace
} // namespace hog

namespace hog {
namespace {

TEST_F(PauseMenuTest, TheLanguageRowRelabelsWhatIsOnScreenAndIsKeptForTheNextRun) {
    Launch();
    // Fixes where the row starts, so that one tap leads from English to French whatever language
    // the game came up in.
    Texts::SetLanguage("en");
    PressKey("Escape");
    const char* row = "PauseMenu/Panel/Card/Buttons/Language/Label";
    EXPECT_EQ(Component<Text>(row).GetText(), "Language: English");
    TapUi("PauseMenu/Panel/Card/Buttons/Language");
    EXPECT_EQ(Component<Text>(row).GetText(), "Langue : Français");
    // The row's own label has changed already; the other labels get a frame to follow.
    Step();
    EXPECT_EQ(Component<Text>("PauseMenu/Panel/Card/Buttons/Sound/Label").GetText(), "Sons : oui");
    EXPECT_EQ(Component<Text>("PauseMenu/Panel/Card/Buttons/Resume/Label").GetText(), "Reprendre")
        << "the menu's own labels";
    EXPECT_EQ(Component<Text>("Level/Canvas/LevelNumber/Label").GetText(), "Niveau 1") << "and the level's under it";
    engine.reset();

    Launch();
    EXPECT_EQ(StoredSettings::GetString(Texts::LANGUAGE_KEY), "fr");
    // Nothing sets a language in this run, so the French label can only come from the stored key.
    EXPECT_EQ(Component<Text>("Level/Canvas/LevelNumber/Label").GetText(), "Niveau 1");
}

TEST_F(PauseMenuTest, TheTextSizeRowGrowsTheLabelsAndTheButtonsAndIsKeptForTheNextRun) {
    Launch();
    Texts::SetLanguage("en");
    PressKey("Escape");
    RectTransform& resume = Component("PauseMenu/Panel/Card/Buttons/Resume");
    // Both sizes are measured against this first width, not against each other: 200 becomes 250
    // and then 300, while scaling the grown button again would give 375.
    float designedWidth = resume.Size().x;
    TapUi("PauseMenu/Panel/Card/Buttons/TextSize");
    Step();
    EXPECT_EQ(Component<Text>("PauseMenu/Panel/Card/Buttons/TextSize/Label").GetText(), "Text size: 125 %");
    EXPECT_FLOAT_EQ(Text::Scale(), 1.25f);
    EXPECT_NEAR(resume.Size().x, designedWidth * 1.25f, 0.01f);
    TapUi("PauseMenu/Panel/Card/Buttons/TextSize");
    Step();
    EXPECT_FLOAT_EQ(Text::Scale(), 1.5f);
    EXPECT_NEAR(resume.Size().x, designedWidth * 1.5f, 0.01f);
    // The resume reference belongs to this engine and must not be used after this.
    engine.reset();

    Launch();
    // The setting is kept in percent and the scale is a factor, so 150 comes back as 1.5.
    EXPECT_EQ(StoredSettings::GetInt(TextSize::TEXT_SIZE_KEY), 150);
    EXPECT_FLOAT_EQ(Text::Scale(), 1.5f) << "the kept size is applied at start";
}

} // namespace
} // namespace hog
