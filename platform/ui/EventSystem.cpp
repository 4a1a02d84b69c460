/*
 * Turns each frame's primary pointer and keyboard input into presses, clicks, drags, hover and
 * typing for UI elements. Process runs as a frame step: it hit-tests the drawn graphics, routes
 * press, drag and release in that order, tells the registered selectables their pointer state, and
 * last lets the focused text input handle the keyboard. The gesture is shared between the routing
 * methods through pressed, dragCandidate and dragging, which a press sets up and a release clears.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/ComponentCast.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasDrawOrder.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextInput.h"

#include <algorithm>

namespace hog {
namespace {

Selectable* NearestSelectable(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent())
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->IsActiveAndEnabled()) return s;
    return nullptr;
}

Component* NearestDragHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent())
        for (auto& c : o->Components())
            if (ComponentCast<DragHandler>(c.get()) && c->IsActiveAndEnabled()) return c.get();
    return nullptr;
}

} // namespace

EventSystem::EventSystem() : engine(&Engine::Current()) {
    frameStepId = engine->AddFrameStep(FramePhase::AfterRoutines, [this] { Process(); });
}

// The step captures this object, so it must be removed before the object goes, and from the engine
// it was added to.
EventSystem::~EventSystem() { engine->RemoveFrameStep(frameStepId); }

EventSystem& EventSystem::Current() { return Engine::Current().Statics<EventSystem>(); }

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    return HitsAmong(ScreenGraphicsInDrawOrder(), screenPoint);
}

std::vector<Graphic*> EventSystem::HitsAmong(const std::vector<DrawnGraphic>& drawn, Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    // Draw order is back to front, so walking it in reverse finds the top-most hit first.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (!it->Groups.BlocksRaycasts || !it->Element->RaycastTarget()) continue;
        if (it->Clip && !it->Clip->Contains(screenPoint)) continue;
        if (it->Element->ContainsScreenPoint(screenPoint)) hits.push_back(it->Element);
    }
    return hits;
}

bool EventSystem::IsPointerOverUIObject() { return !Current().RaycastAll(Input::PointerPosition()).empty(); }

void EventSystem::SetFocus(TextInput* input) { focused.Reset(input); }

bool EventSystem::ShortcutKeyDown(std::string_view key) {
    if (!Input::KeyDown(key)) return false;
    const TextInput* input = Current().Focused();
    // The same condition as in Process: a focused field that is inactive or not interactable
    // handles no keys, so they still count as shortcuts.
    bool typing = input && input->IsActiveAndEnabled() && input->IsInteractable();
    return !(typing && TextInput::TakesKey(key));
}

void EventSystem::Register(Selectable& selectable) {
    if (std::find(selectables.begin(), selectables.end(), &selectable) == selectables.end())
        selectables.emplace_back(&selectable);
}

void EventSystem::Unregister(Selectable& selectable) {
    std::erase_if(selectables, [&selectable](const Handle<Selectable>& h) { return h.Get() == &selectable; });
    // A selectable that leaves during its own press then gets no click on release.
    if (pressed == &selectable) pressed.Reset();
}

void EventSystem::Process() {
    std::erase_if(selectables, [](const Handle<Selectable>& h) { return !h; });
    Vector2 pointer = Input::PointerPosition();
    std::vector<Graphic*> hits = RaycastAll(pointer);
    GameObject* top = hits.empty() ? nullptr : &hits.front()->GetGameObject();

    // The press is routed before the release, so a down and an up within one frame can still make
    // a click.
    if (Input::PrimaryDown()) RoutePress(top);
    if (Input::PrimaryDown() || Input::PrimaryHeld()) RouteDrag(pointer);
    if (Input::PrimaryUp()) {
        RouteRelease(top);
    } else if (!Input::PrimaryDown() && !Input::PrimaryHeld()) {
        // Released without an edge (input lost): the gesture ends without a click.
        pressed.Reset();
        dragCandidate.Reset();
        dragging = false;
    }
    lastPointer = pointer;
    InformSelectables(top);

    if (TextInput* input = focused.Get()) {
        if (input->IsActiveAndEnabled() && input->IsInteractable())
            input->HandleKeyboard();
        else
            focused.Reset();
    }
}

void EventSystem::RoutePress(GameObject* top) {
    Selectable* target = NearestSelectable(top);
    pressed.Reset(target);
    dragCandidate.Reset(NearestDragHandler(top));
    dragging = false;
    pressPosition = lastPointer = Input::PointerPosition();
    // Pressing the focused field again keeps its focus; pressing another selectable, or nothing (a
    // null target), drops it.
    if (focused && focused.Get() != target) focused.Reset();
}

void EventSystem::RouteDrag(Vector2 pointer) {
    Component* handlerComponent = dragCandidate.Get();
    auto* handler = ComponentCast<DragHandler>(handlerComponent);
    if (!handler) return;
    if (!dragging) {
        if ((pointer - pressPosition).Length() < dragThreshold) return;
        dragging = true;
        pressed.Reset();
        handler->OnBeginDrag();
        // The first delta covers the whole way since the press, so the movement below the
        // threshold is not lost. With the default of 10, going from (100, 100) to (106, 108) is a
        // length of 10 and starts the drag with (6, 8); a next position of (110, 108) adds (4, 0).
        handler->OnDrag(pointer - pressPosition);
        return;
    }
    handler->OnDrag(pointer - lastPointer);
}

// A click needs the nearest selectable under the release to be the pressed one, so letting go over
// another child of the same button still clicks it.
void EventSystem::RouteRelease(GameObject* top) {
    if (dragging) {
        if (auto* handler = ComponentCast<DragHandler>(dragCandidate.Get())) handler->OnEndDrag();
    } else if (Selectable* target = pressed.Get(); target && NearestSelectable(top) == target) {
        target->OnPointerClick();
    }
    pressed.Reset();
    dragCandidate.Reset();
    dragging = false;
}

void EventSystem::InformSelectables(GameObject* top) {
    // Hover takes in the active selectables of all ancestors, while a press goes to the nearest
    // one alone.
    std::vector<Selectable*> hovered;
    for (GameObject* o = top; o; o = o->Parent())
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->IsActiveAndEnabled()) hovered.push_back(s);
    // Handlers run by the state changes may enable or disable selectables.
    auto snapshot = selectables;
    for (auto& handle : snapshot) {
        Selectable* s = handle.Get();
        if (!s || !s->IsActiveAndEnabled()) continue;
        bool inside = std::find(hovered.begin(), hovered.end(), s) != hovered.end();
        s->SetPointerState({inside, pressed == s, focused.Get() == s});
    }
}

} // namespace hog
