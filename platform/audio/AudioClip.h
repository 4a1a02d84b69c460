#pragma once

#include "platform/scene/Asset.h"

#include <memory>
#include <string>

namespace hog {

class AssetDatabase;

// A sound file of the content directory (Ogg Vorbis, or WAV), named by its content
// path. The clip holds no samples: the audio output decodes the file the first time it plays it.
class AudioClip : public Asset {
public:
    static std::shared_ptr<AudioClip> LoadAsset(AssetDatabase& database, const std::string& contentPath);
};

} // namespace hog
