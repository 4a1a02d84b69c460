/*
 * Replaces and reads whole files through POSIX calls. A replacement runs through TemporaryFile,
 * whose steps (create, write with sync and close, rename) must come in that order, then syncs the
 * folder, clears what dead writers left and reports to DataWritten. A throw at one step skips the
 * rest, so the report comes only after a write that went through. Reading works on its own and
 * shares no state with replacing.
 */
#include "platform/files/AtomicFile.h"

#include "platform/files/DataSync.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hog {
namespace {

[[noreturn]] void ThrowReplaceError(int error, const std::filesystem::path& path, std::string_view step) {
    throw std::system_error(error, std::generic_category(),
                            fmt::format("Cannot replace \"{}\": {}", path.string(), step));
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& directory, const std::filesystem::path& path) {
    // The pid and counter keep concurrent writers, in this process or another, apart.
    static std::atomic<unsigned> counter{0};
    // RemoveLeftoversOf searches for this prefix and parses the pid that follows it, so change
    // both together. Process 4711 writing "save" with the counter at 0 gives ".save.tmp-4711-1".
    return directory / fmt::format(".{}.tmp-{}-{}", path.filename().string(), ::getpid(), ++counter);
}

// A writer killed mid-write leaves its temporary file behind; once that process is gone
// nobody will finish it, so the next writer of the same file takes it away.
void RemoveLeftoversOf(const std::filesystem::path& directory, const std::filesystem::path& path) {
    const std::string prefix = "." + path.filename().string() + ".tmp-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        // strtol stops at the dash, so "4711-3" yields 4711; text without a leading number yields
        // 0 and is skipped. Files with this process's own pid stay too, since another thread may
        // still be writing them.
        const pid_t writer = static_cast<pid_t>(std::strtol(rest.c_str(), nullptr, 10));
        if (writer <= 0 || writer == ::getpid()) continue;
        // Signal 0 delivers nothing and only tests for the process. ESRCH means it is gone; EPERM
        // means it lives under another user, so its file stays.
        if (::kill(writer, 0) != 0 && errno == ESRCH) std::filesystem::remove(entry.path(), error);
    }
}

// Owns the temporary file until it has been renamed over the target.
class TemporaryFile {
public:
    TemporaryFile(std::filesystem::path tempPath, const std::filesystem::path& target) : path(std::move(tempPath)) {
        // O_EXCL makes an existing file an error instead of writing into it. When this throws the
        // destructor does not run, so that file is not unlinked.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) ThrowReplaceError(errno, target, fmt::format("cannot create \"{}\"", path.string()));
    }
    ~TemporaryFile() {
        if (fd >= 0) ::close(fd);
        if (!renamed) ::unlink(path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void WriteSyncAndClose(std::string_view contents, const std::filesystem::path& target) {
        // write may take only part of the contents; what it took is cut off the front and the loop
        // sends the rest. Empty contents skip the loop and give an empty file.
        while (!contents.empty()) {
            const ssize_t written = ::write(fd, contents.data(), contents.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                ThrowReplaceError(errno, target, fmt::format("cannot write \"{}\"", path.string()));
            }
            contents.remove_prefix(static_cast<size_t>(written));
        }
        // Must come before the rename: otherwise a crash could leave the target's name on data
        // that never reached the disk.
        if (::fsync(fd) != 0) ThrowReplaceError(errno, target, fmt::format("cannot sync \"{}\"", path.string()));
        // On Linux the descriptor is gone even when close reports an error, so it is not retried.
        const int closed = ::close(fd);
        // Cleared before the check, so that the destructor does not close the same number again
        // when this throws.
        fd = -1;
        if (closed != 0) ThrowReplaceError(errno, target, fmt::format("cannot close \"{}\"", path.string()));
    }

    void RenameOver(const std::filesystem::path& target) {
        if (::rename(path.c_str(), target.c_str()) != 0)
            ThrowReplaceError(errno, target, fmt::format("cannot rename \"{}\" over it", path.string()));
        renamed = true;
    }

private:
    std::filesystem::path path;
    int fd = -1;
    bool renamed = false;
};

// Makes the rename itself durable.
void SyncDirectory(const std::filesystem::path& directory, const std::filesystem::path& target) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        ThrowReplaceError(errno, target, fmt::format("cannot open directory \"{}\" to sync it", directory.string()));
    const int synced = ::fsync(fd);
    // Saved because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    // EINVAL: the file system offers no directory sync, so there is nothing more to do.
    if (synced != 0 && error != EINVAL)
        ThrowReplaceError(error, target, fmt::format("cannot sync directory \"{}\"", directory.string()));
}

} // namespace

void AtomicReplace(const std::filesystem::path& path, std::string_view contents) {
    if (!path.has_filename()) ThrowReplaceError(EISDIR, path, "the path names a folder, not a file");
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    {
        // Made in the target's own folder, because rename cannot cross file systems.
        TemporaryFile temporary(TemporaryPathFor(directory, path), path);
        temporary.WriteSyncAndClose(contents, path);
        temporary.RenameOver(path);
    }
    SyncDirectory(directory, path);
    RemoveLeftoversOf(directory, path);
    DataWritten();
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::uintmax_t maximumBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw FileUnreadable(errno, std::generic_category(), fmt::format("Cannot read \"{}\"", path.string()));
    }
    auto tooLarge = [&] {
        ::close(fd);
        return FileTooLarge(fmt::format("\"{}\" is larger than {} bytes", path.string(), maximumBytes));
    };
    struct stat status {};
    // Refuses a regular file by its size before reading any of it; other kinds, such as pipes,
    // have no useful size and are bounded in the loop.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uintmax_t>(status.st_size) > maximumBytes)
        throw tooLarge();
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        // With a bound of 100000, reads of 65536 and 34464 bytes just fit; one byte more throws.
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw FileUnreadable(error, std::generic_category(), fmt::format("Cannot read \"{}\"", path.string()));
        }
        // A file that grows while it is read is held to the same bound.
        if (text.size() + static_cast<size_t>(got) > maximumBytes) throw tooLarge();
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return text;
}

} // namespace hog
