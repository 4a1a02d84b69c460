/*
 * Plays levels of the shipped game through taps and keys and compares the recorded sound requests
 * with what happened. Finds, misses, completed kinds and the end of the level each have a clip,
 * and the order of requests matters as much as their number. Muted requests are recorded too, so
 * the tests can tell a silenced sound from one never asked for.
 */
#include "testing/game/ShippedGame.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace hog {
namespace {

using test::ShippedGame;

class LevelSounds : public ShippedGame {};

TEST_F(LevelSounds, AScriptedPlayAsksForEachSoundAtItsMoment) {
    Launch();
    ASSERT_EQ(Audio::CurrentMusic(), "sounds/music/library.wav") << "the place's loop plays from the level's start";
    std::vector<HiddenObject*> pair = PairedKind();
    // At least two, so that the first tap is a plain find and the last one completes the kind.
    ASSERT_GE(pair.size(), 2u);

    TapObject(*pair[0]);
    Vector2 empty = EmptySpot();
    Tap(empty.x, empty.y);
    for (size_t i = 1; i < pair.size(); ++i) TapObject(*pair[i]);
    ASSERT_EQ(messages.back(), "found:" + pair.back()->GetGameObject().Name());
    std::vector<std::string> expected{"sounds/find.wav", "sounds/miss.wav"};
    // The first find is listed above and the last is replaced by the completion sound, which
    // leaves size - 2 plain finds. A kind of three gives find, miss, find, kind complete.
    expected.insert(expected.end(), pair.size() - 2, "sounds/find.wav");
    expected.push_back("sounds/kind_complete.wav");
    EXPECT_EQ(Effects(), expected);

    PressKey("N");
    std::vector<std::string> all = Effects();
    int kinds = static_cast<int>(Kinds().size());
    EXPECT_EQ(std::count(all.begin(), all.end(), "sounds/kind_complete.wav"), kinds) << "one per kind";
    // A find asks for one of the two clips and never both, so plain finds and completed kinds
    // together make up all the objects.
    EXPECT_EQ(std::count(all.begin(), all.end(), "sounds/find.wav") + kinds, Search().AllObjectsCount() - 0)
        << "every other find";
    EXPECT_EQ(std::count(all.begin(), all.end(), "sounds/level_complete.wav"), 1);
    EXPECT_EQ(all.back(), "sounds/level_complete.wav") << "the level's end comes after its last find";
    for (const SoundRequest& request : Audio::Requests()) EXPECT_FALSE(request.Muted) << request.Clip;
}

TEST_F(LevelSounds, WithSoundSwitchedOffTheFindIsRecordedMutedAndTheMusicStays) {
    Launch();
    PressKey("Escape");
    TapUi("PauseMenu/Panel/Card/Buttons/Sound");
    // Closes the menu again, so the next tap reaches the object in the level.
    PressKey("Escape");
    std::vector<HiddenObject*> pair = PairedKind();
    TapObject(*pair[0]);
    ASSERT_FALSE(Audio::Requests().empty());
    const SoundRequest& last = Audio::Requests().back();
    EXPECT_EQ(last.Clip, "sounds/find.wav");
    EXPECT_TRUE(last.Muted);
    EXPECT_TRUE(Audio::MusicEnabled());
}

TEST_F(LevelSounds, ButtonsClick) {
    Launch();
    size_t before = Effects().size();
    TapUi("PauseMenu/MenuButton");
    ASSERT_EQ(Effects().size(), before + 1);
    EXPECT_EQ(Effects().back(), "sounds/click.wav");
}

} // namespace
} // namespace hog
