/*
 * Keeps the path rules and the table behind the asset cache: Load, in the header, checks a path
 * here before the asset type reads its file.
 */
#include "platform/scene/AssetDatabase.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <string_view>

namespace hog {

AssetDatabase::AssetDatabase(std::filesystem::path directory) : contentDirectory(std::move(directory)) {}

namespace {
struct RunAssets {
    AssetDatabase assets{Engine::Current().ContentDirectory()};
};
} // namespace

AssetDatabase& AssetDatabase::Current() { return Engine::Current().Statics<RunAssets>().assets; }

std::filesystem::path AssetDatabase::FullPath(const std::string& contentPath) const {
    return contentDirectory / contentPath;
}

void AssetDatabase::CheckContentPath(const std::string& contentPath) const {
    if (contentPath.empty() || contentPath.front() == '/')
        throw AssetError("asset \"" + contentPath + "\": not a content path");
    // Part by part, as a path splits it, without building one.
    const std::string_view parts(contentPath);
    // "a/../b" splits into "a", ".." and "b" and is refused, while "a..b" is one part and passes.
    // At the last part end is the size, so begin passes it and the loop ends.
    for (size_t begin = 0; begin <= parts.size();) {
        const size_t end = std::min(parts.find('/', begin), parts.size());
        if (parts.substr(begin, end - begin) == "..")
            throw AssetError("asset \"" + contentPath + "\": leaves the content directory");
        begin = end + 1;
    }
}

void AssetDatabase::Add(const std::string& contentPath, std::shared_ptr<Asset> asset) {
    asset->SetContentPath(contentPath);
    // Replaces an asset already under this path; holders of the old one keep it.
    loaded[contentPath] = std::move(asset);
}

} // namespace hog
