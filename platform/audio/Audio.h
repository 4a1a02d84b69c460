#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace hog {

class AudioClip;

// Where the sounds go: a mixer on a device, or nothing. Clips are named by content path.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void PlayEffect(const std::string& contentPath, float volume) = 0;
    // Loops the clip until StopMusic or the next PlayMusic.
    virtual void PlayMusic(const std::string& contentPath, float volume) = 0;
    virtual void StopMusic() = 0;
};

enum class SoundChannel { Effect, Music };

// One sound the game asked for, as the record keeps it.
struct SoundRequest {
    SoundChannel Channel = SoundChannel::Effect;
    std::string Clip;
    uint64_t Frame = 0;
    // Asked for while its channel was switched off, so nothing was heard.
    bool Muted = false;
};

// The running engine's sound: effects and one music loop, each channel switchable, with
// a record of every sound asked for so that headless runs and tests can check them.
class Audio {
public:
    static void PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume = 1);
    // Asking again for the music that already plays leaves it running, so a place that
    // comes round again does not restart its loop.
    static void PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume = 1);
    static void StopMusic();

    static bool EffectsEnabled();
    static void SetEffectsEnabled(bool enabled);
    // Switched off, the music stops; switched on again, the music last asked for resumes.
    static bool MusicEnabled();
    static void SetMusicEnabled(bool enabled);
    // The music asked for last, empty when none; kept while the music is switched off.
    static std::string CurrentMusic();

    // The latest requests, oldest first; the record keeps at most RecordLimit of them.
    static constexpr size_t RecordLimit = 512;
    static const std::deque<SoundRequest>& Requests();

    // The output of this run; null plays nothing. The output must outlive its use here.
    // One set later (a page opens its sound on the player's first touch) starts the
    // place's music where it is switched on.
    static void SetOutput(AudioOutput* output);
    static AudioOutput* Output();

    struct State {
        AudioOutput* output = nullptr;
        bool effectsEnabled = true;
        bool musicEnabled = true;
        std::string music;
        float musicVolume = 1;
        std::deque<SoundRequest> requests;
    };
};

} // namespace hog
