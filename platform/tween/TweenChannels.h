#pragma once

#include "platform/math/Vector.h"
#include "platform/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace hog {

inline float Interpolate(float from, float to, float progress) { return from + (to - from) * progress; }
inline Vector2 Interpolate(Vector2 from, Vector2 to, float progress) { return Vector2::Lerp(from, to, progress); }
inline Vector3 Interpolate(Vector3 from, Vector3 to, float progress) { return Vector3::Lerp(from, to, progress); }
inline Color Interpolate(Color from, Color to, float progress) { return Color::Lerp(from, to, progress); }

// The values and accessors of every tween of one value kind, in creation order, so that an
// update pass reads them front to back. Getters sit apart: each is called once, at the start.
template <TweenValue T>
class TweenChannels {
public:
    uint32_t Add(T end, std::function<T()> getter, std::function<void(T)> setter) {
        channels.push_back(Channel{T{}, end, std::move(setter)});
        getters.push_back(std::move(getter));
        return static_cast<uint32_t>(channels.size() - 1);
    }

    void ReadStart(uint32_t slot) {
        T start = getters[slot]();
        channels[slot].Start = start;
        getters[slot] = nullptr;
    }

    void Apply(uint32_t slot, float progress) {
        const Channel& channel = channels[slot];
        channel.Set(Interpolate(channel.Start, channel.End, progress));
    }

    // Exact values, never interpolated ones, so a finished tween lands on them bit for bit.
    void WriteEnd(uint32_t slot) { channels[slot].Set(channels[slot].End); }
    void WriteStart(uint32_t slot) { channels[slot].Set(channels[slot].Start); }

    // Drops the accessors at once: their captures may hold on to things.
    void Release(uint32_t slot) {
        channels[slot].Set = nullptr;
        getters[slot] = nullptr;
    }

    void Move(uint32_t from, uint32_t to) {
        if (from == to) return;
        channels[to] = std::move(channels[from]);
        getters[to] = std::move(getters[from]);
    }

    void Truncate(size_t count) {
        channels.resize(count);
        getters.resize(count);
    }

private:
    struct Channel {
        T Start;
        T End;
        std::function<void(T)> Set;
    };
    std::vector<Channel> channels;
    std::vector<std::function<T()>> getters;
};

} // namespace hog
