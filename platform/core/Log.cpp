/*
 * Formats each log line once and delivers it to the console, an optional size-limited file and the
 * registered sinks. The level helpers funnel into Log::Write, which works on one process-wide
 * LogState under its mutex and then calls copies of the sinks with the mutex released. LogCapture
 * is such a sink, tied to an object's lifetime. The mutex is not recursive, so OpenLogFile and
 * RotateIfFull, which run while it is held, report to stderr instead of through Log.
 */
#include "platform/core/Log.h"

#include "platform/core/Object.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

namespace hog {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    // Ids start at 1 and only grow, so an id is not reused after its sink is removed.
    int nextSinkId = 1;
    bool consoleEnabled = true;
    std::unique_ptr<std::ofstream> file;
    std::string filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t maximumFileBytes = Log::MaximumFileBytes;
#ifdef HOG_DEVELOPMENT_BUILD
    bool development = true;
#else
    bool development = false;
#endif
};

// Built on the first call, so code that logs during static initialization finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

std::string Format(const LogEntry& entry) {
    std::string line = std::string("[") + LevelName(entry.Level) + "] " + entry.Text;
    if (!entry.Context.empty()) line += " (" + entry.Context + ")";
    return line;
}

std::unique_ptr<std::ofstream> OpenLogFile(const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (*file) return file;
    // Written whatever the console setting: without it nobody learns the log is missing.
    std::fprintf(stderr, "hog: the log file %s cannot be opened (%s); log lines go to the console only\n", path.c_str(),
                 std::strerror(errno));
    return nullptr;
}

// Between lines, so each file holds whole ones.
void RotateIfFull(LogState& state) {
    // The check comes before a write, so a file may pass the limit by its last line: with a limit
    // of 100 and 95 bytes written, a 19-character line brings it to 115 and the next line starts a
    // new file.
    if (!state.file || state.fileBytes < state.maximumFileBytes) return;
    // Closed before the rename, which some platforms refuse for an open file.
    state.file.reset();
    std::error_code error;
    std::filesystem::rename(state.filePath, state.filePath + ".1", error);
    if (error)
        std::fprintf(stderr, "hog: the log file %s cannot be renamed to %s.1 (%s); it is begun again\n",
                     state.filePath.c_str(), state.filePath.c_str(), error.message().c_str());
    state.file = std::make_unique<std::ofstream>(state.filePath, std::ios::trunc);
    // If truncating fails, appending to the same path is tried; a null result there ends file
    // logging until SetLogFile is called again.
    if (!*state.file) state.file = OpenLogFile(state.filePath);
    state.fileBytes = 0;
}

} // namespace

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }
void Log::Exception(const std::exception& error, const Object* context) {
    Write(LogLevel::Error, error.what(), context);
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    // The context is described before the lock is taken, so DescribeForLog may itself log without
    // a deadlock.
    LogEntry entry{level, std::string(text), context ? context->DescribeForLog() : std::string()};
    LogState& state = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        const std::string line = Format(entry);
        if (state.consoleEnabled) std::fprintf(level == LogLevel::Info ? stdout : stderr, "%s\n", line.c_str());
        RotateIfFull(state);
        if (state.file) {
            *state.file << line << '\n';
            // Flushed after each line, so that lines already logged survive a crash of the
            // process.
            state.file->flush();
            state.fileBytes += line.size() + 1;
        }
        // Copies are called later, so a sink removed during delivery still receives this entry.
        for (auto& [id, sink] : state.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so that one may log or remove itself.
    for (auto& sink : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextSinkId++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

void Log::SetLogFile(const std::string& path, std::uintmax_t maximumBytes) {
    std::lock_guard lock(State().mutex);
    LogState& state = State();
    state.file.reset();
    state.filePath = path;
    state.maximumFileBytes = maximumBytes;
    if (path.empty()) return;
    state.file = OpenLogFile(path);
    std::error_code error;
    // The file is appended to, so bytes from earlier runs count toward the limit; a size that
    // cannot be read counts as 0.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    state.fileBytes = error ? 0 : size;
}

bool Log::IsDevelopmentBuild() {
    std::lock_guard lock(State().mutex);
    return State().development;
}

void Log::SetDevelopmentBuild(bool development) {
    std::lock_guard lock(State().mutex);
    State().development = development;
}

LogCapture::LogCapture() {
    // The lambda holds this object's address, so a capture has to stay where it was built until
    // its destructor removes the sink.
    sinkId = Log::AddSink([this](const LogEntry& entry) { entries.push_back(entry); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : entries)
        if (e.Text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& e : entries)
        if (e.Level == level && e.Text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (auto& e : entries)
        if (e.Level == level) ++n;
    return n;
}

} // namespace hog
