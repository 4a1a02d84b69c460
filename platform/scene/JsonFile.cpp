#include "platform/scene/JsonFile.h"

#include "platform/json/JsonLimits.h"

#include <fmt/format.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hog {
namespace {

// Closes the file however the read ends.
struct OpenFile {
    int Descriptor;
    ~OpenFile() { ::close(Descriptor); }
};

} // namespace

// One open, one status and the reads of the file's size: a level opens one file for each
// of its kinds and prefabs and looks for one beside each picture.
JsonFile JsonFile::Read(const std::filesystem::path& file) {
    JsonFile result;
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        result.Problem = errno == ENOENT || errno == ENOTDIR ? "file not found" : "cannot be read";
        return result;
    }
    OpenFile open{descriptor};
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        result.Problem = "cannot be read";
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.Problem = "file not found";
        return result;
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > MaximumBytes) {
        result.Problem = fmt::format("{} bytes, more than the {} a content file may hold", size, MaximumBytes);
        return result;
    }
    std::string text(static_cast<size_t>(size), '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t part = ::read(descriptor, text.data() + got, text.size() - got);
        if (part == 0) break;
        if (part < 0) {
            if (errno == EINTR) continue;
            result.Problem = "cannot be read";
            return result;
        }
        got += static_cast<size_t>(part);
    }
    text.resize(got);
    try {
        result.Document = ParseBoundedJson(text);
    } catch (const JsonTooDeep& e) {
        result.Problem = std::string("invalid JSON: ") + e.what();
    } catch (const nlohmann::json::exception& e) {
        result.Problem = std::string("invalid JSON: ") + e.what();
    }
    return result;
}

} // namespace hog
