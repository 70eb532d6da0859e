#include "platform/net/TimeManager.h"

#include <algorithm>

namespace kampus::net {

void TimeManager::SetTickRate(int hz) { tickRate_ = std::clamp(hz, 1, 240); }

int TimeManager::accumulate(double seconds) {
    // After a stall only a few ticks are run; the rest is dropped rather than replayed in a burst.
    constexpr int kMaxTicksPerFrame = 8;
    accumulator_ += std::max(0.0, seconds);
    const double step = tickDelta();
    int due = 0;
    while (accumulator_ + 1e-9 >= step && due < kMaxTicksPerFrame) {
        accumulator_ -= step;
        ++due;
    }
    if (due == kMaxTicksPerFrame) accumulator_ = std::min(accumulator_, step);
    return due;
}

void TimeManager::addRoundTripSample(double ms) {
    // Exponential smoothing, seeded by the first sample so the display is right at once.
    rttMs_ = rttSamples_ == 0 ? ms : rttMs_ * 0.875 + ms * 0.125;
    lastRttMs_ = ms;
    ++rttSamples_;
}

}  // namespace kampus::net
