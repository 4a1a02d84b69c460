#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/render/Alignment.h"

#include <string>

namespace hog {

// Text placed in the scene rather than on the UI: it moves, scales and sorts with the
// sprites around it. The backend draws it with the default font.
class WorldText : public Component {
    HOG_COMPONENT(WorldText)
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // Line height in world units, before the object's scale.
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value; }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    // Which point of the text block sits at the object's position.
    Alignment GetAlignment() const { return alignment; }
    void SetAlignment(Alignment value) { alignment = value; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    std::string text;
    float fontSize = 1;
    Color color = Color::White();
    int sortingOrder = 0;
    Alignment alignment = Alignment::MiddleCenter;
};

} // namespace hog
