/*
 * Gives a test its own empty directory under the system's temporary path and deletes the tree when
 * the object goes out of scope. Paths handed out are plain values that don't keep the directory
 * alive.
 */
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace hog {

// A fresh directory for one test, removed with everything in it afterwards.
class ScratchDirectory {
public:
    ScratchDirectory() {
        static int counter = 0;
        // The process id separates test programs running at once, and the counter separates
        // directories within one process.
        root = std::filesystem::temp_directory_path() / fmt::format("hog-test-{}-{}", ::getpid(), ++counter);
        // A killed earlier run may have left a directory behind, and process ids get reused.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    ~ScratchDirectory() {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return root; }
    // Nothing is created here. An absolute name would replace the root, as std::filesystem joins
    // paths that way.
    std::filesystem::path operator/(std::string_view name) const { return root / name; }
    // The names of what the directory holds, sorted.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path root;
};

} // namespace hog
