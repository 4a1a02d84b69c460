/*
 * Holds the kept screen draw order, ScreenGraphicsInDrawOrder, to the list that
 * GraphicsInDrawOrder gives canvas by canvas. Describe turns both lists into strings, so they
 * compare by value and a failure can be read. The fixture lays out one small tree on two canvases;
 * the change tests ask for the order once, alter something, and ask again. That first question
 * matters, because it leaves behind an order for the change to make stale.
 */
#include "platform/ui/CanvasDrawOrder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hog {
namespace {

// What one drawn element is, as comparable text.
std::string Describe(const DrawnGraphic& d) {
    // std::to_string writes a float with six decimals, so an alpha of 0.5 reads 0.500000; the
    // literal strings below depend on that.
    std::string text = d.Element->GetGameObject().Name() + " on " + d.Root->GetGameObject().Name() + " alpha " +
                       std::to_string(d.Groups.Alpha) + (d.Groups.BlocksRaycasts ? " blocks" : " passes");
    // An element under no mask gets no clip part, so gaining or losing a mask changes the text
    // even where the order stays the same.
    if (d.Clip)
        text += " clip " + std::to_string(d.Clip->x) + "," + std::to_string(d.Clip->y) + " " +
                std::to_string(d.Clip->width) + "x" + std::to_string(d.Clip->height);
    return text;
}

std::vector<std::string> Describe(const std::vector<DrawnGraphic>& drawn) {
    std::vector<std::string> out;
    for (const DrawnGraphic& d : drawn) out.push_back(Describe(d));
    return out;
}

// Canvas → Panel (group) → Viewport (mask, picture) → A, B; Canvas → Button; and a
// second canvas above with Top.
class KeptDrawOrder : public test::UiFixture {
protected:
    // Runs again for each row of the change table, so it has to assign every pointer member anew.
    void SetUp() override {
        UiFixture::SetUp();
        panel = &Element("Panel", {0, 0, 400, 300});
        group = &panel->AddComponent<CanvasGroup>();
        viewport = &Element("Viewport", *panel, {10, 10, 200, 100});
        viewport->AddComponent<Image>();
        mask = &viewport->AddComponent<RectMask>();
        a = &Element("A", *viewport, {0, 0, 50, 50});
        a->AddComponent<Image>();
        // B reaches from 150 to 250 in a viewport 200 wide. It overhangs the mask, yet is listed
        // with the mask's whole rectangle as its clip.
        b = &Element("B", *viewport, {150, 0, 100, 50});
        b->AddComponent<Image>();
        button = &Element("Button", {600, 20, 100, 40}).AddComponent<Image>();
        second = &MakeCanvas("Second", 1);
        Element("Top", second->GetGameObject(), {0, 500, 800, 100}).AddComponent<Image>();
        Step();
    }

    // The same order built afresh from each screen canvas.
    static std::vector<std::string> Fresh() {
        std::vector<DrawnGraphic> all;
        for (Canvas* c : Canvas::ScreenCanvases()) {
            auto part = GraphicsInDrawOrder(*c);
            all.insert(all.end(), part.begin(), part.end());
        }
        return Describe(all);
    }

    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* viewport = nullptr;
    RectMask* mask = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    Image* button = nullptr;
    Canvas* second = nullptr;
};

// Asks for the order from its destruction step, as game code may.
class OrderAtDestruction : public Component {
    HOG_COMPONENT(OrderAtDestruction)
public:
    // Into must be set before the object is destroyed. Text is stored rather than the elements, so
    // it can be read after they are gone.
    void OnDestroy() override { *Into = Describe(ScreenGraphicsInDrawOrder()); }
    std::vector<std::string>* Into = nullptr;
};

// Pins the order to literal text, where the other tests compare two computed lists. The clip comes
// from the viewport's 10, 10 offset in a panel at 0, 0.
TEST_F(KeptDrawOrder, StartsAsBuiltAfresh) {
    EXPECT_EQ(Describe(ScreenGraphicsInDrawOrder()),
              (std::vector<std::string>{
                  "Viewport on Canvas alpha 1.000000 blocks clip 10.000000,10.000000 200.000000x100.000000",
                  "A on Canvas alpha 1.000000 blocks clip 10.000000,10.000000 200.000000x100.000000",
                  "B on Canvas alpha 1.000000 blocks clip 10.000000,10.000000 200.000000x100.000000",
                  "Button on Canvas alpha 1.000000 blocks", "Top on Second alpha 1.000000 blocks"}));
}

// Each change, made after the order was kept, shows in the next answer.
TEST_F(KeptDrawOrder, FollowsEveryKindOfChange) {
    struct Change {
        const char* Name;
        std::function<void()> Make;
    };
    // The lambdas reach the fixture's members through this, so they act on the objects of the
    // latest SetUp, not on those alive when the table was built.
    const Change changes[] = {
        {"object deactivated", [&] { a->SetActive(false); }},
        {"parent deactivated", [&] { viewport->SetActive(false); }},
        {"graphic disabled", [&] { button->SetEnabled(false); }},
        {"graphic added", [&] { b->AddComponent<Image>(); }},
        {"object added",
         [&] {
             Element("New", *panel, {0, 0, 10, 10}).AddComponent<Image>();
         }},
        {"object destroyed at once", [&] { engine->DestroyImmediate(*b); }},
        {"component destroyed at the frame's end",
         [&] {
             // Destroy waits for the end of the frame, so a frame has to run before the lists are
             // compared.
             engine->Destroy(*button);
             Step();
         }},
        {"object moved to another canvas",
         [&] { a->GetTransform().SetParent(&second->GetGameObject().GetTransform()); }},
        {"mask disabled", [&] { mask->SetEnabled(false); }},
        {"mask added", [&] { a->AddComponent<RectMask>(); }},
        {"group added", [&] { b->AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }},
        {"group values",
         [&] {
             group->SetAlpha(0.5f);
             group->SetBlocksRaycasts(false);
         }},
        {"mask moved",
         [&] {
             // The order stays as it was here; only the clip rectangle of the masked elements
             // moves.
             RectOf(*viewport).SetAnchoredPosition({30, 40});
         }},
        {"sorting order", [&] { canvas->SetSortingOrder(5); }},
        {"render mode", [&] { second->SetRenderMode(RenderMode::WorldSpace); }},
        {"canvas disabled", [&] { canvas->SetEnabled(false); }},
        {"canvas object deactivated", [&] { second->GetGameObject().SetActive(false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        // Each row starts from a new tree, so changes do not pile up and objects destroyed by an
        // earlier row are replaced.
        SetUp();
        std::vector<std::string> before = Describe(ScreenGraphicsInDrawOrder());
        ASSERT_EQ(before, Fresh());
        change.Make();
        std::vector<std::string> after = Fresh();
        // Guards the next check: a change without visible effect would let a stale order pass.
        EXPECT_NE(after, before) << "the change must show in the order";
        EXPECT_EQ(Describe(ScreenGraphicsInDrawOrder()), after);
    }
}

// The destruction steps of an object's components run before the object leaves the tree:
// what they see has the destroyed graphics gone already.
TEST_F(KeptDrawOrder, DestructionStepsSeeTheDestroyedGraphicsGone) {
    std::vector<std::string> seen;
    b->AddComponent<OrderAtDestruction>().Into = &seen;
    // Asking now makes an order that still holds B: Viewport, A, B, Button and Top. Without B four
    // remain.
    ASSERT_EQ(Describe(ScreenGraphicsInDrawOrder()).size(), 5u);
    engine->DestroyImmediate(*b);
    EXPECT_EQ(seen, Fresh());
    EXPECT_EQ(seen.size(), 4u);
}

} // namespace
} // namespace hog
