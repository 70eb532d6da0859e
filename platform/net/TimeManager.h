// The network tick clock: a fixed tick rate (default 30 Hz) driven by the engine clock, a tick
// counter, an OnTick event, and the round-trip time to the server measured with ping messages.
#pragma once

#include <cstdint>

#include "platform/engine/Event.h"

namespace kampus::net {

class TimeManager {
public:
    std::uint32_t tick() const { return tick_; }
    int tickRate() const { return tickRate_; }
    // Seconds per tick (the inverse of the rate).
    double tickDelta() const { return 1.0 / tickRate_; }
    // Takes effect at once; limited to 1..240 Hz. A client adopts the server's rate on connecting.
    void SetTickRate(int hz);

    // Raised once per tick, on the main thread, after the tick counter advanced.
    Event<> OnTick;

    // Smoothed round trip to the server in milliseconds (0 before the first answer).
    double RoundTripTime() const { return rttMs_; }
    // How many ping answers the smoothing has seen, and the latest one unsmoothed (load tests take
    // percentiles of these: the smoothed value still carries a spike many seconds later).
    int roundTripSamples() const { return rttSamples_; }
    double lastRoundTripSample() const { return lastRttMs_; }

    // --- driven by the NetworkManager ---
    // Adds engine seconds and returns how many ticks are due (at most a few: a stall is not replayed).
    int accumulate(double seconds);
    void advanceTick() { ++tick_; }
    void setTick(std::uint32_t t) { tick_ = t; }
    void addRoundTripSample(double ms);
    void resetRoundTrip() { rttMs_ = 0, lastRttMs_ = 0, rttSamples_ = 0; }

private:
    int tickRate_ = 30;
    std::uint32_t tick_ = 0;
    double accumulator_ = 0;
    double rttMs_ = 0, lastRttMs_ = 0;
    int rttSamples_ = 0;
};

}  // namespace kampus::net
