#pragma once

#include "platform/ui/Graphic.h"

#include <array>
#include <memory>
#include <string_view>

namespace hog {

class Sprite;

template <class E>
struct EnumNames;

// Simple draws the whole picture; Filled draws the part the fill amount gives.
enum class ImageType { Simple, Filled };
// Horizontal fills from the left edge, Vertical from the bottom edge.
enum class FillMethod { Horizontal, Vertical };

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::string_view, 2> Names{"Simple", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 2> Names{"Horizontal", "Vertical"};
};

// A picture filling its rectangle, tinted by its colour; without a sprite, a plain
// rectangle of its colour. Filled images make progress bars.
class Image : public Graphic {
    HOG_COMPONENT(Image)
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
    ImageType Type() const { return type; }
    void SetType(ImageType value) { type = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    // 0 to 1.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    // Keeps the sprite's proportions inside the rectangle, placed by the pivot.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

    // What a backend draws: the part of the rectangle covered, in local space, and the
    // part of the sprite shown there, in fractions of the sprite (0 to 1).
    struct Region {
        Rect Local;
        Rect Uv{0, 0, 1, 1};
    };
    Region DrawRegion() const;

    void VisitFields(FieldVisitor& visitor) override;

private:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
};

} // namespace hog
