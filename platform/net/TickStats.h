// The server's recent per-frame network work in milliseconds, for its status answer.
#pragma once

#include <array>
#include <cstddef>

namespace kampus::net {

class TickStats {
public:
    void add(double ms) {
        samples_[next_] = ms;
        next_ = (next_ + 1) % samples_.size();
        if (count_ < samples_.size()) ++count_;
    }
    // The p-th percentile (0..100) of the kept samples; 0 without samples.
    double percentile(double p) const;
    double max() const { return percentile(100); }
    std::size_t count() const { return count_; }

private:
    std::array<double, 1024> samples_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

}  // namespace kampus::net
