#pragma once

#include <string>

namespace hog {

// Something loaded from the content directory and shared by everyone who names its
// path: the asset database hands out one object per path, so identity is the path.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& ContentPath() const { return contentPath; }
    void SetContentPath(std::string path) { contentPath = std::move(path); }

private:
    std::string contentPath;
};

} // namespace hog
