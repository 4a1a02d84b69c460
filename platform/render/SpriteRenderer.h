#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

#include <memory>

namespace hog {

class Sprite;

// Draws a sprite at its object's place in the world. Higher sorting orders are drawn
// over lower ones; see DrawOrder for the whole rule.
class SpriteRenderer : public Component {
    HOG_COMPONENT(SpriteRenderer)
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
    // Multiplies the picture's colours; alpha 0 is invisible.
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    // Mirrors the picture about its pivot.
    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }

    // The picture's sprite bounds, flips applied, in the object's local space; empty
    // (zero size at the pivot) without a sprite.
    Bounds LocalBounds() const;
    // The world axis-aligned box around the drawn picture; z is the object's world z.
    Bounds WorldBounds() const;

    void VisitFields(FieldVisitor& visitor) override;

private:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

} // namespace hog
