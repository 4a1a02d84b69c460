#pragma once

#include "platform/audio/Audio.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace hog {

// Sound through SDL_mixer on the first audio device (SDL_AUDIODRIVER=dummy for a silent
// one). Made, it becomes the running engine's audio output; destroyed, it closes the
// device and leaves the engine silent. Without a device the game runs on, silent, after
// one log line. Each file is decoded on its first use and kept.
class MixerOutput : public AudioOutput {
public:
    // Silent plays into SDL's dummy driver: everything runs, nothing is heard.
    enum class Device { Default, Silent };
    explicit MixerOutput(Device device);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    bool IsOpen() const { return open; }

    void PlayEffect(const std::string& contentPath, float volume) override;
    void PlayMusic(const std::string& contentPath, float volume) override;
    void StopMusic() override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };

    Mix_Chunk* Chunk(const std::string& contentPath);

    bool open = false;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
    std::unique_ptr<Mix_Music, MusicDeleter> music;
};

} // namespace hog
