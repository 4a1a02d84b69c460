/*
 * Reads and writes the two sound switches as integers in the stored settings and passes them to
 * the audio.
 */
#include "game/audio/SoundSettings.h"

#include "platform/audio/Audio.h"
#include "platform/settings/StoredSettings.h"

namespace hog {

// A switch that was never stored counts as on, and so does any stored value but 0.
bool SoundSettings::SoundOn() { return StoredSettings::GetInt(SOUND_KEY, 1) != 0; }
bool SoundSettings::MusicOn() { return StoredSettings::GetInt(MUSIC_KEY, 1) != 0; }

void SoundSettings::SetSoundOn(bool on) {
    StoredSettings::SetInt(SOUND_KEY, on ? 1 : 0);
    StoredSettings::Save();
    Audio::SetEffectsEnabled(on);
}

void SoundSettings::SetMusicOn(bool on) {
    StoredSettings::SetInt(MUSIC_KEY, on ? 1 : 0);
    StoredSettings::Save();
    Audio::SetMusicEnabled(on);
}

void SoundSettings::Apply() {
    Audio::SetEffectsEnabled(SoundOn());
    Audio::SetMusicEnabled(MusicOn());
}

} // namespace hog
