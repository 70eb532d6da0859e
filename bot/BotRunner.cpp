#include "bot/BotRunner.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "bot/BotPlayer.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"
#include "scenes/SceneBuilders.h"

namespace kampus::bot {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A folder for the bots' stored values, removed with the run.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kampus-bot-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    std::string file(int index) const { return path_ + "/bot-" + std::to_string(index) + ".json"; }

private:
    std::string path_;
};

// The measured part of the run, with each bot's byte counters when it began.
struct Window {
    bool open = false;
    bool baselineTaken = false;
    double startedAt = 0;
    std::vector<std::uint64_t> down0, up0;
    std::vector<bool> counted;
    // The scene's player count as the first bot shows it, and since when it has not changed: bots
    // of other processes may still be joining after this process's own joined.
    int crowd = -1;
    double crowdSteadySince = 0;
};

constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr double kSampleEvery = 1.0;
// Measuring waits until nobody has joined for this long: a joiner's first pings wait behind the
// world it is being sent, and those of a crowd arriving at once would count as the crowd's latency.
constexpr double kCrowdSteadySeconds = 4.0;

// The server's recent network work per frame, asked through the first connected bot.
double askServerTick(std::vector<std::unique_ptr<BotPlayer>>& bots) {
    for (auto& b : bots) {
        if (!b->connected()) continue;
        double p99 = -1;
        auto& client = b->manager()->client();
        const auto handle = client.onServerStatus.Subscribe([&p99](const net::ServerStatus& s) { p99 = s.tickMsP99; });
        client.RequestServerStatus();
        const auto asked = Clock::now();
        while (p99 < 0 && secondsSince(asked) < 3) {
            for (auto& other : bots) other->Frame(0);
            b->WaitForIo(5);
        }
        client.onServerStatus.Unsubscribe(handle);
        return p99;
    }
    return -1;
}

}  // namespace

BotReport RunBots(const BotOptions& options) {
    if (!options.verbose) Log::setQuiet(true);
    scenes::registerAll();
    ScratchFolder scratch;
    std::vector<std::unique_ptr<BotPlayer>> bots;
    for (int i = 0; i < options.players; ++i) {
        const std::string token = std::size_t(i) < options.tokens.size() ? options.tokens[std::size_t(i)] : "";
        const int index = options.firstIndex + i;
        bots.push_back(std::make_unique<BotPlayer>(index, options, scratch.file(index), token));
    }

    BotReport report;
    report.bots = options.players;
    std::vector<double> rtts;
    int countMin = -1;
    Window window;
    const auto start = Clock::now();
    auto last = start;
    double nextSample = 0;
    // Measuring starts once everybody joined and the crowd stopped growing, or at a third of the run.
    const double latestWindowStart = options.seconds / 3;
    while (secondsSince(start) < options.seconds) {
        const auto now = Clock::now();
        const double dt = std::min(0.25, std::chrono::duration<double>(now - last).count());
        last = now;
        for (auto& b : bots) b->Frame(dt);

        const double t = secondsSince(start);
        if (!window.open) {
            bool all = true;
            for (auto& b : bots) all = all && b->connected();
            const int crowd = bots.empty() ? 0 : bots.front()->shownPlayerCount();
            if (!all || crowd != window.crowd) {
                window.crowd = crowd;
                window.crowdSteadySince = t;
            }
            if (t - window.crowdSteadySince >= kCrowdSteadySeconds || t >= latestWindowStart) {
                window.open = true;
                window.startedAt = t;
                nextSample = t;
            }
        }
        // Every answer inside the measured part counts, as it came (one a second from each bot).
        double rtt = 0;
        if (window.baselineTaken)
            for (auto& b : bots)
                if (b->takeRoundTrip(rtt)) rtts.push_back(rtt);
        if (window.open && t >= nextSample) {
            if (!window.baselineTaken) {
                window.baselineTaken = true;
                window.startedAt = t;
                for (auto& b : bots) {
                    window.down0.push_back(b->bytesReceived());
                    window.up0.push_back(b->bytesSent());
                    window.counted.push_back(b->connected());
                    b->takeRoundTrip(rtt);  // an answer from before the measured part does not count
                }
            }
            for (auto& b : bots) {
                if (!b->connected()) continue;
                const int shown = b->shownPlayerCount();
                if (countMin < 0 || shown < countMin) countMin = shown;
            }
            nextSample = t + kSampleEvery;
        }
        const auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
        if (Clock::now() < frameEnd) {
            if (!bots.empty()) bots.front()->WaitForIo(1);
            std::this_thread::sleep_until(frameEnd);
        }
    }

    const double measured = std::max(1e-3, secondsSince(start) - window.startedAt);
    // Rates over the bots whose one connection lasted the whole window.
    std::uint64_t down = 0, up = 0;
    int measuredBots = 0;
    for (std::size_t i = 0; i < bots.size(); ++i) {
        if (!bots[i]->connected()) continue;
        ++report.connected;
        if (!window.baselineTaken || !window.counted[i] || bots[i]->disconnects() > 0) continue;
        ++measuredBots;
        down += bots[i]->bytesReceived() - window.down0[i];
        up += bots[i]->bytesSent() - window.up0[i];
    }
    report.measuredBots = measuredBots;
    if (measuredBots > 0) {
        const double perClient = 8.0 / 1000.0 / measured / measuredBots;
        report.downKbitPerClient = double(down) * perClient;
        report.upKbitPerClient = double(up) * perClient;
    }
    report.playerCountMin = std::max(0, countMin);
    report.rttMsP50 = Percentile(rtts, 50);
    report.rttMsP99 = Percentile(rtts, 99);
    report.rttSamples = std::move(rtts);
    report.serverTickMsP99 = askServerTick(bots);
    for (auto& b : bots) report.disconnects += b->disconnects();
    bots.clear();
    return report;
}

}  // namespace kampus::bot
