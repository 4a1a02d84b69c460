/*
 * Rasterises SVG files on background threads, either whole at a given size or just one area of the
 * picture. Queue adds a job, a worker takes the oldest, rasterises it without holding the lock and
 * stores the result until TakeFinished collects it. One mutex guards the queue, the results, the
 * running count and the stop flag.
 */
#include "platform/backend/render/RasterWorkers.h"

#include "platform/backend/render/SvgArea.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace hog {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves the stream failed; RasteriseArea catches this and
    // reports it as the job's problem.
    if (!in) throw std::runtime_error("cannot be read");
    return std::move(text).str();
}

} // namespace

RasterWorkers::RasterWorkers(int count) {
    // At least one thread starts even for a count of 0 or less, or queued jobs would never run.
    for (int i = 0; i < std::max(1, count); ++i) threads.emplace_back([this] { Work(); });
}

RasterWorkers::~RasterWorkers() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // Jobs not yet started are dropped, while those running are finished before the joins
        // return.
        queued.clear();
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
}

void RasterWorkers::Queue(Job job) {
    {
        std::lock_guard lock(mutex);
        queued.push_back(std::move(job));
    }
    wake.notify_one();
}

std::vector<RasterWorkers::Done> RasterWorkers::TakeFinished() {
    std::lock_guard lock(mutex);
    // Each result is handed out once, in the order the jobs finished, which may differ from the
    // order they were queued.
    return std::exchange(finished, {});
}

void RasterWorkers::WaitForAll() {
    std::unique_lock lock(mutex);
    // A job being rasterised is no longer in the queue, so the running count has to be checked
    // too.
    idle.wait(lock, [this] { return queued.empty() && running == 0; });
}

RasterWorkers::Done RasterWorkers::Rasterise(Job job) {
    // The job is moved from here on, so it is read through done.Asked.
    Done done{std::move(job), nullptr, {}};
    std::error_code error;
    if (!std::filesystem::is_regular_file(done.Asked.File, error)) {
        done.Problem = "file not found";
        return done;
    }
    if (done.Asked.Area) return RasteriseArea(std::move(done));
    if (SDL_RWops* stream = SDL_RWFromFile(done.Asked.File.c_str(), "rb")) {
        done.Picture.reset(IMG_LoadSizedSVG_RW(stream, done.Asked.Size.x, done.Asked.Size.y));
        SDL_RWclose(stream);
    }
    if (!done.Picture) done.Problem = fmt::format("cannot be decoded: {}", IMG_GetError());
    return done;
}

RasterWorkers::Done RasterWorkers::RasteriseArea(Done done) {
    SDL_Rect area = *done.Asked.Area;
    std::string part;
    try {
        part = SvgAreaDocument(ReadFile(done.Asked.File), done.Asked.Size, area);
    } catch (const std::runtime_error& problem) {
        done.Problem = fmt::format("cannot be decoded: {}", problem.what());
        return done;
    }
    // The stream reads the string's memory in place, so the string must outlive it.
    if (SDL_RWops* stream = SDL_RWFromConstMem(part.data(), static_cast<int>(part.size()))) {
        done.Picture.reset(IMG_LoadSizedSVG_RW(stream, area.w, area.h));
        SDL_RWclose(stream);
    }
    if (!done.Picture) done.Problem = fmt::format("cannot be decoded: {}", IMG_GetError());
    return done;
}

void RasterWorkers::Work() {
    // Below the drawing thread, so that a frame never waits for a raster it can do without.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || !queued.empty(); });
        if (stopping) return;
        Job job = std::move(queued.front());
        queued.pop_front();
        ++running;
        lock.unlock();
        Done done = Rasterise(std::move(job));
        lock.lock();
        --running;
        // Stored under the same lock as the count's decrease, so whoever WaitForAll wakes finds
        // the result there.
        finished.push_back(std::move(done));
        if (queued.empty() && running == 0) idle.notify_all();
    }
}

} // namespace hog
