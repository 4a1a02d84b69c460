#pragma once

#include "platform/backend/render/SdlPointers.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hog {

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
