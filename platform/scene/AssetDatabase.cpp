#include "platform/scene/AssetDatabase.h"

#include "platform/core/Engine.h"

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
    std::filesystem::path path(contentPath);
    if (contentPath.empty() || path.is_absolute())
        throw AssetError("asset \"" + contentPath + "\": not a content path");
    for (auto& part : path)
        if (part == "..") throw AssetError("asset \"" + contentPath + "\": leaves the content directory");
}

void AssetDatabase::Add(const std::string& contentPath, std::shared_ptr<Asset> asset) {
    asset->SetContentPath(contentPath);
    loaded[contentPath] = std::move(asset);
}

} // namespace hog
