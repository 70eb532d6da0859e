// What a kampus-bot run measured, and the one machine-readable line it ends with:
// bots=N connected=C player_count_min=… rtt_ms_p50=… rtt_ms_p99=… down_kbit_s_per_client=…
// up_kbit_s_per_client=… server_tick_ms_p99=… disconnects=…
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kampus::bot {

struct BotReport {
    int bots = 0;
    int connected = 0;        // connected when the run ended
    int playerCountMin = 0;   // lowest player count a connected bot showed while measuring
    double rttMsP50 = 0, rttMsP99 = 0;
    double downKbitPerClient = 0, upKbitPerClient = 0;
    double serverTickMsP99 = -1;  // from the server's status answer; -1 when none came
    int disconnects = 0;      // connections that stood and then ended during the run
    // What reports of several processes are merged from: the bots whose rates were measured, and
    // every round-trip sample.
    int measuredBots = 0;
    std::vector<double> rttSamples;

    std::string line() const;
    // The report whole (its samples too) as one text line, and back; nothing on a damaged line.
    std::string toText() const;
    static std::optional<BotReport> fromText(const std::string& text);
};

// One report of several processes' runs against the same server: counts summed, rates weighted by
// measured bots, percentiles over all samples, the server's tick from the first that had one.
BotReport MergeReports(const std::vector<BotReport>& parts);

// The p-th percentile (0..100) of `samples`, nearest rank; 0 for no samples.
double Percentile(std::vector<double> samples, double p);

}  // namespace kampus::bot
