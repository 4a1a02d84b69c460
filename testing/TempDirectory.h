/*
 * Owns a uniquely named directory for the lifetime of the object and reads and writes files by
 * paths relative to it.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace hog::test {

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDirectory {
public:
    TempDirectory() {
        static std::atomic<int> counter{0};
        // The process id separates test processes running at once, and the counter separates
        // directories within one: process 42 gets hog-test-42-0, then hog-test-42-1.
        path = std::filesystem::temp_directory_path() /
               ("hog-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process that died without cleaning up may have had the same id, so leftovers are
        // cleared first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDirectory() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the directory while the other object still uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }

    // Writes a file below the directory, making its folders.
    void Write(const std::string& relative, std::string_view text) const {
        std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(path / relative, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path path;
};

} // namespace hog::test
