#include "game/menu/PauseMenu.h"
#include "game/shell/LevelResultCaption.h"
#include "game/shell/LevelTimeCounter.h"
#include "testing/game/ShippedGame.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using test::ShippedGame;

class PauseMenuTest : public ShippedGame {
protected:
    PauseMenu& Menu() { return *engine->FindObjectOfType<PauseMenu>(); }
    float LevelTime() { return engine->FindObjectOfType<LevelTimeCounter>()->LevelTime; }
};

TEST_F(PauseMenuTest, WhileOpenTheLevelTimeStandsAndTapsDoNotReachTheScene) {
    Launch();
    // The view first goes to the object, which the starting view may not show.
    HiddenObject& object = *PairedKind()[0];
    Level().MessageBus().Publish(GameMessages::CameraTeleportRequest{object.GetTransform().Position()});
    Step(60);
    PressKey("Escape");
    ASSERT_TRUE(Menu().IsOpen());
    EXPECT_TRUE(ObjectAt("PauseMenu/Panel").ActiveInHierarchy());
    float stopped = LevelTime();
    Step(60);
    EXPECT_EQ(LevelTime(), stopped);
    Vector2 at = ScreenOf(object.GetTransform().Position());
    Tap(at.x, at.y);
    Vector2 empty = EmptySpot();
    Tap(empty.x, empty.y);
    EXPECT_EQ(Search().FoundObjectsCount, 0);
    EXPECT_TRUE(messages.empty() || messages.back() == "force-ui") << "neither a find nor a miss";

    TapUi("PauseMenu/Panel/Card/Buttons/Resume");
    EXPECT_FALSE(Menu().IsOpen());
    Step(60);
    EXPECT_GT(LevelTime(), stopped + 0.9f);
    TapObject(object);
    EXPECT_EQ(Search().FoundObjectsCount, 1) << "closed, taps find again";
}

TEST_F(PauseMenuTest, EscapeAndTheMenuButtonOpenAndCloseIt) {
    Launch();
    struct Step {
        const char* Action;
        bool OpenAfter;
    };
    for (Step s : {Step{"Escape", true}, {"Escape", false}, {"MenuButton", true}, {"MenuButton", false}}) {
        SCOPED_TRACE(s.Action);
        if (std::string(s.Action) == "Escape")
            PressKey("Escape");
        else
            TapUi("PauseMenu/MenuButton");
        EXPECT_EQ(Menu().IsOpen(), s.OpenAfter);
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
    Step();
    EXPECT_FALSE(Menu().IsOpen()) << "a load closes it, so the curtain's fades can run";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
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
    EXPECT_EQ(StoredSettings::GetInt("SOUND_ON", 1), 0);
    EXPECT_EQ(StoredSettings::GetInt("MUSIC_ON", 1), 0);
    EXPECT_FALSE(Audio::EffectsEnabled());
    EXPECT_FALSE(Audio::MusicEnabled());
    PressKey("Escape");
    EXPECT_EQ(Component<Text>("PauseMenu/Panel/Card/Buttons/Sound/Label").GetText(), "Sound: off");
    TapUi("PauseMenu/Panel/Card/Buttons/Sound");
    EXPECT_EQ(StoredSettings::GetInt("SOUND_ON", 0), 1);
    EXPECT_TRUE(Audio::EffectsEnabled());
}

TEST_F(PauseMenuTest, ButtonsStackInTheColumnAndTheCardFollowsThem) {
    Launch();
    PressKey("Escape");
    RectTransform& card = Component("PauseMenu/Panel/Card");
    float cardHeight = card.Size().y;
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
    EXPECT_NEAR(top("Sound"), bottom("Resume") - 16, 0.01f);
    EXPECT_NEAR(top("Music"), bottom("Sound") - 16, 0.01f);
    EXPECT_NEAR(top("Quit"), bottom("Music") - 16, 0.01f);

    ObjectAt("PauseMenu/Panel/Card/Buttons/Sound").SetActive(false);
    Step();
    EXPECT_NEAR(top("Music"), bottom("Resume") - 16, 0.01f) << "a hidden button leaves no gap";
    EXPECT_NEAR(card.Size().y, cardHeight - 64 - 16, 0.01f) << "and the card shrinks by its place";
    ObjectAt("PauseMenu/Panel/Card/Buttons/Sound").SetActive(true);
    Step();
    EXPECT_NEAR(card.Size().y, cardHeight, 0.01f);
    EXPECT_NEAR(top("Sound"), bottom("Resume") - 16, 0.01f);
}

TEST_F(PauseMenuTest, TheQuitButtonIsOfferedWhereAGameCanLeaveByItself) {
    struct Case {
        RuntimePlatform Platform;
        bool Offered;
    };
    for (Case c : {Case{RuntimePlatform::Desktop, true}, {RuntimePlatform::Headless, true},
                   {RuntimePlatform::Android, false}, {RuntimePlatform::Web, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Platform));
        Launch(1280, 720, c.Platform);
        PressKey("Escape");
        ASSERT_TRUE(Menu().IsOpen());
        EXPECT_EQ(ObjectAt("PauseMenu/Panel/Card/Buttons/Quit").ActiveInHierarchy(), c.Offered);
    }
}

TEST_F(PauseMenuTest, TheCurtainShowsTheLevelJustFinishedAndItsTime) {
    Launch();
    EXPECT_EQ(Component<Text>("Level/Canvas/LevelNumber/Label").GetText(), "Level 1");
    Step(5 * 60);
    PressKey("N");
    Text& line = Component<Text>("Curtain/Caption");
    EXPECT_EQ(line.GetText(), "Level 1 complete in 0:05");
    ASSERT_GT(StepUntil([&] { return TheApp().IsLoading(); }, 4 * 60), 0);
    ASSERT_GT(StepUntil([&] { return !TheApp().IsLoading(); }), 0);
    EXPECT_EQ(line.GetText(), "") << "gone once the curtain has lifted";
    EXPECT_EQ(Component<Text>("Level/Canvas/LevelNumber/Label").GetText(), "Level 2");
}

TEST(LevelResultCaptionTime, ReadsAsPlayersWriteIt) {
    struct Case {
        float Seconds;
        const char* Text;
    };
    for (Case c : {Case{0, "0:00"}, {5.4f, "0:05"}, {59.6f, "1:00"}, {65, "1:05"}, {3723, "1:02:03"}, {-3, "0:00"}})
        EXPECT_EQ(LevelResultCaption::FormatTime(c.Seconds), c.Text) << c.Seconds;
}

} // namespace
} // namespace hog
