/*
 * Turns measurements into text that can cross a process boundary, and back. A report is written as
 * space-separated key=value fields and fromText looks up the same keys, so a key changed in line
 * or toText must change there too. MergeReports builds one report out of several and recomputes
 * the percentiles from the pooled samples, which is why toText carries every sample.
 */
#include "bot/BotReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace kampus::bot {

// Sorts its own copy. The rank counts from 1: with 4 samples, p = 50 gives ceil(2.0) = 2, the
// second smallest, and p = 99 gives ceil(3.96) = 4, the largest. The clamp lifts the rank 0 that p
// = 0 gives to the first sample.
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

std::string BotReport::toText() const {
    std::string out = line() + " measured=" + std::to_string(measuredBots) + " rtts=";
    char buf[32];
    // With no samples the text ends in "rtts=", which fromText reads back as an empty list.
    for (std::size_t i = 0; i < rttSamples.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? ",%.3f" : "%.3f", rttSamples[i]);
        out += buf;
    }
    return out;
}

std::optional<BotReport> BotReport::fromText(const std::string& text) {
    BotReport r;
    std::istringstream in(text);
    std::map<std::string, std::string> fields;
    for (std::string item; in >> item;) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) return std::nullopt;
        fields[item.substr(0, eq)] = item.substr(eq + 1);
    }
    // A missing key makes at() throw, and a value that is no number makes stoi or stod throw; both
    // end as nullopt instead of a half-filled report.
    try {
        r.bots = std::stoi(fields.at("bots"));
        r.connected = std::stoi(fields.at("connected"));
        r.playerCountMin = std::stoi(fields.at("player_count_min"));
        r.rttMsP50 = std::stod(fields.at("rtt_ms_p50"));
        r.rttMsP99 = std::stod(fields.at("rtt_ms_p99"));
        r.downKbitPerClient = std::stod(fields.at("down_kbit_s_per_client"));
        r.upKbitPerClient = std::stod(fields.at("up_kbit_s_per_client"));
        r.serverTickMsP99 = std::stod(fields.at("server_tick_ms_p99"));
        r.disconnects = std::stoi(fields.at("disconnects"));
        r.measuredBots = std::stoi(fields.at("measured"));
        std::istringstream samples(fields.at("rtts"));
        for (std::string s; std::getline(samples, s, ',');) r.rttSamples.push_back(std::stod(s));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return r;
}

BotReport MergeReports(const std::vector<BotReport>& parts) {
    BotReport r;
    if (parts.empty()) return r;
    double down = 0, up = 0;
    // -1 means no minimum yet, since 0 is a count a report can really hold.
    r.playerCountMin = -1;
    for (const BotReport& p : parts) {
        r.bots += p.bots;
        r.connected += p.connected;
        r.disconnects += p.disconnects;
        r.measuredBots += p.measuredBots;
        // Summed as rate times bots and divided below: 100 bots at 20 kbit/s and 50 at 50 give
        // (2000 + 2500) / 150 = 30.
        down += p.downKbitPerClient * p.measuredBots;
        up += p.upKbitPerClient * p.measuredBots;
        r.rttSamples.insert(r.rttSamples.end(), p.rttSamples.begin(), p.rttSamples.end());
        if (p.bots > 0 && (r.playerCountMin < 0 || p.playerCountMin < r.playerCountMin)) r.playerCountMin = p.playerCountMin;
        if (r.serverTickMsP99 < 0) r.serverTickMsP99 = p.serverTickMsP99;
    }
    r.playerCountMin = std::max(0, r.playerCountMin);
    if (r.measuredBots > 0) {
        r.downKbitPerClient = down / r.measuredBots;
        r.upKbitPerClient = up / r.measuredBots;
    }
    r.rttMsP50 = Percentile(r.rttSamples, 50);
    r.rttMsP99 = Percentile(r.rttSamples, 99);
    return r;
}

}  // namespace kampus::bot
