#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace hog {

// The local analytics services' shared event file: one JSON line per event, appended
// and handed to the operating system as it is sent. An append log is the one file here
// that is not replaced whole, since rewriting it per event would cost more the longer
// the game is played. Past MaximumBytes it is renamed to "<name>.1", replacing the one
// before, and a new file is begun; that happens only between whole lines.
class AnalyticsJournal {
public:
    static constexpr std::uintmax_t MaximumBytes = 8u << 20;

    explicit AnalyticsJournal(std::filesystem::path file, std::uintmax_t maximumBytes = MaximumBytes);
    ~AnalyticsJournal();
    AnalyticsJournal(const AnalyticsJournal&) = delete;
    AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

    // Adds "sdk", "kind" and "time" (seconds since the epoch) to the event's fields. Never
    // throws: an event that cannot be written is logged (once until a write succeeds
    // again) and the game goes on.
    void Append(const std::string& sdk, const std::string& kind, nlohmann::ordered_json fields);
    // Makes what was appended durable.
    void Flush();
    const std::filesystem::path& File() const { return file; }
    static std::filesystem::path PreviousFile(const std::filesystem::path& file);

private:
    void Open();
    void RotateIfFull();
    bool WriteAll(std::string_view text);
    void Failed(const std::string& reason);

    std::filesystem::path file;
    std::uintmax_t maximumBytes;
    int fd = -1;
    std::uintmax_t size = 0;
    // The file ends inside a line, torn by a failed write or a crash: the next event
    // begins a new line first.
    bool endsInsideALine = false;
    bool failing = false;
};

} // namespace hog
