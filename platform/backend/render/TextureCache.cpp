/*
 * Gives each sprite image as a texture fit for the size it is drawn at, and frees what has not
 * been drawn for a while. Get loads a bitmap once, while GetSvg picks or makes a raster near the
 * wanted size, and GetTiled makes only the tiles around the part shown when that size is large.
 * With workers, Make and MakeTiles queue jobs whose results BeginFrame passes through the uploads
 * into the picture; without them the result is there on return. A frame runs BeginFrame, the Get
 * calls, then EndFrame. Break removes a failing picture altogether, so references to it end there.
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
#include <iterator>
#include <optional>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace hog {
namespace {

// The extension is compared in lower case, so ".SVG" counts too. The lambda takes an unsigned char
// because std::tolower is undefined for negative values.
bool IsSvg(const std::string& contentPath) {
    std::string extension = std::filesystem::path(contentPath).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

// The longer side in whole pixels, rounded up and held between SmallestRaster and LargestRaster.
// Negative lengths count by their magnitude, and the upper limit is applied before the cast so
// that a huge float cannot overflow the int.
int Longest(Vector2 pixels) {
    float longest =
        std::min(std::max(std::abs(pixels.x), std::abs(pixels.y)), static_cast<float>(TextureCache::LargestRaster));
    return std::max(TextureCache::SmallestRaster, static_cast<int>(std::ceil(longest)));
}

bool SameSize(SDL_Point a, SDL_Point b) { return a.x == b.x && a.y == b.y; }

// A picture with this longer side, the picture's proportions kept.
SDL_Point WithLongest(Vector2 pictureSize, int side) {
    // A 200 by 50 picture at side 100 becomes 100 by 25. A very thin one keeps at least one pixel
    // across, and one without a positive side is taken as square.
    float pictureLongest = std::max(pictureSize.x, pictureSize.y);
    if (!(pictureLongest > 0)) return {side, side};
    auto scaled = [&](float length) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * length / pictureLongest)));
    };
    return {scaled(pictureSize.x), scaled(pictureSize.y)};
}

// The longest side still accepted for a wanted one: with a Headroom of 1.5, say, rasters from 100
// to 150 would serve a wanted 100.
int RoomToGrow(int wanted) { return static_cast<int>(std::ceil(static_cast<float>(wanted) * TextureCache::Headroom)); }

// Rasters come and go with the zoom. By default the allocator raises its threshold for
// mapping a block on its own after the first large block is freed, and then keeps the
// rasters that follow in its heap, where they stay the process's after they are freed. A
// fixed threshold maps every raster of more than 4 MiB on its own, so that freeing it
// gives it back; smaller blocks (a tile, and the renderer's scratch for a scaled copy,
// made every frame) stay in the heap, which is quicker than mapping them afresh, and
// malloc_trim gives back their pages once freed.
void MapLargeBlocksOnTheirOwn() {
#ifdef __GLIBC__
    // The setting holds for the whole process, so a static makes it once however many caches there
    // are.
    static const bool once = mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024) != 0;
    (void)once;
#endif
}

int WorkerThreads() {
    // Leaves a core to the game's own frame.
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is not known; the clamp turns the resulting
    // -1 into one thread. Eight cores give four.
    return std::clamp(cores - 1, 1, 4);
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer_, const AssetDatabase& assets_, RasterTiming timing_)
    : renderer(renderer_),
      assets(assets_),
      timing(timing_),
      uploads(renderer_) {
    MapLargeBlocksOnTheirOwn();
    // From here on a null workers is what marks immediate timing.
    if (timing == RasterTiming::Background) workers = std::make_unique<RasterWorkers>(WorkerThreads());
}

TextureCache::~TextureCache() = default;

// The size for exactly the pixels drawn, before GetSvg applies its upper limit or adds room to
// grow.
SDL_Point TextureCache::SvgRasterSize(Vector2 pictureSize, Vector2 drawnPixels) {
    return WithLongest(pictureSize, Longest(drawnPixels));
}

// Get lowers frameComplete again when it has to make do with another raster. The workers' results
// go into the uploads before the round runs, so that a raster just finished can take part in it.
void TextureCache::BeginFrame() {
    frameComplete = true;
    if (!workers) return;
    for (RasterWorkers::Done& done : workers->TakeFinished()) TakeIn(std::move(done));
    for (TextureUploads::Finished& finished : uploads.Round()) TakeIn(std::move(finished));
}

// Waits for the workers, then carries out all the uploads. It leaves frameComplete as it is: the
// frame already drawn used the older rasters, so the caller has to draw again.
void TextureCache::FinishRasters() {
    if (!workers) return;
    workers->WaitForAll();
    for (RasterWorkers::Done& done : workers->TakeFinished()) TakeIn(std::move(done));
    for (TextureUploads::Finished& finished : uploads.All()) TakeIn(std::move(finished));
}

const TextureCache::Texture* TextureCache::Get(const Sprite& sprite, Vector2 drawnPixels, Vector2 mostPixels,
                                               PicturePart shown) {
    const std::string& path = sprite.ContentPath();
    if (path.empty() || broken.contains(path)) return nullptr;
    // The entry is made on the first request and then kept, so the kind and size of a picture are
    // read from the sprite once.
    auto [entry, added] = pictures.try_emplace(path);
    Picture& picture = entry->second;
    if (added) {
        picture.Svg = IsSvg(path);
        picture.Size = sprite.PixelSize();
    }
    if (picture.Svg) return GetSvg(path, picture, drawnPixels, mostPixels, shown);
    // A bitmap is loaded on the calling thread even when there are workers, at its own size
    // whatever size is drawn. EndFrame does not evict it, so front() below stays its one raster.
    if (picture.Rasters.empty()) {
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

// Chooses a whole raster with its longer side from wanted to roomy. The pointer returned is for
// use before the same picture is asked for again, since that may grow Rasters or rewrite Shown.
const TextureCache::Texture* TextureCache::GetSvg(const std::string& path, Picture& picture, Vector2 drawnPixels,
                                                  Vector2 mostPixels, PicturePart shown) {
    int most = Longest(mostPixels);
    int wanted = std::min(Longest(drawnPixels), most);
    int roomy = RoomToGrow(wanted);
    auto fits = [wanted, roomy](int longest) { return longest >= wanted && longest <= roomy; };
    Raster* nearest = Nearest(picture, wanted);
    // Growing past all that is at hand asks for room to grow; a first raster, or one
    // smaller than something at hand, is exactly what is drawn. Tiles are judged beside
    // the smaller whole picture standing in for them, so that zooming back out does not
    // make the tiles of the whole view with room to grow.
    bool larger = (nearest && nearest->Side >= wanted) ||
                  std::any_of(picture.Fine.begin(), picture.Fine.end(),
                              [wanted](const TileSet& set) { return set.Side >= wanted; });
    bool growing = !larger && (nearest || !picture.Fine.empty());
    // With most 400, wanted 300 and a Headroom of 1.5, roomy is 450: growing makes a raster of
    // 400, any other case one of 300. Either lies in the range fits accepts, so it is not asked
    // for again at once.
    int side = growing ? std::min(most, roomy) : wanted;
    if (wanted > WholeLimit) return GetTiled(path, picture, wanted, side, shown);
    if (!nearest || !fits(nearest->Side)) {
        // Without this check, a raster that takes several frames would be queued again in each of
        // them.
        bool coming = std::any_of(picture.Pending.begin(), picture.Pending.end(),
                                  [&](SDL_Point size) { return fits(std::max(size.x, size.y)); });
        if (!coming) {
            Make(path, picture, side);
            if (broken.contains(path)) return nullptr;
        }
        // An immediate Make appends to Rasters, which can move them, so the old pointer must not
        // be used. In the background nothing has arrived yet: the nearest raster is drawn in the
        // meantime and the frame counts as incomplete.
        nearest = Nearest(picture, wanted);
        if (!nearest || !fits(nearest->Side)) frameComplete = false;
    }
    if (!nearest) return nullptr;
    // Rasters passed over keep their old mark and so age until EndFrame frees them.
    nearest->LastDrawn = frame;
    return &nearest->Made;
}

// Serves the part shown from tiles of one large raster. A set is reused while its side stays
// between wanted and roomy. Missing tiles are asked for, and until all the visible ones are there
// a whole raster is returned in their place, or null when there is none.
const TextureCache::Texture* TextureCache::GetTiled(const std::string& path, Picture& picture, int wanted, int side,
                                                    PicturePart shown) {
    int roomy = RoomToGrow(wanted);
    auto set = std::find_if(picture.Fine.begin(), picture.Fine.end(),
                            [&](const TileSet& s) { return s.Side >= wanted && s.Side <= roomy; });
    if (set == picture.Fine.end()) {
        picture.Fine.push_back({WithLongest(picture.Size, side), side, {}, {}});
        set = std::prev(picture.Fine.end());
    }
    std::vector<TileIndex> visible = TilesOver(*set, shown);
    // Half a tile around the part shown, so that a pan finds its next tiles made.
    float marginX = static_cast<float>(TileSide) / 2 / static_cast<float>(set->Size.x);
    // Parts are fractions of the picture, so the margin is too: with tiles of 512 on a raster 2048
    // high it is 0.125. TilesOver cuts off what reaches past the edges.
    float marginY = static_cast<float>(TileSide) / 2 / static_cast<float>(set->Size.y);
    std::vector<TileIndex> wantedTiles =
        TilesOver(*set, {shown.Left - marginX, shown.Top - marginY, shown.Right + marginX, shown.Bottom + marginY});
    std::vector<TileIndex> missing;
    for (const TileIndex& index : wantedTiles)
        if (!set->Tiles.contains(index) && !set->Pending.contains(index)) missing.push_back(index);
    if (!missing.empty()) {
        // An immediate failure erases the picture and with it this set, so broken is checked
        // before either is touched again.
        MakeTiles(path, picture, *set, missing);
        if (broken.contains(path)) return nullptr;
    }
    // Only the visible tiles are waited for, not those of the margin. With nothing visible this
    // holds as well, and the texture returned has no pieces.
    bool ready =
        std::all_of(visible.begin(), visible.end(), [&](const TileIndex& index) { return set->Tiles.contains(index); });
    Raster* coarse = Nearest(picture, wanted);
    if (!ready) {
        frameComplete = false;
        // The small whole raster is asked for only when none is at hand or on its way.
        if (!coarse && picture.Pending.empty()) Make(path, picture, CoarseSide);
        if (broken.contains(path)) return nullptr;
        coarse = Nearest(picture, wanted);
        if (coarse) coarse->LastDrawn = frame;
        return coarse ? &coarse->Made : nullptr;
    }
    // The whole picture stays at hand for the next step of a zoom or pan.
    if (coarse && workers) coarse->LastDrawn = frame;
    for (const TileIndex& index : wantedTiles)
        if (auto tile = set->Tiles.find(index); tile != set->Tiles.end()) tile->second.LastDrawn = frame;
    // Shown is put together afresh on each call and only borrows the tiles' textures; the tiles
    // own them and EndFrame may free them.
    picture.Shown.Pieces.clear();
    for (const TileIndex& index : visible) {
        const Tile& tile = set->Tiles.at(index);
        picture.Shown.Pieces.push_back({tile.Made.get(), tile.Area});
    }
    picture.Shown.Width = set->Size.x;
    picture.Shown.Height = set->Size.y;
    return &picture.Shown;
}

// Turns fractions of the raster into tile columns and rows, the end not included. With tiles of
// 512 on a length of 2048, 0.25 to 0.5 is pixels 512 to 1024, which is tile 1 alone: taking 1 from
// last keeps out a tile that is merely touched. An empty span gives no tiles.
std::vector<TextureCache::TileIndex> TextureCache::TilesOver(const TileSet& set, PicturePart part) {
    auto span = [](float from, float to, int length) {
        auto pixels = static_cast<float>(length);
        int first = std::clamp(static_cast<int>(std::floor(from * pixels)), 0, length);
        int last = std::clamp(static_cast<int>(std::ceil(to * pixels)), 0, length);
        return std::pair{first / TileSide, last > first ? (last - 1) / TileSide + 1 : first / TileSide};
    };
    auto [firstColumn, endColumn] = span(part.Left, part.Right, set.Size.x);
    auto [firstRow, endRow] = span(part.Top, part.Bottom, set.Size.y);
    std::vector<TileIndex> tiles;
    for (int row = firstRow; row < endRow; ++row)
        for (int column = firstColumn; column < endColumn; ++column) tiles.emplace_back(column, row);
    return tiles;
}

void TextureCache::MakeTiles(const std::string& path, Picture& picture, TileSet& set,
                             const std::vector<TileIndex>& tiles) {
    // A column of tiles at a time, from the raster's top: the rasteriser steps an edge
    // down the rows from where it starts, so a part that started lower would place edges a
    // little apart from the whole raster's and from the tiles above it, while columns
    // side by side meet exactly.
    std::map<int, int> bottoms;
    // Each column has to reach down to its lowest wanted tile. With tiles of 256, asking for
    // column 2, row 3 alone gives an area from x 512 and y 0, 256 wide and 1024 high. On a raster
    // 600 wide that column is only 88 wide.
    for (const auto& [column, row] : tiles) {
        set.Pending.insert({column, row});
        int& bottom = bottoms[column];
        bottom = std::max(bottom, std::min((row + 1) * TileSide, set.Size.y));
    }
    for (const auto& [column, bottom] : bottoms) {
        SDL_Rect area{column * TileSide, 0, std::min(TileSide, set.Size.x - column * TileSide), bottom};
        RasterWorkers::Job job{path, assets.FullPath(path), set.Size, area};
        if (workers) {
            workers->Queue(std::move(job));
            continue;
        }
        RasterWorkers::Done done = RasterWorkers::Rasterise(std::move(job));
        if (!done.Picture) return Break(path, done.Problem);
        // A local upload queue is emptied on the spot, so the tiles are in the set before the
        // caller looks for them.
        TextureUploads now(renderer);
        now.Add({path, set.Size, area}, std::move(done.Picture), TileSide);
        for (TextureUploads::Finished& finished : now.All()) TakeInTiles(picture, std::move(finished));
    }
}

void TextureCache::TakeInTiles(Picture& picture, TextureUploads::Finished finished) {
    SDL_Point size = finished.Asked.Size;
    auto set = std::find_if(picture.Fine.begin(), picture.Fine.end(),
                            [size](const TileSet& s) { return SameSize(s.Size, size); });
    // A size no longer drawn was freed while its tiles were being made.
    if (set == picture.Fine.end()) return;
    if (!finished.Problem.empty()) return Break(finished.Asked.Name, finished.Problem);
    SDL_Rect part = *finished.Asked.Part;
    for (size_t i = 0; i < finished.Texture.Pieces.size(); ++i) {
        // Piece areas count from the column's corner, so adding the part's origin gives the place
        // in the raster. With tiles of 256, a piece at (0, 256) of a column at x 512 is tile (2,
        // 1).
        SDL_Rect area = finished.Texture.Pieces[i].Area;
        area.x += part.x;
        area.y += part.y;
        TileIndex index{area.x / TileSide, area.y / TileSide};
        // A column starts from the top and so can bring tiles already held or not asked for. Only
        // those pending are kept; the textures of the others are freed with finished.
        if (set->Pending.erase(index) > 0)
            set->Tiles.try_emplace(index, Tile{std::move(finished.Texture.Owners[i]), area, frame});
    }
}

// The smallest raster that is at least longest, or else the largest there is: of 100, 200 and 400,
// a wanted 150 gets 200 and a wanted 500 gets 400. Null when there are none. The pointer is stale
// once Rasters changes.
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
        // The size is noted before the job is moved away; TakeIn finds the entry again by this
        // size.
        picture.Pending.push_back(job.Size);
        workers->Queue(std::move(job));
        return;
    }
    RasterWorkers::Done done = RasterWorkers::Rasterise(std::move(job));
    // The picture no longer exists after this, which callers learn from broken.
    if (!done.Picture) return Break(path, done.Problem);
    AddTexture(picture, *done.Picture, path, longest);
}

// Hands a worker's raster on to the uploads. One whose picture was broken in the meantime is
// dropped.
void TextureCache::TakeIn(RasterWorkers::Done done) {
    if (!pictures.contains(done.Asked.Key)) return;
    if (!done.Picture) return Break(done.Asked.Key, done.Problem);
    // Columns are cut at TileSide because TakeInTiles works out a tile's index from where its
    // piece starts.
    std::optional<int> pieceSide = done.Asked.Area ? std::optional(TileSide) : std::nullopt;
    uploads.Add({std::move(done.Asked.Key), done.Asked.Size, done.Asked.Area}, std::move(done.Picture), pieceSide);
}

void TextureCache::TakeIn(TextureUploads::Finished finished) {
    auto entry = pictures.find(finished.Asked.Name);
    if (entry == pictures.end()) return;
    Picture& picture = entry->second;
    if (finished.Asked.Part) return TakeInTiles(picture, std::move(finished));
    SDL_Point size = finished.Asked.Size;
    auto pending =
        std::find_if(picture.Pending.begin(), picture.Pending.end(), [size](SDL_Point p) { return SameSize(p, size); });
    // Once the entry is gone, GetSvg can ask for this size again after the raster has been
    // evicted.
    if (pending != picture.Pending.end()) picture.Pending.erase(pending);
    if (!finished.Problem.empty()) return Break(finished.Asked.Name, finished.Problem);
    // Marked with the current frame, a raster that has not been drawn yet is not evicted straight
    // away.
    picture.Rasters.push_back({std::move(finished.Texture), std::max(size.x, size.y), frame});
}

// Adds the whole surface as a raster of one piece. The piece holds the plain pointer and Owners
// the ownership, so the two must stay together. On false the picture has been erased.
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

// Entering the path in broken makes Get return null from now on, so the file is neither tried nor
// logged again. The path must not be the map's own key, as it is still read after the erase.
void TextureCache::Break(const std::string& path, const std::string& problem) {
    Log::Error(fmt::format("sprite image {}: {}; it is not drawn", path, problem));
    broken.insert(path);
    pictures.erase(path);
    uploads.Drop(path);
}

// The frame number goes up first, so what was just drawn has an age of 1 in the evictions. The
// bytes held before and after them give what was freed, which adds up until a trim is worthwhile.
void TextureCache::EndFrame() {
    ++frame;
    size_t held = TextureBytes();
    for (auto& [path, picture] : pictures)
        if (picture.Svg)
            std::erase_if(picture.Rasters,
                          [this](const Raster& raster) { return frame - raster.LastDrawn > EvictAfterFrames; });
    EvictTiles();
    unreturned += held - TextureBytes();
#ifdef __GLIBC__
    // The allocator keeps freed pixels for later; a zoomed-out phone wants them back. A
    // trim walks the whole heap, so it waits until there is enough to give back.
    if (unreturned >= TrimAfterBytes) {
        malloc_trim(0);
        unreturned = 0;
    }
#endif
}

// Frees tiles in two steps: first those not drawn for more than EvictAfterFrames, then, of the
// rest that the last frame did not use, the oldest beyond one screen's worth of pixels. Idle
// points into Fine, so the sets themselves are erased only at the end.
void TextureCache::EvictTiles() {
    struct Idle {
        int LastDrawn;
        TileSet* Set;
        TileIndex Index;
        size_t Bytes;
    };
    std::vector<Idle> idle;
    for (auto& [path, picture] : pictures)
        for (TileSet& set : picture.Fine) {
            std::erase_if(set.Tiles,
                          [this](const auto& entry) { return frame - entry.second.LastDrawn > EvictAfterFrames; });
            for (auto& [index, tile] : set.Tiles)
                if (tile.LastDrawn < frame - 1)
                    idle.push_back({tile.LastDrawn, &set, index, static_cast<size_t>(tile.Area.w) * tile.Area.h * 4});
        }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    size_t keep = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::sort(idle.begin(), idle.end(), [](const Idle& a, const Idle& b) { return a.LastDrawn > b.LastDrawn; });
    size_t kept = 0;
    for (const Idle& tile : idle) {
        // Dropped tiles count too, so after the first one over the limit all older ones go. A 1000
        // by 500 output keeps 2,000,000 bytes: of 512 by 512 tiles, 1,048,576 bytes each, the
        // first stays and the second brings the sum to 2,097,152 and goes.
        kept += tile.Bytes;
        if (kept <= keep) continue;
        tile.Set->Tiles.erase(tile.Index);
    }
    // A set with tiles still pending stays, since TakeInTiles needs it to put them in.
    for (auto& [path, picture] : pictures)
        std::erase_if(picture.Fine, [](const TileSet& set) { return set.Tiles.empty() && set.Pending.empty(); });
}

// A whole raster counts as one, however many pieces it has.
size_t TextureCache::TextureCount() const {
    size_t count = 0;
    for (const auto& [path, picture] : pictures) count += picture.Rasters.size();
    return count + TileCount();
}

// Reckoned at four bytes a pixel from rasters and tiles held. Shown is left out because it borrows
// its tiles, and rasters still being made or uploaded are not counted.
size_t TextureCache::TextureBytes() const {
    size_t bytes = 0;
    for (const auto& [path, picture] : pictures) {
        for (const Raster& raster : picture.Rasters)
            bytes += static_cast<size_t>(raster.Made.Width) * static_cast<size_t>(raster.Made.Height) * 4;
        for (const TileSet& set : picture.Fine)
            for (const auto& [index, tile] : set.Tiles)
                bytes += static_cast<size_t>(tile.Area.w) * static_cast<size_t>(tile.Area.h) * 4;
    }
    return bytes;
}

size_t TextureCache::TileCount() const {
    size_t count = 0;
    for (const auto& [path, picture] : pictures)
        for (const TileSet& set : picture.Fine) count += set.Tiles.size();
    return count;
}

} // namespace hog
