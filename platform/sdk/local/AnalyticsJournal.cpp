#include "platform/sdk/local/AnalyticsJournal.h"

#include "platform/core/Log.h"
#include "platform/files/DataSync.h"

#include <chrono>
#include <fmt/format.h>

namespace hog {

AnalyticsJournal::AnalyticsJournal(std::filesystem::path path) : file(std::move(path)), out(file, std::ios::app) {
    if (!out) Log::Error(fmt::format("analytics journal {}: cannot open for appending", file.string()));
}

AnalyticsJournal::~AnalyticsJournal() { Flush(); }

void AnalyticsJournal::Append(const std::string& sdk, const std::string& kind, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line;
    line["sdk"] = sdk;
    line["kind"] = kind;
    for (auto& [key, value] : fields.items()) line[key] = value;
    line["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Each line reaches the operating system at once, so a crash loses no event; a
    // real service keeps its queue on disk for the same reason.
    out << line.dump() << '\n';
    out.flush();
    DataWritten();
}

void AnalyticsJournal::Flush() { out.flush(); }

} // namespace hog
