#pragma once

namespace hog {

// The player's sound switches, kept in the stored settings and applied to the audio.
class SoundSettings {
public:
    static constexpr const char* SOUND_KEY = "SOUND_ON";
    static constexpr const char* MUSIC_KEY = "MUSIC_ON";

    static bool SoundOn();
    static bool MusicOn();
    // Stores the switch, commits the store and then applies it, so the choice survives
    // a crash right after it was made.
    static void SetSoundOn(bool on);
    static void SetMusicOn(bool on);
    // Applies the stored switches to the audio, at start.
    static void Apply();
};

} // namespace hog
