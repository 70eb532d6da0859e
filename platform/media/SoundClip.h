// A short sound held whole in memory: mono signed 16-bit samples at one rate. Short sounds (a
// pick-up, a click) are made in code, so the program ships no sound files of anyone else's.
#pragma once

#include <cstdint>
#include <vector>

namespace kampus {

struct SoundClip {
    std::vector<std::int16_t> samples;
    int sampleRate = 22050;

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

// A rising (or falling) tone from `fromHz` to `toHz` over `seconds`, with a quick attack and a
// decay so it neither clicks at the start nor at the end; `volume` 0 … 1.
SoundClip Chirp(float fromHz, float toHz, float seconds, float volume = 0.5f, int sampleRate = 22050);

}  // namespace kampus
