#!/usr/bin/env python3
"""Synthesises every sound of the game into content/sounds/.

    python3 tools/make_sounds.py [CONTENT_DIR]

Effects are short mono Ogg Vorbis files at 22050 Hz; each place's music is a quiet
loop at 16000 Hz, about 32 kbit/s, whose last sample leads straight back into its
first. Everything is made from sine partials, noise and envelopes with a fixed random
seed, and the encoder (oggenc, from vorbis-tools) is given a fixed stream serial, so
running the script again writes the same bytes.
"""
import math
import os
import random
import struct
import subprocess
import sys

EFFECT_RATE = 22050
MUSIC_RATE = 16000


def note(name):
    """Frequency of a note such as 'A4' or 'C#5'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        base -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((base + 12 * (octave - 4)) / 12)


def silence(seconds, rate):
    return [0.0] * int(seconds * rate)


def mix_into(buffer, samples, start_seconds, rate, gain=1.0):
    start = int(start_seconds * rate)
    end = start + len(samples)
    if end > len(buffer):
        buffer.extend([0.0] * (end - len(buffer)))
    for i, s in enumerate(samples):
        buffer[start + i] += s * gain


def tone(freq, seconds, rate, partials=((1, 1.0),), attack=0.005, decay=6.0, glide_to=None):
    """A plucked tone: quick attack, exponential decay, optional pitch glide."""
    n = int(seconds * rate)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / rate
        f = freq if glide_to is None else freq + (glide_to - freq) * (i / n)
        env = min(1.0, t / attack) * math.exp(-decay * t)
        # A short fade at the end so no tone stops on a click.
        env *= min(1.0, (n - i) / (0.004 * rate))
        value = 0.0
        for k, (multiple, weight) in enumerate(partials):
            phase[k] += 2 * math.pi * f * multiple / rate
            value += weight * math.sin(phase[k])
        out.append(value * env)
    return out


def noise_burst(seconds, rate, decay, rng, smooth=0.0):
    n = int(seconds * rate)
    out = []
    last = 0.0
    for i in range(n):
        t = i / rate
        raw = rng.uniform(-1, 1)
        last = smooth * last + (1 - smooth) * raw
        out.append(last * math.exp(-decay * t) * min(1.0, (n - i) / (0.003 * rate)))
    return out


def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


# Effects are short and heard up close; the music loops quietly under the game.
EFFECT_QUALITY = ["--quality", "4"]
MUSIC_BITRATE = ["--bitrate", "32"]


def write_ogg(path, samples, rate, rate_options):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    subprocess.run(
        ["oggenc", "--quiet", "--raw", "--raw-bits=16", "--raw-chan=1", f"--raw-rate={rate}",
         "--raw-endianness=0", "--serial=1", "--discard-comments", *rate_options, "--output", path, "-"],
        input=frames, check=True)


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))
SOFT = ((1, 1.0), (2, 0.15), (3, 0.05))


def find_effect(rng):
    out = silence(0.45, EFFECT_RATE)
    mix_into(out, tone(note("E6"), 0.3, EFFECT_RATE, BELL, decay=10), 0, EFFECT_RATE)
    mix_into(out, tone(note("B6"), 0.35, EFFECT_RATE, BELL, decay=9), 0.07, EFFECT_RATE)
    return normalise(out, 0.7)


def miss_effect(rng):
    out = tone(200, 0.2, EFFECT_RATE, SOFT, attack=0.003, decay=22, glide_to=120)
    mix_into(out, noise_burst(0.05, EFFECT_RATE, 60, rng, smooth=0.85), 0, EFFECT_RATE, 0.5)
    return normalise(out, 0.55)


def kind_complete_effect(rng):
    out = silence(0.8, EFFECT_RATE)
    for i, name in enumerate(["C6", "E6", "G6", "C7"]):
        mix_into(out, tone(note(name), 0.4, EFFECT_RATE, BELL, decay=8), i * 0.08, EFFECT_RATE)
    return normalise(out, 0.7)


def level_complete_effect(rng):
    out = silence(2.0, EFFECT_RATE)
    for i, name in enumerate(["C5", "E5", "G5", "C6"]):
        mix_into(out, tone(note(name), 0.5, EFFECT_RATE, BELL, decay=5), i * 0.13, EFFECT_RATE)
    for name in ["C5", "E5", "G5", "C6", "E6"]:
        mix_into(out, tone(note(name), 1.4, EFFECT_RATE, BELL, attack=0.02, decay=2.2), 0.6, EFFECT_RATE, 0.6)
    return normalise(out, 0.75)


def click_effect(rng):
    out = tone(1800, 0.05, EFFECT_RATE, ((1, 1.0),), attack=0.001, decay=90)
    mix_into(out, noise_burst(0.02, EFFECT_RATE, 200, rng, smooth=0.5), 0, EFFECT_RATE, 0.3)
    return normalise(out, 0.45)


def balloon_pop_effect(rng):
    out = noise_burst(0.12, EFFECT_RATE, 45, rng, smooth=0.3)
    mix_into(out, tone(160, 0.1, EFFECT_RATE, SOFT, attack=0.001, decay=40, glide_to=70), 0, EFFECT_RATE, 0.8)
    return normalise(out, 0.7)


EFFECTS = {
    "find": find_effect,
    "miss": miss_effect,
    "kind_complete": kind_complete_effect,
    "level_complete": level_complete_effect,
    "click": click_effect,
    "balloon_pop": balloon_pop_effect,
}

# Each place: tempo, a four-chord progression (root and two more notes), the timbre of
# its arpeggio and the arpeggio's pattern over the chord's notes, one index per beat.
PLACES = {
    "library": (72, [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C3", "E3", "G3"], ["G3", "B3", "D4"]], SOFT, [0, 1, 2, 1]),
    "kitchen": (96, [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]], BELL, [0, 2, 1, 2]),
    "garden": (84, [["G3", "B3", "D4"], ["E3", "G3", "B3"], ["C4", "E4", "G4"], ["D4", "F#4", "A4"]], BELL, [0, 1, 2, 0]),
    "attic": (66, [["D3", "F3", "A3"], ["Bb2", "D3", "F3"], ["G3", "Bb3", "D4"], ["A3", "C#4", "E4"]], SOFT, [2, 1, 0, 1]),
    "harbour": (80, [["F3", "A3", "C4"], ["D3", "F3", "A3"], ["Bb2", "D3", "F3"], ["C3", "E3", "G3"]], SOFT, [0, 2, 1, 2]),
    "market": (104, [["D4", "F#4", "A4"], ["G3", "B3", "D4"], ["A3", "C#4", "E4"], ["D4", "F#4", "A4"]], BELL, [0, 1, 2, 1]),
    "fair": (116, [["C4", "E4", "G4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"], ["C4", "E4", "G4"]], BELL, [0, 1, 2, 1]),
    "station": (88, [["G3", "B3", "D4"], ["E3", "G3", "B3"], ["A3", "C4", "E4"], ["D3", "F#3", "A3"]], SOFT, [0, 1, 2, 1]),
    "cabin": (70, [["E3", "G3", "B3"], ["A3", "C4", "E4"], ["D3", "F#3", "A3"], ["B2", "D#3", "F#3"]], SOFT, [2, 0, 1, 0]),
    "clearing": (76, [["E3", "G3", "B3"], ["C3", "E3", "G3"], ["D3", "F#3", "A3"], ["B2", "D3", "F#3"]], SOFT, [0, 2, 1, 2]),
    "workshop": (88, [["E3", "G#3", "B3"], ["A3", "C#4", "E4"], ["F#3", "A3", "C#4"], ["B3", "D#4", "F#4"]], BELL, [0, 2, 1, 0]),
    "nursery": (64, [["F3", "A3", "C4"], ["D3", "F3", "A3"], ["Bb2", "D3", "F3"], ["C3", "E3", "G3"]], BELL, [2, 1, 0, 1]),
    "greenhouse": (70, [["F3", "A3", "C4"], ["G3", "Bb3", "D4"], ["E3", "G3", "C4"], ["F3", "A3", "D4"]], SOFT, [0, 1, 2, 1]),
    "bakery": (92, [["G3", "B3", "D4"], ["C4", "E4", "G4"], ["A3", "C4", "E4"], ["D4", "F#4", "A4"]], SOFT, [0, 1, 2, 1]),
}


def music_loop(tempo, chords, timbre, pattern):
    beat = 60.0 / tempo
    beats_per_chord = 4
    total_beats = beats_per_chord * len(chords)
    length = int(round(total_beats * beat * MUSIC_RATE))
    out = [0.0] * length
    for b in range(total_beats):
        chord = chords[(b // beats_per_chord) % len(chords)]
        start = b * beat
        pitch = note(chord[pattern[b % len(pattern)]]) * 2
        plucked = tone(pitch, beat * 1.8, MUSIC_RATE, timbre, attack=0.01, decay=2.5)
        mix_into(out, plucked, start, MUSIC_RATE, 0.5)
        if b % beats_per_chord == 0:
            for name in chord:
                pad = tone(note(name), beat * beats_per_chord, MUSIC_RATE, SOFT, attack=0.25, decay=0.6)
                mix_into(out, pad, start, MUSIC_RATE, 0.25)
    # Whatever rings past the end folds back over the start, so the loop has no seam.
    for i in range(length, len(out)):
        out[i - length] += out[i]
    return normalise(out[:length], 0.22)


def main(argv):
    content = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    rng = random.Random(17)
    for name, make in EFFECTS.items():
        path = os.path.join(content, "sounds", name + ".ogg")
        write_ogg(path, make(rng), EFFECT_RATE, EFFECT_QUALITY)
        print(path)
    for place, (tempo, chords, timbre, pattern) in PLACES.items():
        path = os.path.join(content, "sounds", "music", place + ".ogg")
        write_ogg(path, music_loop(tempo, chords, timbre, pattern), MUSIC_RATE, MUSIC_BITRATE)
        print(path)


if __name__ == "__main__":
    main(sys.argv)
