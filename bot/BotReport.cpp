#include "bot/BotReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kampus::bot {

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const double rank = std::ceil(p / 100.0 * double(samples.size()));
    const std::size_t index = std::size_t(std::clamp(rank, 1.0, double(samples.size()))) - 1;
    return samples[index];
}

std::string BotReport::line() const {
    char buf[400];
    std::snprintf(buf, sizeof buf,
                  "bots=%d connected=%d player_count_min=%d rtt_ms_p50=%.1f rtt_ms_p99=%.1f "
                  "down_kbit_s_per_client=%.2f up_kbit_s_per_client=%.2f server_tick_ms_p99=%.3f disconnects=%d",
                  bots, connected, playerCountMin, rttMsP50, rttMsP99, downKbitPerClient, upKbitPerClient,
                  serverTickMsP99, disconnects);
    return buf;
}

}  // namespace kampus::bot
