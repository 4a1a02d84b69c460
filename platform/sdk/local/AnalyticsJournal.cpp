/*
 * Appends events as JSON lines to a file through a POSIX descriptor, and moves the file aside once
 * it has reached its maximum size. Append drives the rest: it rotates a full file, reopens one
 * that could not be opened, ends a line that was cut short and then writes the event. These steps
 * share the descriptor, the running size and the flag for an unfinished line, which Open sets from
 * the file itself.
 */
#include "platform/sdk/local/AnalyticsJournal.h"

#include "platform/core/Log.h"
#include "platform/files/DataSync.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hog {

AnalyticsJournal::AnalyticsJournal(std::filesystem::path path, std::uintmax_t maximum)
    : file(std::move(path)),
      maximumBytes(maximum) {
    Open();
}

AnalyticsJournal::~AnalyticsJournal() {
    if (fd >= 0) ::close(fd);
}

// Adds to the whole name, so "events.log" becomes "events.log.1". A rename replaces the earlier
// file of that name, so one previous file is kept.
std::filesystem::path AnalyticsJournal::PreviousFile(const std::filesystem::path& file) { return file.string() + ".1"; }

void AnalyticsJournal::Open() {
    fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        Failed(fmt::format("cannot open for appending: {}", std::strerror(errno)));
        return;
    }
    struct stat status {};
    size = ::fstat(fd, &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
    char last = '\n';
    // O_WRONLY cannot read; a second descriptor looks at the last byte.
    if (size > 0) {
        const int reader = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (reader >= 0) {
            if (::pread(reader, &last, 1, static_cast<off_t>(size - 1)) != 1) last = '\n';
            ::close(reader);
        }
    }
    endsInsideALine = last != '\n';
}

// Logs the first failure of a row only; Append clears the flag after a complete write.
void AnalyticsJournal::Failed(const std::string& reason) {
    if (!failing)
        Log::Error(
            fmt::format("analytics journal {}: {}; events are lost until a write succeeds", file.string(), reason));
    failing = true;
}

// A write may take only part of the text. If 50 of 120 bytes go out and the next call fails, size
// has grown by 50, which tells Append that a line was cut.
bool AnalyticsJournal::WriteAll(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Failed(fmt::format("cannot write: {}", std::strerror(errno)));
            return false;
        }
        size += static_cast<std::uintmax_t>(written);
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Tested before a line is written, so a file may pass the maximum by its last line. An unfinished
// line postpones the move until it has been ended.
void AnalyticsJournal::RotateIfFull() {
    if (fd < 0 || endsInsideALine || size < maximumBytes) return;
    std::error_code error;
    std::filesystem::rename(file, PreviousFile(file), error);
    if (error) {
        Failed(fmt::format("cannot be renamed to {}: {}", PreviousFile(file).string(), error.message()));
        return;
    }
    ::close(fd);
    // The old descriptor follows the renamed file, so a new file has to be opened under the
    // original name.
    Open();
}

void AnalyticsJournal::Append(const std::string& sdk, const std::string& kind, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line;
    line["sdk"] = sdk;
    line["kind"] = kind;
    for (auto& [key, value] : fields.items()) line[key] = value;
    line["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Bytes that are not text (a damaged name, a player's input) become U+FFFD rather than
    // costing the event.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    RotateIfFull();
    if (fd < 0) Open();
    if (fd < 0) return;
    if (endsInsideALine) {
        if (!WriteAll("\n")) return;
        endsInsideALine = false;
    }
    // Each line reaches the operating system at once, so a crash loses no event; a
    // real service keeps its queue on disk for the same reason.
    const std::uintmax_t before = size;
    if (!WriteAll(text)) {
        endsInsideALine = size != before;
        return;
    }
    failing = false;
    DataWritten();
}

void AnalyticsJournal::Flush() {
    if (fd >= 0 && ::fdatasync(fd) != 0) Failed(fmt::format("cannot sync: {}", std::strerror(errno)));
}

} // namespace hog
