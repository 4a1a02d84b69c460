#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Asset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace hog {

class AssetDatabase;

// A picture from a PNG or SVG file in the content directory, as the scene uses it: its
// size, how many of its pixels make one world unit and where its pivot lies. The
// backends rasterise the file themselves; this only reads the image's header.
//
// A sidecar file beside the image, named after the whole image file name
// ("sprites/candle.png.sprite.json"), may set {"pixelsPerUnit": N, "pivot": [x, y]}.
class Sprite : public Asset {
public:
    static constexpr float DefaultPixelsPerUnit = 100;
    // A picture file is refused before decoding when it is larger than this, or when a PNG
    // declares a side longer than this: decoding either would take memory a phone does not
    // have. The largest background is 4,096 pixels wide.
    static constexpr std::uintmax_t MaximumFileBytes = 32u << 20;
    static constexpr float MaximumPngSide = 8192;
    // Rasterising an SVG takes time that grows with its size and its elements, and cannot
    // be stopped once begun; the largest shipped picture is about 230 KB with 3,200
    // elements.
    static constexpr std::uintmax_t MaximumSvgBytes = 4u << 20;
    static constexpr size_t MaximumSvgElements = 50'000;

    // pivot is a fraction of the size from the lower left corner: (0.5, 0.5) is the centre.
    Sprite(std::string name, Vector2 pixelSize, float pixelsPerUnit, Vector2 pivot);

    // A sprite without a file, for scenes built in code.
    static std::shared_ptr<Sprite> Make(std::string name, float widthPixels, float heightPixels,
                                        float pixelsPerUnit = DefaultPixelsPerUnit, Vector2 pivot = {0.5f, 0.5f});

    // Throws AssetError naming the file and the reason when it is missing, unreadable,
    // over the limits above or has no size; a bad sidecar is logged and its values fall back to the defaults.
    static std::shared_ptr<Sprite> LoadAsset(AssetDatabase& database, const std::string& contentPath);

    // The image file's stem: "candle" for "sprites/candle.png".
    const std::string& Name() const { return name; }
    Vector2 PixelSize() const { return pixelSize; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    Vector2 Pivot() const { return pivot; }

    // The picture in its object's local space, in world units, relative to the pivot.
    Bounds LocalBounds() const;

private:
    std::string name;
    Vector2 pixelSize;
    float pixelsPerUnit;
    Vector2 pivot;
};

} // namespace hog
