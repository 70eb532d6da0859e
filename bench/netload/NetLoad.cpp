// Load of one headless scene server under kampus-bot crowds: starts `kampus -batchmode`, runs
// kampus-bot with 50, 100 and 200 walking players and then a crowd that only stays connected (500),
// for a fixed time each, the bots split over processes of at most `--per-process` bots. Prints one
// table row per crowd: the server's CPU share of one core (from /proc/PID/stat), down and up
// kbit/s per client, round trip p50/p99 and disconnects, next to the same server idle for the same
// time as the baseline.
//   bench_netload [--seconds S] [--players 50,100,200] [--connected 500] [--per-process 20] [--scene Buanamain]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <netinet/in.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/FreePort.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kTickRate = 30;  // the networking layer's default tick rate

struct Child {
    pid_t pid = -1;
    int out = -1;  // its stdout and stderr
};

Child spawn(const std::vector<std::string>& args, bool mergeStderr) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    if (mergeStderr) posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    Child c;
    const int rc = posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    c.out = fds[0];
    if (rc != 0) throw std::runtime_error("could not start " + args[0]);
    return c;
}

// Reads until `needle` shows up (true) or the child closes its output or `seconds` pass (false).
bool waitFor(const Child& c, const std::string& needle, double seconds, std::string& seen) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    char buf[4096];
    while (Clock::now() < end) {
        pollfd p{c.out, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::read(c.out, buf, sizeof buf);
        if (n <= 0) return false;
        seen.append(buf, std::size_t(n));
        if (seen.find(needle) != std::string::npos) return true;
    }
    return false;
}

std::string readAll(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, std::size_t(n));
    return out;
}

// utime + stime of a process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; fields >> f; ++i) {
        if (i == 14) utime = std::stoull(f);
        if (i == 15) {
            stime = std::stoull(f);
            break;
        }
    }
    return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

std::vector<int> parseList(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) out.push_back(std::atoi(item.c_str()));
    return out;
}

// The server's CPU share of one core over `wall` seconds.
struct Load {
    double wall = 0, cpu = 0;
    double fraction() const { return wall > 0 ? cpu / wall : 0; }
    double msPerTick() const { return wall > 0 ? cpu * 1000 / (wall * kTickRate) : 0; }
};

// The figures of kampus-bot's last line.
struct BotLine {
    bool ok = false;
    double down = 0, up = 0, rttP50 = 0, rttP99 = 0;
    int connected = 0, disconnects = 0;
};

BotLine parseBotLine(const std::string& line) {
    BotLine b;
    auto field = [&](const char* name, double& out) {
        const std::string key = std::string(" ") + name + "=";
        const auto at = (" " + line).find(key);
        if (at == std::string::npos) return false;
        out = std::atof(line.c_str() + at + key.size() - 1);
        return true;
    };
    double connected = 0, disconnects = 0;
    b.ok = field("connected", connected) && field("disconnects", disconnects) && field("down_kbit_s_per_client", b.down) &&
           field("up_kbit_s_per_client", b.up) && field("rtt_ms_p50", b.rttP50) && field("rtt_ms_p99", b.rttP99);
    b.connected = int(connected);
    b.disconnects = int(disconnects);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 20;
    std::string players = "50,100,200", connected = "500", scene = "Buanamain";
    int perProcess = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seconds") seconds = std::atof(argv[i + 1]);
        else if (a == "--players") players = argv[i + 1];
        else if (a == "--connected") connected = argv[i + 1];
        else if (a == "--per-process") perProcess = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--scene") scene = argv[i + 1];
    }
    const int port = kampus::bench::freeLoopbackPort(SOCK_STREAM);
    Child server = spawn({KAMPUS_BINARY, "-batchmode", "-scene", scene, "-port", std::to_string(port)}, true);
    std::string serverOut;
    if (!waitFor(server, "serving " + scene, 30, serverOut)) {
        std::fprintf(stderr, "the server did not start:\n%s\n", serverOut.c_str());
        ::kill(server.pid, SIGTERM);
        return 1;
    }
    // Drain the server's log in the background so it never blocks on a full pipe.
    std::thread drain([fd = server.out] { readAll(fd); });

    Load idle;
    {
        const double cpu0 = cpuSeconds(server.pid);
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        idle = {std::chrono::duration<double>(Clock::now() - t0).count(), cpuSeconds(server.pid) - cpu0};
    }
    std::printf("baseline idle server: cpu_ms_per_tick=%.3f server_cpu_share=%.4f\n\n", idle.msPerTick(), idle.fraction());
    std::printf("| crowd | server CPU share of a core | x idle | down kbit/s per client | up kbit/s per client "
                "| RTT p50 ms | RTT p99 ms | connected | disconnects |\n|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);

    int worst = 0;
    auto run = [&](int n, bool stand) {
        const double cpu0 = cpuSeconds(server.pid);
        const auto t0 = Clock::now();
        const int processes = (n + perProcess - 1) / perProcess;
        std::vector<std::string> args{KAMPUS_BOT_BINARY, "--server", "127.0.0.1:" + std::to_string(port), "--players",
                                      std::to_string(n), "--seconds", std::to_string(seconds), "--scene", scene,
                                      "--processes", std::to_string(std::max(1, processes))};
        if (stand) args.push_back("--stand");
        Child bot = spawn(args, false);
        const std::string line = readAll(bot.out);
        int status = 0;
        ::waitpid(bot.pid, &status, 0);
        ::close(bot.out);
        const Load load{std::chrono::duration<double>(Clock::now() - t0).count(), cpuSeconds(server.pid) - cpu0};
        const BotLine b = parseBotLine(line);
        if (!b.ok || b.disconnects > 0 || b.connected < n) worst = 1;
        std::printf("| %d %s | %.3f | %.1f | %.1f | %.1f | %.1f | %.1f | %d | %d |\n", n, stand ? "connected" : "walking",
                    load.fraction(), idle.fraction() > 0 ? load.fraction() / idle.fraction() : 0.0, b.down, b.up,
                    b.rttP50, b.rttP99, b.connected, b.disconnects);
        std::fflush(stdout);
    };
    for (int n : parseList(players)) run(n, false);
    for (int n : parseList(connected)) run(n, true);
    ::kill(server.pid, SIGTERM);
    ::waitpid(server.pid, nullptr, 0);
    drain.join();
    ::close(server.out);
    return worst;
}
