#pragma once

#include "platform/math/Vector.h"
#include "platform/ui/CanvasGroup.h"

#include <optional>
#include <vector>

namespace hog {

class Canvas;
class Graphic;

// One element as it is drawn: what the groups above it allow and the clip of the
// masks above it (in the canvas's world space, axis-aligned), if any.
struct DrawnGraphic {
    Graphic* Element = nullptr;
    Canvas* Root = nullptr;
    GroupState Groups;
    std::optional<Rect> Clip;
};

// The enabled graphics of a canvas's active subtree, back to front: parents before
// their children, earlier siblings before later ones.
std::vector<DrawnGraphic> GraphicsInDrawOrder(Canvas& canvas);
// The same over every root screen-space canvas, back to front.
std::vector<DrawnGraphic> ScreenGraphicsInDrawOrder();

} // namespace hog
