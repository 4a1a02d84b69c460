/*
 * Keeps a screen-space root canvas stretched over its anchors' share of the screen at the right
 * scale, and lists those roots in draw order. Enabling and disabling maintain a list of handles
 * per engine, which ScreenCanvases filters and sorts. A new mode or reference, creation and
 * enabling fit the rectangle at once; OnUpdate compares it with the values remembered from the
 * last fit and fits again when they differ. Changes that can alter the draw order also advance
 * HierarchyRevision.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/ComponentCast.h"
#include "platform/core/Engine.h"
#include "platform/core/HierarchyRevision.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(Canvas)

namespace {

// The enabled canvases of the run, in the order they were enabled, so that the hit
// test, asked several times a frame, never walks the whole scene to find them.
struct EnabledCanvases {
    std::vector<Handle<Canvas>> List;
};

std::vector<Handle<Canvas>>& EnabledList() { return Engine::Current().Statics<EnabledCanvases>().List; }

} // namespace

// Which canvases are screen roots, and in what order, is part of the kept draw order.
void Canvas::SetRenderMode(RenderMode value) {
    renderMode = value;
    HierarchyRevision::Advance();
    FitToScreen();
}

void Canvas::SetSortingOrder(int value) {
    sortingOrder = value;
    HierarchyRevision::Advance();
}

bool Canvas::IsRoot() const {
    GameObject* parent = GetGameObject().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>(IncludeInactive::Yes);
}

std::vector<Canvas*> Canvas::ScreenCanvases() {
    std::vector<Canvas*> canvases;
    for (const Handle<Canvas>& handle : EnabledList())
        if (Canvas* c = handle.Get(); c && c->renderMode == RenderMode::ScreenSpace && c->IsRoot())
            canvases.push_back(c);
    // The sort must be stable: canvases of equal order keep their order of enabling, so the one
    // enabled later stays later in the list and is drawn on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void Canvas::FitToScreen() {
    if (renderMode != RenderMode::ScreenSpace || !IsRoot()) return;
    auto* rect = ComponentCast<RectTransform>(&GetTransform());
    if (!rect) return;
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    FitToAnchors(*rect);
}

void Canvas::FitToAnchors(RectTransform& rect) {
    Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    float scale = ScaleFactor();
    Vector2 low = rect.AnchorMin(), high = rect.AnchorMax();
    // The anchors span their part of the screen in pixels; the rectangle spans it in canvas units.
    Vector2 anchored{screen.x * (high.x - low.x), screen.y * (high.y - low.y)};
    // The size delta is what the rectangle adds to its anchors' span, so it is the size in units
    // minus the span in pixels. On a full 1920×1080 screen at scale 1.5 that is 1280×720 minus
    // 1920×1080, or (-640, -360); the local scale of 1.5 then brings the 1280×720 units back to
    // the whole screen.
    rect.SetSizeDelta(anchored / scale - anchored);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    rect.SetLocalRotation(0);
    rect.SetLocalScale({scale, scale, 1});
    fittedScreen = screen;
    fittedAnchors = {low, high};
    fittedSizeDelta = rect.SizeDelta();
}

bool Canvas::FitsStill(const RectTransform& rect) const {
    return fittedScreen.x == static_cast<float>(Screen::Width()) &&
           fittedScreen.y == static_cast<float>(Screen::Height()) && fittedAnchors[0] == rect.AnchorMin() &&
           fittedAnchors[1] == rect.AnchorMax() && fittedSizeDelta == rect.SizeDelta() &&
           rect.AnchoredPosition() == Vector2{};
}

float Canvas::ScaleFactor() const {
    float reference = std::min(referenceResolution.x, referenceResolution.y);
    float shorter = static_cast<float>(std::min(Screen::Width(), Screen::Height()));
    // Without a positive side on both there is no ratio, so units stay pixels. Otherwise a
    // 1280×720 reference on a 1920×1080 screen gives 1080 / 720 = 1.5, and the same on 1080×1920,
    // since only the shorter sides count.
    if (!(reference > 0) || !(shorter > 0)) return 1;
    return shorter / reference;
}

void Canvas::SetReferenceResolution(Vector2 value) {
    referenceResolution = value;
    // FitsStill does not compare the reference, so OnUpdate would not notice the new one by
    // itself.
    FitToScreen();
}

void Canvas::OnUpdate() {
    if (renderMode != RenderMode::ScreenSpace || !IsRoot()) return;
    auto* rect = ComponentCast<RectTransform>(&GetTransform());
    if (rect && !FitsStill(*rect)) FitToAnchors(*rect);
}

void Canvas::OnCreate() {
    if (!ComponentCast<RectTransform>(&GetTransform()))
        Log::Warning(fmt::format("{}: a canvas needs a rect transform; its elements are neither drawn nor hit",
                                 DescribeForLog()),
                     this);
    FitToScreen();
}

void Canvas::OnEnable() {
    FitToScreen();
    EnabledList().emplace_back(this);
    HierarchyRevision::Advance();
}

void Canvas::OnDisable() {
    std::erase_if(EnabledList(), [this](const Handle<Canvas>& h) { return !h || h.Get() == this; });
    HierarchyRevision::Advance();
}

void Canvas::VisitFields(FieldVisitor& visitor) {
    visitor.Field("renderMode", renderMode);
    visitor.Field("sortingOrder", sortingOrder);
    visitor.Field("referenceResolution", referenceResolution);
    // The visitor may have written a new mode or order straight into the fields, past the setters.
    HierarchyRevision::Advance();
}

} // namespace hog
