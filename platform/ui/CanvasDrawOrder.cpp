/*
 * Lists the graphics of one canvas or of the whole screen back to front, with the group state and
 * clip that apply to each. A depth-first walk first records a shape, whose entries refer to group
 * and clip nodes by index; Resolve then reads the current placements and group values into those
 * nodes. The screen's shape is kept and walked again only when HierarchyRevision has moved, while
 * resolving happens on every call, so a moved mask or a fading group shows without a new walk.
 */
#include "platform/ui/CanvasDrawOrder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HierarchyRevision.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstdint>

namespace hog {
namespace {

// The smallest upright box around the four corners, so a rotated mask clips to its bounding box
// rather than to its own outline.
Rect WorldBounds(const RectTransform& rect) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    Vector2 low = corners[0].XY(), high = corners[0].XY();
    for (const Vector3& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect Intersect(Rect a, Rect b) {
    float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    // Disjoint rectangles give zero size instead of a negative one: spans 0 to 10 and 20 to 30
    // give x 20 and width max(0, 10 - 20) = 0.
    return {x, y, std::max(0.0f, xMax - x), std::max(0.0f, yMax - y)};
}

// The draw order as the hierarchy makes it, without what placements and group values
// decide: those are read from the recorded objects each time it is asked.
struct DrawOrderShape {
    struct Entry {
        Graphic* Element;
        Canvas* Root;
        size_t Group;
        std::optional<size_t> Clip;
    };
    // An object with canvas groups, or a canvas's own object with what lies above it.
    struct GroupNode {
        const GameObject* Object;
        std::optional<size_t> Parent;
    };
    // An enabled mask, inside the masks above it.
    struct ClipNode {
        const RectTransform* Mask;
        std::optional<size_t> Parent;
    };
    std::vector<Entry> Entries;
    std::vector<GroupNode> Groups;
    std::vector<ClipNode> Clips;

    void Add(Canvas& canvas) {
        GameObject& object = canvas.GetGameObject();
        if (!object.ActiveInHierarchy()) return;
        // The canvas's own object gets a node even without a group component. Having no parent
        // index, it makes Resolve fetch the state above the canvas from the scene.
        Groups.push_back({&object, std::nullopt});
        CollectOwn(object, canvas, Groups.size() - 1, std::nullopt);
    }

    std::vector<DrawnGraphic> Resolve() const {
        std::vector<GroupState> groups;
        groups.reserve(Groups.size());
        // One pass is enough: a node is recorded after its parent, so the parent's state is
        // already computed when its index is looked up. The clips below rely on the same order.
        for (const GroupNode& node : Groups) {
            GroupState above = node.Parent             ? groups[*node.Parent]
                               : node.Object->Parent() ? CanvasGroup::Resolve(*node.Object->Parent())
                                                       : GroupState{};
            groups.push_back(CanvasGroup::Below(*node.Object, above));
        }
        std::vector<Rect> clips;
        clips.reserve(Clips.size());
        for (const ClipNode& node : Clips) {
            Rect bounds = WorldBounds(*node.Mask);
            clips.push_back(node.Parent ? Intersect(clips[*node.Parent], bounds) : bounds);
        }
        std::vector<DrawnGraphic> out;
        out.reserve(Entries.size());
        for (const Entry& e : Entries)
            out.push_back(
                {e.Element, e.Root, groups[e.Group], e.Clip ? std::optional<Rect>(clips[*e.Clip]) : std::nullopt});
        return out;
    }

private:
    void Collect(GameObject& object, Canvas& root, size_t group, std::optional<size_t> clip) {
        if (!object.ActiveInHierarchy()) return;
        if (object.GetComponent<CanvasGroup>()) {
            Groups.push_back({&object, group});
            group = Groups.size() - 1;
        }
        CollectOwn(object, root, group, clip);
    }

    void CollectOwn(GameObject& object, Canvas& root, size_t group, std::optional<size_t> clip) {
        if (auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled())
            if (auto* rect = ComponentCast<RectTransform>(&object.GetTransform())) {
                Clips.push_back({rect, clip});
                clip = Clips.size() - 1;
            }
        // Own graphics go in before the children's, which puts a parent behind its children. The
        // clip was updated just above, so a mask also clips the graphics on its own object.
        for (Graphic* graphic : object.GetComponents<Graphic>())
            if (graphic->IsActiveAndEnabled() && graphic->GetRectTransform())
                Entries.push_back({graphic, &root, group, clip});
        for (auto& child : object.Children()) Collect(*child, root, group, clip);
    }
};

// The screen canvases' shape, kept until the hierarchy changes.
struct KeptScreenDrawOrder {
    std::optional<uint64_t> Revision;
    DrawOrderShape Shape;
};

} // namespace

std::vector<DrawnGraphic> GraphicsInDrawOrder(Canvas& canvas) {
    DrawOrderShape shape;
    shape.Add(canvas);
    return shape.Resolve();
}

std::vector<DrawnGraphic> ScreenGraphicsInDrawOrder() {
    KeptScreenDrawOrder& kept = Engine::Current().Statics<KeptScreenDrawOrder>();
    uint64_t now = HierarchyRevision::Current();
    // The shape holds raw pointers, so it is resolved only while the revision it was built at
    // still stands. An empty revision is unequal to any number, which makes the first call build
    // the shape.
    if (kept.Revision != now) {
        kept.Shape = {};
        for (Canvas* canvas : Canvas::ScreenCanvases()) kept.Shape.Add(*canvas);
        kept.Revision = now;
    }
    return kept.Shape.Resolve();
}

} // namespace hog
