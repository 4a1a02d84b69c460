/*
 * Checks that a sound file exists and hands out a clip without reading it.
 */
#include "platform/audio/AudioClip.h"

#include "platform/scene/AssetDatabase.h"

#include <filesystem>
#include <fmt/format.h>

namespace hog {

std::shared_ptr<AudioClip> AudioClip::LoadAsset(AssetDatabase& database, const std::string& contentPath) {
    std::error_code error;
    // With the error code, a failed lookup gives false and ends as an AssetError too.
    if (!std::filesystem::is_regular_file(database.FullPath(contentPath), error))
        throw AssetError(fmt::format("asset {}: no such sound file", contentPath));
    return std::make_shared<AudioClip>();
}

} // namespace hog
