#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel Level = LogLevel::Info;
    std::string Text;
    // Name of the object the line is about, empty when none was given.
    std::string Context;
};

// The engine's log. Lines go to every sink that is attached: the console, the log file
// in the data directory, and the captures that tests read.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    // An error object: its type-free description is what() of the exception.
    static void Exception(const std::exception& error, const Object* context = nullptr);

    static void Write(LogLevel level, std::string_view text, const Object* context);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // The console sink is on by default; tests that capture may turn it off to stay quiet.
    static void SetConsoleEnabled(bool enabled);
    // The size past which the log file is renamed to "<path>.1", replacing the one before,
    // and a new file is begun, so that a long-played game keeps a bounded log.
    static constexpr std::uintmax_t MaximumFileBytes = 4u << 20;
    // Appends every later line to this file (empty path: stop).
    static void SetLogFile(const std::string& path, std::uintmax_t maximumBytes = MaximumFileBytes);

    // Whether this is a development build; defaults from the build, settable at run time.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);
};

// Collects every line logged while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
    int sinkId = 0;
};

} // namespace hog
