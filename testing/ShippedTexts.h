#pragma once

#include "testing/TempDirectory.h"

#include <filesystem>

namespace hog::test {

// The game's own English texts in a test's content, so labels read as a player sees them.
inline void WriteShippedTexts(const TempDirectory& content) {
    std::filesystem::create_directories(content.Path() / "texts");
    std::filesystem::copy_file(std::filesystem::path(HOG_CONTENT_DIR) / "texts/en.json",
                               content.Path() / "texts/en.json", std::filesystem::copy_options::overwrite_existing);
}

} // namespace hog::test
