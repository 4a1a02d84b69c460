#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/render/Alignment.h"

#include <optional>
#include <vector>

namespace hog {

class RectTransform;

// Space kept free inside a layout container's edges.
struct Padding {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;

    void VisitFields(FieldVisitor& visitor);
};

// Places the container's active children in a row, left to right in child order, each
// at its own size, separated by the spacing. With width fitting on, the container's
// width becomes that of the row plus padding (growing around its pivot), so a scroll
// view's content follows its entries. The row is rebuilt on demand, and in a frame after
// a child came, went, or changed its size or pivot, or the container or layout changed.
class HorizontalLayoutGroup : public Component {
    HOG_COMPONENT(HorizontalLayoutGroup)
public:
    const Padding& GetPadding() const { return padding; }
    void SetPadding(const Padding& value) { padding = value; }
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }
    // Where the row sits inside the padded area; across it, where each child sits.
    Alignment ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(Alignment value) { childAlignment = value; }
    bool FitsWidth() const { return fitWidth; }
    void SetFitsWidth(bool value) { fitWidth = value; }

    // Lays the children out now, after children were added, removed or resized.
    void Rebuild();

    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Padding padding;
    float spacing = 0;
    Alignment childAlignment = Alignment::UpperLeft;
    bool fitWidth = true;
    // What the row was last laid out from.
    struct Source {
        struct Child {
            const RectTransform* Rect;
            Vector2 Size;
            Vector2 Pivot;
            bool operator==(const Child&) const = default;
        };
        Vector2 ContainerSize;
        float Edges[4];
        float Spacing;
        Alignment ChildAlignment;
        bool FitWidth;
        std::vector<Child> Children;
        bool operator==(const Source&) const = default;
    };
    Source CurrentSource() const;
    std::optional<Source> laidFrom;
};

} // namespace hog
