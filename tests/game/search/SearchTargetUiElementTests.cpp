/*
 * Follows one entry of the search list in the shipped game, from incomplete to completed and
 * through a restart. Finds are made by tapping objects, and the entry is looked at before and
 * after the flying picture has had time to land. After the restart the same state must be there at
 * once, with no taps and no waiting.
 */
#include "game/search/SearchTargetUiElement.h"
#include "game/search/UiService.h"
#include "platform/ui/Image.h"
#include "testing/game/ShippedGame.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using test::ShippedGame;

class SearchTargetUiElementCompletion : public ShippedGame {
protected:
    SearchTargetUiElement& EntryOf(HiddenObject& object) {
        // Goes by the object's id, which its whole kind shares, so any instance leads to the same
        // entry.
        return *engine->FindObjectOfType<UiService>()->EntryOf(object.Id());
    }
    static bool TickShown(SearchTargetUiElement& entry) {
        for (auto& child : entry.GetGameObject().Children())
            if (child->Name() == "Done") return child->ActiveSelf();
        return false;
    }
    static float IconAlpha(SearchTargetUiElement& entry) { return entry.IconRenderer()->GetColor().a; }
};

TEST_F(SearchTargetUiElementCompletion, TheEntryDimsAndTicksWhenItsLastInstanceLandsAndStaysSoOnResume) {
    Launch();
    std::vector<HiddenObject*> pair = PairedKind();
    SearchTargetUiElement& entry = EntryOf(*pair[0]);
    float fullAlpha = IconAlpha(entry);
    // Taps all but the last instance; 90 frames then let those flights land, so an entry still
    // open is not merely waiting for one.
    for (size_t i = 0; i + 1 < pair.size(); ++i) TapObject(*pair[i]);
    Step(90);
    EXPECT_FALSE(entry.IsCompleted()) << "one still to find";
    EXPECT_FALSE(TickShown(entry));
    EXPECT_EQ(IconAlpha(entry), fullAlpha);

    TapObject(*pair.back());
    EXPECT_FALSE(entry.IsCompleted()) << "marked when the picture lands, with the count";
    Step(90);
    EXPECT_TRUE(entry.IsCompleted());
    EXPECT_TRUE(TickShown(entry));
    EXPECT_NEAR(IconAlpha(entry), fullAlpha * SearchTargetUiElement::CompletedAlpha, 1e-4f);
    int completedEntries = 0;
    // One instance stands for each kind, so an entry is counted once however many objects it has.
    for (auto& instances : Kinds()) completedEntries += EntryOf(*instances[0]).IsCompleted() ? 1 : 0;
    EXPECT_EQ(completedEntries, 1) << "only the completed kind";

    // Copied before leaving, because the objects in pair and the entry do not outlive the first
    // run.
    std::string kindName = pair[0]->GetGameObject().Name();
    Leave();
    Launch();
    SearchTargetUiElement& restored = EntryOf(Object(kindName));
    EXPECT_TRUE(restored.IsCompleted()) << "restored with the counts, without a flight";
    EXPECT_TRUE(TickShown(restored));
    EXPECT_NEAR(IconAlpha(restored), fullAlpha * SearchTargetUiElement::CompletedAlpha, 1e-4f);
    completedEntries = 0;
    for (auto& instances : Kinds()) completedEntries += EntryOf(*instances[0]).IsCompleted() ? 1 : 0;
    EXPECT_EQ(completedEntries, 1);
}

} // namespace
} // namespace hog
