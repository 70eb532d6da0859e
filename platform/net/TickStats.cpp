#include "platform/net/TickStats.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kampus::net {

double TickStats::percentile(double p) const {
    if (count_ == 0) return 0;
    std::vector<double> sorted(samples_.begin(), samples_.begin() + long(count_));
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest sample at or above p percent of them.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(count_));
    const std::size_t i = rank < 1 ? 0 : std::size_t(rank) - 1;
    return sorted[std::min(i, count_ - 1)];
}

}  // namespace kampus::net
