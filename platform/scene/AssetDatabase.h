#pragma once

#include "platform/scene/Asset.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace hog {

struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Loads assets by content path (relative to the content directory) and keeps one shared
// object per path. Each asset type T provides
//     static std::shared_ptr<T> LoadAsset(AssetDatabase& database, const std::string& contentPath);
// which throws AssetError naming the path and the reason.
class AssetDatabase {
public:
    explicit AssetDatabase(std::filesystem::path contentDirectory);

    // The running engine's database.
    static AssetDatabase& Current();

    const std::filesystem::path& ContentDirectory() const { return contentDirectory; }
    std::filesystem::path FullPath(const std::string& contentPath) const;
    // Content paths may not leave the content directory.
    void CheckContentPath(const std::string& contentPath) const;

    template <class T>
    std::shared_ptr<T> Load(const std::string& contentPath) {
        if (auto it = loaded.find(contentPath); it != loaded.end()) {
            auto typed = std::dynamic_pointer_cast<T>(it->second);
            if (!typed) throw AssetError("asset " + contentPath + ": already loaded as another type");
            return typed;
        }
        CheckContentPath(contentPath);
        std::shared_ptr<T> asset = T::LoadAsset(*this, contentPath);
        asset->SetContentPath(contentPath);
        loaded[contentPath] = asset;
        return asset;
    }

    // Registers an asset made in code under a path, as if it had been loaded.
    void Add(const std::string& contentPath, std::shared_ptr<Asset> asset);

private:
    std::filesystem::path contentDirectory;
    std::map<std::string, std::shared_ptr<Asset>> loaded;
};

} // namespace hog
