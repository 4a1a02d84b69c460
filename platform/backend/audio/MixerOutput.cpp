#include "platform/backend/audio/MixerOutput.h"

#include "platform/core/Log.h"
#include "platform/scene/AssetDatabase.h"

#include <SDL.h>
#include <SDL_hints.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <fmt/format.h>

namespace hog {
namespace {

// Values outside 0..1 are clamped, then scaled to the mixer's range of 0 to 128: 0.5 gives 64 and
// 2.0 gives 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME));
}

// Music fades in so a new place's loop never starts on a jump.
constexpr int MusicFadeInMilliseconds = 800;

constexpr int SilentBufferSamples = 256;

} // namespace

void MixerOutput::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void MixerOutput::MusicDeleter::operator()(Mix_Music* value) const { Mix_FreeMusic(value); }

MixerOutput::MixerOutput(Device device) {
    if (device == Device::Silent) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(fmt::format("sound: the audio system could not start ({}); the game is silent", SDL_GetError()));
        return;
    }
    // Closing a device waits twice its buffer's time for it to drain; the silent one has
    // nothing to drain, so its buffer is small and a headless run ends without that wait.
    const int samples = device == Device::Silent ? SilentBufferSamples : 1024;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, samples) != 0) {
        Log::Warning(fmt::format("sound: no audio device could be opened ({}); the game is silent", Mix_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open = true;
    Audio::SetOutput(this);
}

MixerOutput::~MixerOutput() {
    // Another output may have taken over since; that one stays registered.
    if (Audio::Output() == this) Audio::SetOutput(nullptr);
    if (!open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Music and chunks are freed by hand because the members' own destructors would run only after
    // the mixer has closed.
    music.reset();
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerOutput::Chunk(const std::string& contentPath) {
    if (auto it = chunks.find(contentPath); it != chunks.end()) return it->second.get();
    std::string file = AssetDatabase::Current().FullPath(contentPath).string();
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::Warning(fmt::format("sound {}: cannot be decoded: {}", contentPath, Mix_GetError()));
    // A file that failed stays recorded as null, so it is not read again every time.
    chunks[contentPath].reset(chunk);
    return chunk;
}

void MixerOutput::PlayEffect(const std::string& contentPath, float volume) {
    if (!open) return;
    Mix_Chunk* chunk = Chunk(contentPath);
    if (!chunk) return;
    // The volume belongs to the cached chunk, so it also applies to copies of this effect still
    // playing.
    Mix_VolumeChunk(chunk, MixerVolume(volume));
    // With every channel busy the effect is dropped; a missed click sound is no loss.
    Mix_PlayChannel(-1, chunk, 0);
}

void MixerOutput::PlayMusic(const std::string& contentPath, float volume) {
    if (!open) return;
    // Halted before the reset below frees the old music. If the new file fails to load, nothing
    // plays.
    Mix_HaltMusic();
    std::string file = AssetDatabase::Current().FullPath(contentPath).string();
    music.reset(Mix_LoadMUS(file.c_str()));
    if (!music) {
        Log::Warning(fmt::format("music {}: cannot be decoded: {}", contentPath, Mix_GetError()));
        return;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    Mix_FadeInMusic(music.get(), -1, MusicFadeInMilliseconds);
}

void MixerOutput::StopMusic() {
    if (open) Mix_HaltMusic();
}

} // namespace hog
