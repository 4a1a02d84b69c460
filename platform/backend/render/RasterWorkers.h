#pragma once

#include "platform/backend/render/SdlPointers.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hog {

class SvgPicture;

// An SVG file read and parsed by the first of the jobs sharing it that runs; the others
// wait for that and rasterise their parts from the same parse.
class SharedSvg {
public:
    // Null, with problem saying why, when the file cannot be read or parsed.
    const SvgPicture* Get(const std::filesystem::path& file, std::string& problem);
    SharedSvg();
    ~SharedSvg();

private:
    std::once_flag once;
    std::unique_ptr<SvgPicture> parsed;
    std::string failure;
};

// Rasterises SVG files on worker threads, so that a frame never waits for one. The
// finished pictures are surfaces; making textures of them is the drawing thread's job.
class RasterWorkers {
public:
    struct Job {
        // What the caller knows the picture by.
        std::string Key;
        std::filesystem::path File;
        SDL_Point Size{};
        // The part of the raster of Size to make, in its pixels; all of it when empty.
        std::optional<SDL_Rect> Area;
        // For a part: the file's parse, shared with the jobs of the other parts made at
        // the same time; the job parses the file alone when it is null.
        std::shared_ptr<SharedSvg> Source;
    };
    struct Done {
        Job Asked;
        // Null when the file could not be read or decoded; Problem says why.
        SurfacePtr Picture;
        std::string Problem;
    };

    // At least one thread; jobs run in the order they were queued.
    explicit RasterWorkers(int threads);
    // Jobs not yet begun are dropped; those running are waited for.
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    void Queue(Job job);
    // The jobs finished since the last call, in the order they finished.
    std::vector<Done> TakeFinished();
    // Waits until every queued job has finished.
    void WaitForAll();

    // A raster made on the calling thread, as the workers make it.
    static Done Rasterise(Job job);

private:
    static Done RasteriseArea(Done done);
    void Work();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> queued;
    std::vector<Done> finished;
    int running = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace hog
