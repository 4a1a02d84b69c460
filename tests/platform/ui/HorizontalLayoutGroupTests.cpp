/*
 * Checks where a HorizontalLayoutGroup puts the children of a row, how wide it makes the row, and
 * when it lays the row again. Each test fills the container made in SetUp and then lets the layout
 * run, either through a frame with Step or directly with Rebuild. Results are read mostly as lower
 * left corners on the screen, so that the children's differing pivots do not enter the expected
 * numbers. The expected positions all derive from the container's place, the padding and the
 * spacing set in SetUp.
 */
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hog {
namespace {

// A 100-high container at (50, 200) on the screen, anchored by its left edge.
class HorizontalLayouts : public test::UiFixture {
protected:
    // The row's top edge is at 200 + 100 = 300 and its left edge at 50. The width of 10 is only a
    // start, since the layout fits the width to the children. The padding reads left 5, right 7,
    // top 3, bottom 0, as the sums in the tests show.
    void SetUp() override {
        UiFixture::SetUp();
        container = &Element("Row", {50, 200, 10, 100});
        layout = &container->AddComponent<HorizontalLayoutGroup>();
        layout->SetSpacing(10);
        layout->SetPadding({5, 7, 3, 0});
    }

    // The child gets no position, as placing it is the layout's work. Creation order is child
    // order, and so the order in the row.
    RectTransform& Child(const char* name, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject& object = scene->CreateObject(name, container, TransformKind::Rect);
        RectTransform& rect = RectOf(object);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        return rect;
    }

    // Lower left corner on the screen.
    static Vector2 Corner(const RectTransform& rect) {
        // The first of the four world corners is the lower left one.
        Vector3 corners[4];
        rect.GetWorldCorners(corners);
        return corners[0].XY();
    }

    GameObject* container = nullptr;
    HorizontalLayoutGroup* layout = nullptr;
};

TEST_F(HorizontalLayouts, PlacesActiveChildrenInChildOrderAndFitsTheWidth) {
    RectTransform& a = Child("A", {50, 40});
    RectTransform& hidden = Child("Hidden", {500, 40});
    // An inactive child takes neither width nor spacing: counting this one would widen the row by
    // 510.
    hidden.GetGameObject().SetActive(false);
    RectTransform& b = Child("B", {80, 60}, {0, 1});
    RectTransform& c = Child("C", {30, 20}, {1, 0});
    Step();

    EXPECT_NEAR(RectOf(*container).Size().x, 5 + 50 + 10 + 80 + 10 + 30 + 7, 1e-3f);
    // Upper alignment: each child's top edge 3 below the container's top at 300, and
    // each keeps its size whatever its pivot.
    struct Placed {
        RectTransform* Rect;
        Vector2 Corner;
        Vector2 Size;
    };
    // The left edges add up from 50 + 5 = 55: B starts at 55 + 50 + 10 = 115 and C at 115 + 80 +
    // 10 = 205. The lower edges hang from 300 - 3 = 297, so A, 40 high, sits at 257.
    for (const Placed& p :
         {Placed{&a, {55, 257}, {50, 40}}, Placed{&b, {115, 237}, {80, 60}}, Placed{&c, {205, 277}, {30, 20}}}) {
        const std::string& name = p.Rect->GetGameObject().Name();
        EXPECT_NEAR(Corner(*p.Rect).x, p.Corner.x, 1e-3f) << name;
        EXPECT_NEAR(Corner(*p.Rect).y, p.Corner.y, 1e-3f) << name;
        EXPECT_NEAR(p.Rect->Size().x, p.Size.x, 1e-3f) << name;
        EXPECT_NEAR(p.Rect->Size().y, p.Size.y, 1e-3f) << name;
    }
}

TEST_F(HorizontalLayouts, RebuildFollowsChildrenAddedAndAlignment) {
    RectTransform& a = Child("A", {50, 40});
    // Rebuild lays the row at once, without a frame. Calling it before B exists shows that the
    // second call takes in the new child instead of keeping the first result.
    layout->Rebuild();
    RectTransform& b = Child("B", {20, 40});
    layout->SetChildAlignment(Alignment::MiddleCenter);
    layout->Rebuild();
    EXPECT_NEAR(RectOf(*container).Size().x, 5 + 50 + 10 + 20 + 7, 1e-3f);
    // With the width fitted to the children no room is left over, so centring does not shift the
    // row sideways and A stays at 50 + 5.
    EXPECT_NEAR(Corner(a).x, 55, 1e-3f);
    EXPECT_NEAR(Corner(b).x, 115, 1e-3f);
    // Middle: centred in the padded height 97 below the top edge at 300.
    EXPECT_NEAR(Corner(a).y, 300 - 3 - (97 - 40) / 2.0f - 40, 1e-3f);

    // Fitting must be off before the width is set, or the next Rebuild would shrink the 200 back
    // to the children's width and leave nothing to centre in.
    layout->SetFitsWidth(false);
    RectOf(*container).SetSizeDelta({200, 100});
    layout->Rebuild();
    // 188 padded width, 80 of it used: the row starts 54 in.
    EXPECT_NEAR(Corner(a).x, 50 + 5 + 54, 1e-3f);
}

// A child moved by hand stays where it was put until the row has a reason to be laid
// again; each reason lays it again.
TEST_F(HorizontalLayouts, FramesLayTheRowAgainOnlyAfterAChange) {
    // Make is handed the two children of the current round. The lambdas that need the container or
    // the layout reach them through the fixture when they are called, so they see the objects of
    // the latest SetUp.
    struct Change {
        const char* Name;
        std::function<void(RectTransform& a, RectTransform& b)> Make;
    };
    const Change changes[] = {
        {"child resized",
         [](RectTransform&, RectTransform& b) {
             b.SetSizeDelta({25, 40});
         }},
        {"child pivot",
         [](RectTransform&, RectTransform& b) {
             b.SetPivot({0, 0});
         }},
        {"child added",
         [&](RectTransform&, RectTransform&) {
             Child("C", {10, 10});
         }},
        {"child deactivated", [](RectTransform&, RectTransform& b) { b.GetGameObject().SetActive(false); }},
        {"children reordered",
         [&](RectTransform& a, RectTransform&) {
             a.SetParent(nullptr, KeepWorld::No);
             a.SetParent(&container->GetTransform(), KeepWorld::No);
         }},
        {"container resized",
         [&](RectTransform&, RectTransform&) {
             // Fitting goes off so that the 300 holds, and the centred alignment makes A's place
             // depend on the width.
             layout->SetFitsWidth(false);
             layout->SetChildAlignment(Alignment::UpperCenter);
             RectOf(*container).SetSizeDelta({300, 100});
         }},
        {"spacing", [&](RectTransform&, RectTransform&) { layout->SetSpacing(30); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        // Builds a new scene and row for each change, so that one change, such as fitting switched
        // off, does not carry over into the next round.
        SetUp();
        RectTransform& a = Child("A", {50, 40});
        RectTransform& b = Child("B", {20, 40});
        Step();
        Vector2 laid = RectOf(a.GetGameObject()).AnchoredPosition();
        // The shift of 33 serves as a marker. Many of the changes leave A's own place in the row
        // as it was, so only the vanished shift shows that the row was laid again.
        a.SetAnchoredPosition(laid + Vector2{0, 33});
        Step();
        EXPECT_EQ(a.AnchoredPosition(), laid + Vector2(0, 33)) << "nothing changed: the row is left alone";
        change.Make(a, b);
        Step();
        EXPECT_NE(a.AnchoredPosition(), laid + Vector2(0, 33)) << "the row was laid again";
    }
}

} // namespace
} // namespace hog
