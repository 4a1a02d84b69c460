/*
 * Loads a sprite from a .png or .svg picture: it enforces the size limits, finds the pixel size,
 * then applies optional settings from a JSON file beside the picture. A problem with the picture
 * throws AssetError and stops the load, whereas a problem with the settings is logged and defaults
 * stand in. An SVG's text is read once, and serves both the element limit and the size. Pixel
 * size, pixels per unit and pivot together then determine the sprite's local bounds.
 */
#include "platform/render/Sprite.h"

#include "platform/files/AtomicFile.h"

#include "platform/core/Log.h"
#include "platform/render/ImageSize.h"
#include "platform/render/SvgRoot.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

namespace hog {
namespace {

std::string LowerExtension(const std::string& contentPath) {
    std::string extension = std::filesystem::path(contentPath).extension().string();
    // Lower case lets "Hero.PNG" match ".png". The parameter is unsigned char because std::tolower
    // is undefined for negative values other than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

struct SpriteSettings {
    float PixelsPerUnit = Sprite::DefaultPixelsPerUnit;
    Vector2 Pivot{0.5f, 0.5f};
};

// The number as a float, or NaN when it is not a number or lies outside a float's range.
float FloatOf(const nlohmann::ordered_json& value) {
    // The range is tested as a double, before narrowing: 1e300 is beyond the largest float and
    // gives NaN. The negated comparison also turns a NaN input away.
    if (!value.is_number() || !(std::fabs(value.get<double>()) <= std::numeric_limits<float>::max())) return NAN;
    return value.get<float>();
}

// A broken sidecar leaves the picture usable: each bad value is logged and its default kept.
SpriteSettings ReadSidecar(AssetDatabase& database, const std::string& sidecarPath) {
    SpriteSettings settings;
    JsonFile file = JsonFile::Read(database.FullPath(sidecarPath));
    // Settings are optional, so a missing file gives the defaults without a log line. The test
    // relies on this exact text: if JsonFile worded it differently, each sprite without settings
    // would log an error.
    if (file.Problem == "file not found") return settings;
    auto complain = [&](std::string_view key, std::string_view reason) {
        Log::Error(fmt::format("sprite settings {}: {}: {}; using the default", sidecarPath, key, reason));
    };
    if (!file.Problem.empty()) {
        Log::Error(fmt::format("sprite settings {}: {}; using the defaults", sidecarPath, file.Problem));
        return settings;
    }
    if (!file.Document.is_object()) {
        Log::Error(fmt::format("sprite settings {}: not a JSON object; using the defaults", sidecarPath));
        return settings;
    }
    for (auto& [key, value] : file.Document.items()) {
        if (key == "pixelsPerUnit") {
            // Positive once it is a float too: 1e-300 would become 0 and 1e300 infinity.
            const float read = FloatOf(value);
            // NaN fails the first comparison, so non-numbers and values out of range take the same
            // path to the complaint as zero and negative numbers.
            if (read > 0 && std::isfinite(read))
                settings.PixelsPerUnit = read;
            else
                complain(key, fmt::format("must be a positive number, got {}", value.dump()));
        } else if (key == "pivot") {
            // A wrong type or length becomes NaN, so the single check below covers every bad form.
            // The pivot is replaced as a pair or not at all, and values outside 0 to 1 are
            // accepted.
            const Vector2 read = value.is_array() && value.size() == 2 ? Vector2{FloatOf(value[0]), FloatOf(value[1])}
                                                                       : Vector2{NAN, NAN};
            if (std::isfinite(read.x) && std::isfinite(read.y))
                settings.Pivot = read;
            else
                complain(key, fmt::format("must be [x, y], got {}", value.dump()));
        } else {
            Log::Warning(fmt::format("sprite settings {}: unknown key \"{}\" ignored", sidecarPath, key));
        }
    }
    return settings;
}

// Refuses a file larger than a picture, or than an SVG picture when it is one, may hold.
void RefuseOversized(const std::string& contentPath, const std::filesystem::path& file, bool svg) {
    std::error_code unreadable;
    const auto bytes = std::filesystem::file_size(file, unreadable);
    // A size that cannot be had, as for a missing file, is not reported here; the callers go on to
    // raise their own error for it.
    if (unreadable) return;
    if (bytes > Sprite::MaximumFileBytes)
        throw AssetError(fmt::format("sprite {}: {} bytes, more than the {} a picture may hold", contentPath, bytes,
                                     Sprite::MaximumFileBytes));
    if (svg && bytes > Sprite::MaximumSvgBytes)
        throw AssetError(fmt::format("sprite {}: {} bytes, more than the {} an SVG picture may hold", contentPath,
                                     bytes, Sprite::MaximumSvgBytes));
}

// The SVG's text, refused when it holds more than a picture may; nothing for a missing
// file. The read itself finds a file too large, so the size is asked only then.
std::optional<std::string> ReadSvgWithinLimits(const std::string& contentPath, const std::filesystem::path& file) {
    std::optional<std::string> text;
    try {
        text = ReadFileText(file, Sprite::MaximumSvgBytes);
    } catch (const FileTooLarge& e) {
        // This normally throws, with the actual byte count and the limit that was passed. The
        // throw after it covers a size that cannot be read, or a file that has shrunk in the
        // meantime.
        RefuseOversized(contentPath, file, true);
        throw AssetError(fmt::format("sprite {}: {}", contentPath, e.what()));
    } catch (const std::exception& e) {
        throw AssetError(fmt::format("sprite {}: {}", contentPath, e.what()));
    }
    // An empty result sends LoadAsset on to ReadImageSize, which reports the missing file.
    if (!text) return text;
    size_t elements = 0;
    // Counts each '<' followed by a letter, without parsing, so closing tags, comment openings and
    // declarations are passed over: "<svg><g></g></svg>" counts 2. A tag written inside a comment
    // counts as well.
    for (size_t at = text->find('<'); at != std::string::npos; at = text->find('<', at + 1))
        if (at + 1 < text->size() && std::isalpha(static_cast<unsigned char>((*text)[at + 1]))) ++elements;
    if (elements > Sprite::MaximumSvgElements)
        throw AssetError(fmt::format("sprite {}: {} elements, more than the {} an SVG picture may hold", contentPath,
                                     elements, Sprite::MaximumSvgElements));
    return text;
}

} // namespace

Sprite::Sprite(std::string name_, Vector2 pixelSize_, float pixelsPerUnit_, Vector2 pivot_)
    : name(std::move(name_)),
      pixelSize(pixelSize_),
      pixelsPerUnit(pixelsPerUnit_),
      pivot(pivot_) {
    // LocalBounds divides by this value. The assert disappears in builds with NDEBUG, so callers
    // must keep the rule themselves; ReadSidecar does so by accepting only positive finite
    // numbers.
    assert(pixelsPerUnit > 0 && "a sprite needs a positive pixels-per-unit");
}

std::shared_ptr<Sprite> Sprite::Make(std::string name, float widthPixels, float heightPixels, float pixelsPerUnit,
                                     Vector2 pivot) {
    return std::make_shared<Sprite>(std::move(name), Vector2{widthPixels, heightPixels}, pixelsPerUnit, pivot);
}

std::shared_ptr<Sprite> Sprite::LoadAsset(AssetDatabase& database, const std::string& contentPath) {
    std::string extension = LowerExtension(contentPath);
    if (extension != ".png" && extension != ".svg")
        throw AssetError(fmt::format("sprite {}: not a .png or .svg file", contentPath));
    std::filesystem::path file = database.FullPath(contentPath);
    bool png = extension == ".png";
    std::optional<std::string> svg;
    // Only the header of a PNG is read for its size, so the length of the file has to be asked for
    // separately.
    if (png)
        RefuseOversized(contentPath, file, false);
    else
        svg = ReadSvgWithinLimits(contentPath, file);
    Vector2 size;
    try {
        // The SVG read for its limits gives its size too, without opening it again.
        size = svg ? SvgSize(ReadSvgRoot(*svg)) : ReadImageSize(file, png ? ImageFormat::Png : ImageFormat::Svg);
    } catch (const std::runtime_error& e) {
        throw AssetError(fmt::format("sprite {}: {}", contentPath, e.what()));
    }
    // The sides come from the header, so a picture too large is refused without being decoded.
    // This limit applies to PNG files only.
    if (png && (size.x > MaximumPngSide || size.y > MaximumPngSide))
        throw AssetError(fmt::format("sprite {}: {}x{} pixels, more than {} on a side", contentPath, size.x, size.y,
                                     MaximumPngSide));
    // The whole file name is kept: "art/hero.png" looks for "art/hero.png.sprite.json", so a
    // hero.svg beside it has settings of its own. The sprite itself is named "hero". Reading the
    // settings last means a refused picture logs nothing about them.
    SpriteSettings settings = ReadSidecar(database, contentPath + ".sprite.json");
    return std::make_shared<Sprite>(std::filesystem::path(contentPath).stem().string(), size, settings.PixelsPerUnit,
                                    settings.Pivot);
}

// The pivot sits at the local origin, so the centre is offset by the pivot's distance from the
// middle. A 200 by 100 picture at 100 pixels per unit is 2 by 1 units; with pivot (0.5, 0) its
// centre is (0, 0.5).
Bounds Sprite::LocalBounds() const {
    Vector2 size = pixelSize / pixelsPerUnit;
    Vector2 center = Vector2::Scale(Vector2{0.5f, 0.5f} - pivot, size);
    return {Vector3(center), Vector3(size)};
}

} // namespace hog
