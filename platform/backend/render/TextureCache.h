#pragma once

#include "platform/backend/render/RasterWorkers.h"
#include "platform/backend/render/SdlPointers.h"
#include "platform/backend/render/TextureUploads.h"
#include "platform/math/Vector.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hog {

class AssetDatabase;
class Sprite;

// When an SVG raster of a new size is made. Immediate: in the frame that first draws it,
// so the pixels depend on the scene alone (the headless host). Background: on worker
// threads while frames go on, drawn from the nearest raster at hand until it is ready,
// so that no frame stalls (the window).
enum class RasterTiming { Immediate, Background };

// The part of a picture on the screen, as fractions of its width and height from its top
// left.
struct PicturePart {
    float Left = 0, Top = 0, Right = 1, Bottom = 1;
};

// The textures of sprite files for one renderer. A PNG is loaded once. An SVG is
// rasterised at the size it is drawn, capped at the most it will ever be drawn at (the
// closest zoom); a raster up to Headroom times larger than drawn is used as it is, and a
// view that needs more detail rasterises again with that much room to grow, so a zoom
// does not rasterise every frame. Rasters not drawn for EvictAfterFrames frames are
// freed, so that zooming back out gives the memory back.
//
// A raster longer than WholeLimit is made only where the screen shows it: in tiles of
// TileSide pixels on that raster's grid, those of the part shown and a margin of half a
// tile around it. In the background the whole picture at hand (kept while its tiles are
// drawn) stands in until the tiles of the part shown are ready. Tiles drawn in a frame
// stay; of the others, at most a screen's worth is kept, the most recently drawn. The
// memory of what is freed goes back to the system.
class TextureCache {
public:
    // The longer side of an SVG raster stays in this range.
    static constexpr int SmallestRaster = 16;
    static constexpr int LargestRaster = 4096;
    static constexpr float Headroom = 1.25f;
    static constexpr int EvictAfterFrames = 90;
    static constexpr int WholeLimit = 2048;
    static constexpr int TileSide = 512;
    // The whole picture made to stand in for tiles in the background when none is at hand.
    static constexpr int CoarseSide = 1024;

    using Texture = PiecedTexture;

    TextureCache(SDL_Renderer* renderer, const AssetDatabase& assets, RasterTiming timing = RasterTiming::Immediate);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Takes in the rasters finished in the background and makes the textures of a round
    // of their pieces; called before a frame is drawn.
    void BeginFrame();
    // The texture for the sprite's file drawn at drawnPixels, never rasterised beyond
    // mostPixels, of which the part shown is drawn. Null for a sprite made in code without
    // a file, for a file that is missing or cannot be decoded (logged once, naming the
    // file, and never tried again), and in the background while no raster of the file is
    // ready yet. A tiled texture holds the tiles of the part shown alone; its Width and
    // Height are the whole raster's.
    const Texture* Get(const Sprite& sprite, Vector2 drawnPixels, Vector2 mostPixels, PicturePart shown = {});
    const Texture* Get(const Sprite& sprite, Vector2 drawnPixels) { return Get(sprite, drawnPixels, drawnPixels); }
    // Frees the rasters not drawn for a while; called after a frame is drawn.
    void EndFrame();
    // Waits for the rasters still being made in the background and makes all their
    // textures.
    void FinishRasters();

    // Whether every picture of the frame since BeginFrame had a raster of its size.
    bool FrameComplete() const { return frameComplete; }

    // The raster size of an SVG of this picture size drawn at this size, proportions kept.
    static SDL_Point SvgRasterSize(Vector2 pictureSize, Vector2 drawnPixels);

    size_t TextureCount() const;
    // The pixel memory of every texture held, tiles included, at four bytes a pixel.
    size_t TextureBytes() const;
    size_t TileCount() const;

private:
    struct Raster {
        Texture Made;
        // The longer side it was asked at, which it stands for: the rasteriser keeps the
        // picture's own proportions and may come out a pixel short of the size asked.
        int Side = 0;
        int LastDrawn = 0;
    };
    // Column and row on a tile set's grid.
    using TileIndex = std::pair<int, int>;
    struct Tile {
        TexturePtr Made;
        // In the whole raster's pixels.
        SDL_Rect Area{};
        int LastDrawn = 0;
    };
    // The tiles made of one raster size.
    struct TileSet {
        SDL_Point Size{};
        int Side = 0;
        std::map<TileIndex, Tile> Tiles;
        std::set<TileIndex> Pending;
    };
    struct Picture {
        bool Svg = false;
        Vector2 Size;
        std::vector<Raster> Rasters;
        // Sizes of the rasters being made in the background, or whose textures are.
        std::vector<SDL_Point> Pending;
        std::vector<TileSet> Fine;
        // The tiles last handed out, which the texture returned points at.
        PiecedTexture Shown;
    };

    const Texture* GetSvg(const std::string& path, Picture& picture, Vector2 drawnPixels, Vector2 mostPixels,
                          PicturePart shown);
    // The raster to draw for this longer side: the smallest that is large enough, else
    // the largest there is.
    static Raster* Nearest(Picture& picture, int longest);
    void Make(const std::string& path, Picture& picture, int longest);
    const Texture* GetTiled(const std::string& path, Picture& picture, int wanted, int side, PicturePart shown);
    // The tiles of the set over the part, in the set's raster pixels.
    static std::vector<TileIndex> TilesOver(const TileSet& set, PicturePart part);
    // Rasterises the tiles, as one part of the raster that holds them all.
    void MakeTiles(const std::string& path, Picture& picture, TileSet& set, const std::vector<TileIndex>& tiles);
    void TakeInTiles(Picture& picture, TextureUploads::Finished finished);
    // Frees the tiles not drawn for a while, then the oldest beyond a screen's worth of
    // those not drawn this frame.
    void EvictTiles();
    void TakeIn(RasterWorkers::Done done);
    void TakeIn(TextureUploads::Finished finished);
    // Logs the file once and stops asking for it.
    void Break(const std::string& path, const std::string& problem);
    // The whole picture as one texture, standing for the longer side given.
    bool AddTexture(Picture& picture, SDL_Surface& surface, const std::string& path, int side);

    SDL_Renderer* renderer;
    const AssetDatabase& assets;
    RasterTiming timing;
    std::unordered_map<std::string, Picture> pictures;
    std::set<std::string> broken;
    TextureUploads uploads;
    int frame = 0;
    bool frameComplete = true;
    // Texture bytes freed since the allocator last gave memory back to the system.
    size_t unreturned = 0;
    static constexpr size_t TrimAfterBytes = 16 * 1024 * 1024;
    // Last, so that the workers stop before what they report to goes.
    std::unique_ptr<RasterWorkers> workers;
};

} // namespace hog
