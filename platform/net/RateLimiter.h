// A token bucket: `burst` messages at once, refilled at `perSecond`. A peer that runs it dry is
// flooding and gets disconnected.
#pragma once

#include <algorithm>

namespace kampus::net {

class RateLimiter {
public:
    RateLimiter() = default;
    RateLimiter(double perSecond, double burst, double now) : rate_(perSecond), burst_(burst), tokens_(burst), last_(now) {}
    // Takes `cost` tokens at time `now` (seconds); false when fewer are left.
    bool take(double now, double cost = 1.0) {
        tokens_ = std::min(burst_, tokens_ + std::max(0.0, now - last_) * rate_);
        last_ = now;
        if (tokens_ < cost) return false;
        tokens_ -= cost;
        return true;
    }

private:
    double rate_ = 0;
    double burst_ = 0;
    double tokens_ = 0;
    double last_ = 0;
};

}  // namespace kampus::net
