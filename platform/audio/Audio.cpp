/*
 * Sends the game's sound requests to the output, if one is set, and records them even when muted
 * or without an output. Switches, current music, output and record sit in one State held by the
 * current engine. The music's path and volume are stored before anything plays, so SetMusicEnabled
 * and SetOutput can start it later.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"

namespace hog {
namespace {

Audio::State& AudioState() { return Engine::Current().Statics<Audio::State>(); }

void Record(SoundChannel channel, const std::string& clip, bool muted) {
    auto& requests = AudioState().requests;
    // At 512 entries the oldest leaves before the new one enters.
    if (requests.size() == Audio::RecordLimit) requests.pop_front();
    requests.push_back({channel, clip, Time::FrameCount(), muted});
}

} // namespace

void Audio::PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    State& state = AudioState();
    Record(SoundChannel::Effect, clip->ContentPath(), !state.effectsEnabled);
    if (state.effectsEnabled && state.output) state.output->PlayEffect(clip->ContentPath(), volume);
}

void Audio::PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    State& state = AudioState();
    // Path and volume must both match: the same clip at 1 and then at 0.5 is recorded and sent to
    // the output again.
    if (state.music == clip->ContentPath() && state.musicVolume == volume) return;
    state.music = clip->ContentPath();
    state.musicVolume = volume;
    Record(SoundChannel::Music, state.music, !state.musicEnabled);
    if (state.musicEnabled && state.output) state.output->PlayMusic(state.music, volume);
}

void Audio::StopMusic() {
    State& state = AudioState();
    // With the name cleared, neither SetMusicEnabled nor SetOutput resumes the music, and the same
    // clip can start afresh.
    state.music.clear();
    if (state.output) state.output->StopMusic();
}

bool Audio::EffectsEnabled() { return AudioState().effectsEnabled; }
void Audio::SetEffectsEnabled(bool enabled) { AudioState().effectsEnabled = enabled; }
bool Audio::MusicEnabled() { return AudioState().musicEnabled; }

void Audio::SetMusicEnabled(bool enabled) {
    State& state = AudioState();
    if (state.musicEnabled == enabled) return;
    state.musicEnabled = enabled;
    if (!state.output) return;
    if (!enabled)
        state.output->StopMusic();
    else if (!state.music.empty())
        state.output->PlayMusic(state.music, state.musicVolume);
}

std::string Audio::CurrentMusic() { return AudioState().music; }
const std::deque<SoundRequest>& Audio::Requests() { return AudioState().requests; }
void Audio::SetOutput(AudioOutput* output) {
    State& state = AudioState();
    state.output = output;
    // Only the music is caught up on; effects asked for before the output came stay unplayed in
    // the record.
    if (output && state.musicEnabled && !state.music.empty()) output->PlayMusic(state.music, state.musicVolume);
}
AudioOutput* Audio::Output() { return AudioState().output; }

} // namespace hog
