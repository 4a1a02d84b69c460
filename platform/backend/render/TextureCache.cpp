/*
 * Keeps the textures of sprite files by content path, making them on demand. Get loads other
 * pictures once and sends SVGs through GetSvg, which picks the nearest raster and asks Make for a
 * better one when none fits. With workers, a raster goes from Make to a worker, then through one
 * TakeIn to the uploads and through the other into the picture's rasters; without them it is made
 * on the spot. A frame runs BeginFrame, the Get calls, then EndFrame, which advances the counter
 * that eviction measures by. A failure ends in Break, which bars the path for good.
 */
#include "platform/backend/render/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/AssetDatabase.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <thread>

namespace hog {
namespace {

bool IsSvg(const std::string& contentPath) {
    std::string extension = std::filesystem::path(contentPath).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

// Turns a drawn size into a whole longer side, signs ignored, rounded up so that the raster is not
// smaller than what is drawn within the limits: 100.3 gives 101, 5 gives 16 and 9000 gives 4096.
int Longest(Vector2 pixels) {
    float longest = std::min(std::max(std::abs(pixels.x), std::abs(pixels.y)),
                             static_cast<float>(TextureCache::LargestRaster));
    return std::max(TextureCache::SmallestRaster, static_cast<int>(std::ceil(longest)));
}

bool SameSize(SDL_Point a, SDL_Point b) { return a.x == b.x && a.y == b.y; }

// A picture with this longer side, the picture's proportions kept.
SDL_Point WithLongest(Vector2 pictureSize, int side) {
    float pictureLongest = std::max(pictureSize.x, pictureSize.y);
    // A picture without a usable size has no proportions to keep, so it gets a square and the
    // division below is avoided.
    if (!(pictureLongest > 0)) return {side, side};
    auto scaled = [&](float length) {
        // A 200 by 100 picture at side 50 becomes 50 by 25. The floor of 1 keeps a very thin
        // picture from rounding to an empty raster.
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * length / pictureLongest)));
    };
    return {scaled(pictureSize.x), scaled(pictureSize.y)};
}

int WorkerThreads() {
    // Leaves a core to the game's own frame.
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    // The core count may be reported as 0 when unknown, which the lower bound turns into one
    // worker; eight cores give four.
    return std::clamp(cores - 1, 1, 4);
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer_, const AssetDatabase& assets_, RasterTiming timing_)
    : renderer(renderer_),
      assets(assets_),
      timing(timing_),
      uploads(renderer_) {
    if (timing == RasterTiming::Background) workers = std::make_unique<RasterWorkers>(WorkerThreads());
}

TextureCache::~TextureCache() = default;

SDL_Point TextureCache::SvgRasterSize(Vector2 pictureSize, Vector2 drawnPixels) {
    return WithLongest(pictureSize, Longest(drawnPixels));
}

void TextureCache::BeginFrame() {
    frameComplete = true;
    if (!workers) return;
    // Finished rasters go in before the upload round, so a small one can become a texture in the
    // same frame if nothing is queued ahead of it.
    for (RasterWorkers::Done& done : workers->TakeFinished()) TakeIn(std::move(done));
    for (TextureUploads::Finished& finished : uploads.Round()) TakeIn(std::move(finished));
}

void TextureCache::FinishRasters() {
    if (!workers) return;
    // The order matters: waiting first means TakeFinished sees the last jobs, and their pictures
    // are queued before All turns the queue into textures.
    workers->WaitForAll();
    for (RasterWorkers::Done& done : workers->TakeFinished()) TakeIn(std::move(done));
    for (TextureUploads::Finished& finished : uploads.All()) TakeIn(std::move(finished));
}

const TextureCache::Texture* TextureCache::Get(const Sprite& sprite, Vector2 drawnPixels, Vector2 mostPixels) {
    const std::string& path = sprite.ContentPath();
    if (path.empty() || broken.contains(path)) return nullptr;
    auto [entry, added] = pictures.try_emplace(path);
    Picture& picture = entry->second;
    if (added) {
        picture.Svg = IsSvg(path);
        picture.Size = sprite.PixelSize();
    }
    if (picture.Svg) return GetSvg(path, picture, drawnPixels, mostPixels);
    if (picture.Rasters.empty()) {
        // Other pictures are decoded here at their own size in either timing, so the drawn size
        // plays no part and one raster is enough.
        SurfacePtr surface(IMG_Load(assets.FullPath(path).c_str()));
        std::error_code error;
        if (!surface) {
            Break(path, std::filesystem::is_regular_file(assets.FullPath(path), error)
                            ? fmt::format("cannot be decoded: {}", IMG_GetError())
                            : "file not found");
            return nullptr;
        }
        if (!AddTexture(picture, *surface, path, std::max(surface->w, surface->h))) return nullptr;
    }
    return &picture.Rasters.front().Made;
}

const TextureCache::Texture* TextureCache::GetSvg(const std::string& path, Picture& picture, Vector2 drawnPixels,
                                                  Vector2 mostPixels) {
    int most = Longest(mostPixels);
    int wanted = std::min(Longest(drawnPixels), most);
    // Drawn at 100, a raster of 100 to 125 fits. Zooming in to 130 makes the range 130 to 163, so
    // the old one no longer fits and, if the cap allows, a raster of 163 is asked for, which then
    // serves up to 163.
    int roomy = static_cast<int>(std::ceil(static_cast<float>(wanted) * Headroom));
    auto fits = [wanted, roomy](int longest) { return longest >= wanted && longest <= roomy; };
    Raster* nearest = Nearest(picture, wanted);
    if (!nearest || !fits(nearest->Side)) {
        // A raster on its way that will fit is waited for; without this check each frame would
        // queue the same job again.
        bool coming = std::any_of(picture.Pending.begin(), picture.Pending.end(),
                                  [&](SDL_Point size) { return fits(std::max(size.x, size.y)); });
        if (!coming) {
            // Growing past the raster at hand asks for room to grow; a first raster, or a
            // smaller one, is exactly what is drawn.
            bool growing = nearest && nearest->Side < wanted;
            int side = growing ? std::min(most, roomy) : wanted;
            Make(path, picture, side);
            // Immediate rasterising may have called Break, which erases the picture, so the
            // reference must not be touched before this check.
            if (broken.contains(path)) return nullptr;
        }
        // Looked up again because adding a raster can move the list's storage and leave the
        // earlier pointer dangling. In the background this usually finds the old raster, drawn
        // stretched until the new one arrives.
        nearest = Nearest(picture, wanted);
        if (!nearest || !fits(nearest->Side)) frameComplete = false;
    }
    if (!nearest) return nullptr;
    nearest->LastDrawn = frame;
    // Points into the raster list, so it holds only until that list changes; callers should use it
    // at once.
    return &nearest->Made;
}

TextureCache::Raster* TextureCache::Nearest(Picture& picture, int longest) {
    Raster* larger = nullptr;
    Raster* largest = nullptr;
    for (Raster& raster : picture.Rasters) {
        int side = raster.Side;
        if (side >= longest && (!larger || side < larger->Side)) larger = &raster;
        if (!largest || side > largest->Side) largest = &raster;
    }
    return larger ? larger : largest;
}

void TextureCache::Make(const std::string& path, Picture& picture, int longest) {
    RasterWorkers::Job job{path, assets.FullPath(path), WithLongest(picture.Size, longest)};
    if (workers) {
        // The size is noted before the job is moved away, and it is what the finished upload is
        // matched against later.
        picture.Pending.push_back(job.Size);
        workers->Queue(std::move(job));
        return;
    }
    RasterWorkers::Done done = RasterWorkers::Rasterise(std::move(job));
    if (!done.Picture) return Break(path, done.Problem);
    AddTexture(picture, *done.Picture, path, longest);
}

void TextureCache::TakeIn(RasterWorkers::Done done) {
    // The picture may have been broken by another of its jobs while this one ran; its result is
    // then dropped.
    if (!pictures.contains(done.Asked.Key)) return;
    if (!done.Picture) return Break(done.Asked.Key, done.Problem);
    // The size stays in Pending here, since the raster cannot be drawn until its textures are made
    // as well.
    uploads.Add({std::move(done.Asked.Key), done.Asked.Size}, std::move(done.Picture));
}

void TextureCache::TakeIn(TextureUploads::Finished finished) {
    auto entry = pictures.find(finished.Asked.Name);
    if (entry == pictures.end()) return;
    Picture& picture = entry->second;
    SDL_Point size = finished.Asked.Size;
    auto pending = std::find_if(picture.Pending.begin(), picture.Pending.end(),
                                [size](SDL_Point p) { return SameSize(p, size); });
    if (pending != picture.Pending.end()) picture.Pending.erase(pending);
    if (!finished.Problem.empty()) return Break(finished.Asked.Name, finished.Problem);
    // Stamped with the current frame, so a raster that arrives late still gets the full wait
    // before eviction.
    picture.Rasters.push_back({std::move(finished.Texture), std::max(size.x, size.y), frame});
}

bool TextureCache::AddTexture(Picture& picture, SDL_Surface& surface, const std::string& path, int side) {
    TexturePtr texture = PictureTexture(renderer, surface);
    if (!texture) {
        Break(path, fmt::format("no texture could be made: {}", SDL_GetError()));
        return false;
    }
    Texture made;
    made.Pieces.push_back({texture.get(), {0, 0, surface.w, surface.h}});
    made.Owners.push_back(std::move(texture));
    made.Width = surface.w;
    made.Height = surface.h;
    picture.Rasters.push_back({std::move(made), side, frame});
    return true;
}

void TextureCache::Break(const std::string& path, const std::string& problem) {
    Log::Error(fmt::format("sprite image {}: {}; it is not drawn", path, problem));
    broken.insert(path);
    // The path is used again after this erase, so it must not be a reference to the map's own key.
    // Dropping the uploads as well keeps waiting pieces of a broken file from being made.
    pictures.erase(path);
    uploads.Drop(path);
}

void TextureCache::EndFrame() {
    ++frame;
    for (auto& [path, picture] : pictures)
        if (picture.Svg)
            std::erase_if(picture.Rasters,
                          [this](const Raster& raster) { return frame - raster.LastDrawn > EvictAfterFrames; });
}

size_t TextureCache::TextureCount() const {
    size_t count = 0;
    for (const auto& [path, picture] : pictures) count += picture.Rasters.size();
    return count;
}

size_t TextureCache::TextureBytes() const {
    size_t bytes = 0;
    for (const auto& [path, picture] : pictures)
        for (const Raster& raster : picture.Rasters)
            bytes += static_cast<size_t>(raster.Made.Width) * static_cast<size_t>(raster.Made.Height) * 4;
    return bytes;
}

} // namespace hog
