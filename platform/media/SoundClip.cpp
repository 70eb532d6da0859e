/*
 * Synthesises a gliding sine tone sample by sample into a clip held in memory.
 */
#include "platform/media/SoundClip.h"

#include <algorithm>
#include <cmath>

namespace kampus {

SoundClip Chirp(float fromHz, float toHz, float seconds, float volume, int sampleRate) {
    SoundClip clip;
    clip.sampleRate = sampleRate;
    // A negative duration gives an empty clip.
    const int count = std::max(0, int(seconds * float(sampleRate)));
    clip.samples.resize(std::size_t(count));
    constexpr double kTwoPi = 6.283185307179586;
    const double attack = 0.01 * sampleRate;  // 10 ms
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / count;
        // The frequency glides linearly; integrating it keeps the wave continuous.
        phase += kTwoPi * (fromHz + (toHz - fromHz) * t) / sampleRate;
        // At 22050 Hz the rise takes about 220 samples. The squared fall leaves a quarter of the
        // level halfway through and nearly nothing at the end.
        const double envelope = std::min(1.0, i / attack) * (1 - t) * (1 - t);
        const double value = std::sin(phase) * envelope * std::clamp(volume, 0.f, 1.f);
        // The clamped volume keeps the value within ±32767, which fits 16 bits.
        clip.samples[std::size_t(i)] = std::int16_t(std::lround(value * 32767));
    }
    return clip;
}

}  // namespace kampus
