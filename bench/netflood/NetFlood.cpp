// Honest joins under a flood from one address: a headless scene server in this process, a flood of
// raw ENet peers from 127.0.0.3 that connect, never say hello and reconnect whenever dropped, and
// simulated players from 127.0.0.1 that join meanwhile. Prints how many joined of those that tried
// and their join times: with no flood (the baseline), under the flood, and under the flood with the
// per-address limit lifted (what an unprotected server would do).
//   bench_netflood [--flood 500] [--players 10] [--scene Loby] [--seconds 10]
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/FreePort.h"
#include "bot/BotPlayer.h"
#include "bot/BotReport.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "scenes/SceneBuilders.h"

namespace {

using namespace kampus;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// One flooding peer: its own socket on the flooding address, always trying to hold a slot.
class FloodPeer {
public:
    // The local port stays 0, so each peer gets a port of its own on the shared address. The host
    // has room for one connection with two channels and no bandwidth limit.
    FloodPeer(const char* from, std::uint16_t port) {
        ENetAddress local{};
        enet_address_set_host_ip(&local, from);
        host_ = enet_host_create(&local, 1, 2, 0, 0);
        enet_address_set_host_ip(&server_, "127.0.0.1");
        server_.port = port;
    }
    ~FloodPeer() {
        if (host_) enet_host_destroy(host_);
    }
    bool ok() const { return host_ != nullptr; }
    void service() {
        // One attempt is started per call at most, when there is none under way: on the first call
        // and after each disconnect.
        if (!peer_) {
            peer_ = enet_host_connect(host_, &server_, 2, 0);
            // Give up on an unanswered attempt soon and try again: pressure on the slots never ends.
            if (peer_) enet_peer_timeout(peer_, 0, 500, 500);
        }
        ENetEvent event;
        // A timeout of 0 only handles what has already arrived, so hundreds of peers can be served
        // between two server frames.
        while (enet_host_service(host_, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) holding_ = true;
            // ENet hands a received packet over to the receiver, which has to destroy it even
            // though its content is ignored.
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            // ENet reports a failed attempt with this event as well as a dropped connection. The
            // peer is reset by then, so the pointer is cleared and the next call connects anew.
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) peer_ = nullptr, holding_ = false;
        }
    }
    bool holding() const { return holding_; }

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    ENetAddress server_{};
    bool holding_ = false;
};

// joinSeconds holds only those who joined, so its percentiles say nothing of players who never got
// in; joined against attempted shows them.
struct Outcome {
    int attempted = 0, joined = 0, floodHolding = 0;
    std::vector<double> joinSeconds;
};

// Builds a new server, flood and set of players for one measurement. A maxPerAddress of 0 passes
// no option and leaves the server's own limit in force.
Outcome runOnce(const std::string& scene, int floodCount, int players, double seconds, const std::string& dir,
                int maxPerAddress = 0) {
    const int port = kampus::bench::freeLoopbackPort(SOCK_DGRAM);
    EngineConfig config;
    config.headless = true;
    config.prefsPath = dir + "/server.json";
    config.commandLine = {"kampus", "-batchmode", "-scene", scene, "-port", std::to_string(port)};
    if (maxPerAddress > 0) config.commandLine.insert(config.commandLine.end(), {"-maxperaddress", std::to_string(maxPerAddress)});
    Engine server(config);
    server.MakeCurrent();
    server.scenes().LoadSceneNow(scenes::kServerFirstScene);
    server.Frame(0);
    server.Frame(0);

    std::vector<std::unique_ptr<FloodPeer>> flood;
    for (int i = 0; i < floodCount; ++i) {
        auto peer = std::make_unique<FloodPeer>("127.0.0.3", std::uint16_t(port));
        // A peer whose host could not be created is left out, since service() would use the null
        // host.
        if (peer->ok()) flood.push_back(std::move(peer));
    }
    auto last = Clock::now();
    auto frameServer = [&] {
        // A slow frame advances the game by 0.1 s at most: after a pause of 0.4 s the server still
        // sees 0.1.
        const double dt = std::min(0.1, since(last));
        last = Clock::now();
        // The players run in this same process, so the server is made the current engine again
        // before each of its frames.
        server.MakeCurrent();
        server.Frame(dt);
        for (auto& f : flood) f->service();
    };
    // The flood takes what it can before anybody honest arrives.
    for (auto start = Clock::now(); !flood.empty() && since(start) < 2.0;) frameServer();

    bot::BotOptions options;
    options.port = std::uint16_t(port);
    options.scene = scene;
    std::vector<std::unique_ptr<bot::BotPlayer>> bots;
    for (int i = 0; i < players; ++i)
        bots.push_back(std::make_unique<bot::BotPlayer>(i, options, dir + "/bot" + std::to_string(i) + ".json", ""));
    Outcome out;
    out.attempted = players;
    // -1 marks a player who has not joined yet.
    std::vector<double> joinedAt(std::size_t(players), -1);
    const auto start = Clock::now();
    // The players have their own frame clock, as their frames come at other moments than the
    // server's.
    auto botLast = Clock::now();
    while (since(start) < seconds) {
        frameServer();
        const double dt = std::min(0.1, since(botLast));
        botLast = Clock::now();
        for (std::size_t i = 0; i < bots.size(); ++i) {
            bots[i]->Frame(dt);
            // Only the first moment of being connected is kept; a player who drops out later still
            // counts as joined.
            if (joinedAt[i] < 0 && bots[i]->connected()) joinedAt[i] = since(start);
        }
        // The run ends early once everybody is in, so the seconds given are an upper limit for the
        // joins.
        bool all = true;
        for (double t : joinedAt) all = all && t >= 0;
        if (all) break;
        server.WaitForIo(1);
    }
    for (double t : joinedAt)
        if (t >= 0) ++out.joined, out.joinSeconds.push_back(t);
    // Counted while the peers still exist, so it shows the slots held at the moment the run ended.
    for (auto& f : flood) out.floodHolding += f->holding() ? 1 : 0;
    // The players go first, and the server is current again when it is destroyed on return; the
    // flood, declared after it, is destroyed before it.
    bots.clear();
    server.MakeCurrent();
    return out;
}

void print(const char* label, int flood, const Outcome& o) {
    // Join times are kept in seconds and printed in milliseconds; the 100th percentile is the
    // slowest join.
    std::printf("%s flood_peers=%d flood_holding=%d joined=%d attempted=%d join_ms_p50=%.1f join_ms_max=%.1f\n", label,
                flood, o.floodHolding, o.joined, o.attempted, bot::Percentile(o.joinSeconds, 50) * 1000,
                bot::Percentile(o.joinSeconds, 100) * 1000);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int floodCount = 500, players = 10;
    double seconds = 10;
    std::string scene = "Loby";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--flood") floodCount = std::atoi(argv[i + 1]);
        else if (a == "--players") players = std::atoi(argv[i + 1]);
        else if (a == "--seconds") seconds = std::atof(argv[i + 1]);
        else if (a == "--scene") scene = argv[i + 1];
    }
    // ENet has to be initialised before the first host is created, and the scenes registered
    // before a server loads one.
    if (enet_initialize() != 0) return 1;
    scenes::registerAll();
    Log::setQuiet(true);
    char pattern[] = "/tmp/bench_netflood.XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) return 1;
    const std::string dir = made;

    const Outcome baseline = runOnce(scene, 0, players, seconds, dir);
    print("baseline", 0, baseline);
    const Outcome flooded = runOnce(scene, floodCount, players, seconds, dir);
    print("flooded", floodCount, flooded);
    // 65535 is far above the default 500 flood peers, so the limit per address no longer holds
    // them back.
    const Outcome unlimited = runOnce(scene, floodCount, players, seconds, dir, 65535);
    print("flooded_without_address_limit", floodCount, unlimited);
    const double p50 = bot::Percentile(baseline.joinSeconds, 50);
    // If 10 joined in the baseline and 8 under the flood, the ratio is 0.80; a baseline without
    // joins prints 0.
    std::printf("joined_ratio=%.2f join_p50_ratio=%.2f\n", baseline.joined ? double(flooded.joined) / baseline.joined : 0.0,
                p50 > 0 ? bot::Percentile(flooded.joinSeconds, 50) / p50 : 0.0);
    std::filesystem::remove_all(dir);
    // The exit status depends on the flooded run alone: 0 when each player who tried got in. The
    // other two runs are there for comparison.
    return flooded.joined == flooded.attempted ? 0 : 1;
}
