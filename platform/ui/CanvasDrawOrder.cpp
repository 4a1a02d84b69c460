#include "platform/ui/CanvasDrawOrder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace hog {
namespace {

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
    return {x, y, std::max(0.0f, xMax - x), std::max(0.0f, yMax - y)};
}

void Collect(GameObject& object, Canvas& root, GroupState parents, std::optional<Rect> clip,
             std::vector<DrawnGraphic>& out) {
    if (!object.ActiveInHierarchy()) return;
    GroupState groups = CanvasGroup::Below(object, parents);
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled())
        if (auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform())) {
            Rect bounds = WorldBounds(*rect);
            clip = clip ? Intersect(*clip, bounds) : bounds;
        }
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->IsActiveAndEnabled() && graphic->GetRectTransform()) out.push_back({graphic, &root, groups, clip});
    for (auto& child : object.Children()) Collect(*child, root, groups, clip, out);
}

} // namespace

std::vector<DrawnGraphic> GraphicsInDrawOrder(Canvas& canvas) {
    std::vector<DrawnGraphic> out;
    GameObject& object = canvas.GetGameObject();
    GroupState above = object.Parent() ? CanvasGroup::Resolve(*object.Parent()) : GroupState{};
    Collect(object, canvas, above, std::nullopt, out);
    return out;
}

std::vector<DrawnGraphic> ScreenGraphicsInDrawOrder() {
    std::vector<DrawnGraphic> out;
    for (Canvas* canvas : Canvas::ScreenCanvases()) {
        auto part = GraphicsInDrawOrder(*canvas);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

} // namespace hog
