/*
 * Checks which picture a kind's ObjectSprite holds once a level's objects have started: that of
 * the first instance when the kind's file names none, or the kind's own when it names one. Both
 * tests write the kind's file after PrepareLevel and before LoadLevel, then step so that the
 * objects start before the sprites are compared.
 */
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectId.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "testing/game/LevelFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace hog {
namespace {

using test::SearchLevelFile;

class KindPicture : public test::LevelFixture {
protected:
    std::shared_ptr<Sprite> Shown(const std::string& name) {
        return Object(name).GetGameObject().GetComponent<SpriteRenderer>()->GetSprite();
    }
};

TEST_F(KindPicture, TheFirstInstanceToStartGivesAKindWithoutAPictureItsOwn) {
    SearchLevelFile file;
    file.Objects = {{"Red", "cup", -3, 1, "00000000-0000-4000-8000-0000000000a1", 1, true, "cup-red"},
                    {"Blue", "cup", 0, 1, "00000000-0000-4000-8000-0000000000a2", 1, true, "cup-blue"},
                    {"Green", "cup", 3, 1, "00000000-0000-4000-8000-0000000000a3", 1, true, "cup-green"}};
    PrepareLevel(file);
    // The kind's asset has no picture of its own.
    content.Write("kinds/cup.json", R"({"type": "HiddenObjectId", "fields": {"Label": "cup"}})");
    LoadLevel();
    Step(2);
    // Were Red and Blue to show the same sprite, the next check could not tell which instance gave
    // the kind its picture.
    ASSERT_NE(Shown("Red"), Shown("Blue"));
    EXPECT_EQ(Object("Red").Id()->ObjectSprite, Shown("Red"));
}

TEST_F(KindPicture, AKindWithAPictureKeepsIt) {
    SearchLevelFile file;
    file.Objects = {{"Red", "cup", -3, 1, "00000000-0000-4000-8000-0000000000a1", 1, true, "cup-red"}};
    PrepareLevel(file);
    content.Write("sprites/cup-drawn.svg", SearchLevelFile::Picture("#3c3"));
    content.Write("kinds/cup.json",
                  R"({"type": "HiddenObjectId", "fields": {"Label": "cup", "ObjectSprite": "sprites/cup-drawn.svg"}})");
    LoadLevel();
    Step(2);
    // A null ObjectSprite would also differ from Red's sprite, so it is ruled out before the
    // comparison.
    ASSERT_NE(Object("Red").Id()->ObjectSprite, nullptr);
    EXPECT_NE(Object("Red").Id()->ObjectSprite, Shown("Red"));
}

} // namespace
} // namespace hog
