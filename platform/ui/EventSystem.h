#pragma once

#include "platform/core/Handle.h"
#include "platform/math/Vector.h"
#include "platform/ui/CanvasDrawOrder.h"

#include <string_view>
#include <vector>

namespace hog {

class Component;
class Engine;
class GameObject;
class Graphic;
class Selectable;
class TextInput;

// The UI's hit test and input routing, one per engine run. Once a frame, in the
// AfterRoutines phase (after the per-frame steps, so their own pointer tests see the
// frame's input first), it routes the primary pointer:
// - hover: the selectables on the top-most hit element and its ancestors are highlighted;
// - down: the nearest selectable above the top-most hit is pressed; a press elsewhere
//   takes the keyboard focus away;
// - moving past the drag threshold while held hands the gesture to the nearest drag
//   handler above the hit, and the press ends without a click;
// - up over the pressed selectable clicks it.
// The focused text input then receives the frame's keys and typed text.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The running engine's event system.
    static EventSystem& Current();

    // Every element under the screen point that takes pointer input, top-most first:
    // higher canvases first, within a canvas later-drawn elements first. Inactive
    // elements, subtrees of groups that do not block raycasts and points outside the
    // masks above an element do not count.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    // The same among graphics already in draw order.
    static std::vector<Graphic*> HitsAmong(const std::vector<DrawnGraphic>& drawn, Vector2 screenPoint);
    // Whether the current pointer position is over any such element.
    static bool IsPointerOverUIObject();

    TextInput* Focused() const { return focused.Get(); }
    // Whether the key went down this frame for the game's keyboard shortcuts: a key the
    // focused text field takes is typing, not a shortcut.
    static bool ShortcutKeyDown(std::string_view key);
    // Null takes the focus away.
    void SetFocus(TextInput* input);

    // Pointer movement, in screen pixels, after which a press becomes a drag.
    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float pixels) { dragThreshold = pixels; }

    // Enabled selectables, which the routing keeps informed.
    void Register(Selectable& selectable);
    void Unregister(Selectable& selectable);

    // One routing pass over this frame's input; the engine runs it every frame.
    void Process();

private:
    void RoutePress(GameObject* top);
    void RouteDrag(Vector2 pointer);
    void RouteRelease(GameObject* top);
    void InformSelectables(GameObject* top);

    Engine* engine;
    int frameStepId = 0;
    float dragThreshold = 10;
    std::vector<Handle<Selectable>> selectables;
    Handle<TextInput> focused;

    // The gesture of the primary pointer since its press.
    Handle<Selectable> pressed;
    Handle<Component> dragCandidate;
    bool dragging = false;
    Vector2 pressPosition;
    Vector2 lastPointer;
};

} // namespace hog
