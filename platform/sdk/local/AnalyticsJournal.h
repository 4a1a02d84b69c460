#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace hog {

// The local analytics services' shared event file: one JSON line per event, appended
// and handed to the operating system as it is sent. An append log is the one file here
// that is not replaced whole, since rewriting it per event would cost more the longer
// the game is played.
class AnalyticsJournal {
public:
    explicit AnalyticsJournal(std::filesystem::path file);
    ~AnalyticsJournal();

    // Adds "sdk", "kind" and "time" (seconds since the epoch) to the event's fields.
    void Append(const std::string& sdk, const std::string& kind, nlohmann::ordered_json fields);
    void Flush();
    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
    std::ofstream out;
};

} // namespace hog
