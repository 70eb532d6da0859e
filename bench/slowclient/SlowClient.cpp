// Honest-request latency of kampus-api during a slow-client attack, against the same requests with
// no attack, in one run. The attack: N connections from one address (127.0.0.2) that send their
// headers one byte at a time, their body one byte at a time, or nothing; each one the server closes
// is opened again at once. For scale, the same attack against a cpp-httplib server with the same
// number of threads and an empty handler (a thread per connection) closes the run.
//   bench_slowclient [--slow N] [--clients N] [--seconds S] [--threads N]
// Prints one line per run (answered, p50/p99/max in ms, answers slower than 1 s, failures) and the
// attack/calm ratios.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "api/ApiServer.h"
#include "api/accounts/AccountService.h"
#include "bench/api/Load.h"
#include "platform/log/Log.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

long slowerThan(const kampus::bench::LoadResult& r, double ms) {
    return long(std::count_if(r.latenciesMs.begin(), r.latenciesMs.end(), [&](double v) { return v > ms; }));
}

double slowest(const kampus::bench::LoadResult& r) {
    return r.latenciesMs.empty() ? 0.0 : *std::max_element(r.latenciesMs.begin(), r.latenciesMs.end());
}

// The honest clients: `clients` keep-alive connections posting `body` to `path` back to back.
kampus::bench::LoadResult honestLoad(int port, const std::string& path, const std::string& body,
                                     const std::string& expect, int clients, double seconds) {
    return kampus::bench::runLoad(port, clients, seconds, [&](httplib::Client& c, int, long) {
        return kampus::bench::postExpecting(c, path, body, expect);
    });
}

// Keeps `count` slow connections from 127.0.0.2 open against `port` until stopped.
class SlowAttack {
public:
    SlowAttack(int port, int count) : port_(port), conns_(std::size_t(count)) {
        thread_ = std::thread([this] { run(); });
    }
    ~SlowAttack() {
        stop_ = true;
        thread_.join();
        for (auto& c : conns_) closeConn(c);
    }
    long reopened() const { return reopened_; }

private:
    enum class Kind { HeaderDrip, BodyDrip, Idle };
    struct Conn {
        int fd = -1;
        Kind kind = Kind::Idle;
        std::size_t sent = 0;
    };

    static constexpr auto kDripEvery = 200ms;

    void open(Conn& c, Kind kind) {
        c.fd = ::socket(AF_INET, SOCK_STREAM, 0);
        c.kind = kind;
        c.sent = 0;
        sockaddr_in source{}, target{};
        source.sin_family = target.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.2", &source.sin_addr);
        ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
        target.sin_port = htons(std::uint16_t(port_));
        if (::bind(c.fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
            ::connect(c.fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
            closeConn(c);
            return;
        }
        if (kind == Kind::BodyDrip) {
            send(c, "POST /play/api/token.php HTTP/1.1\r\nHost: x\r\nContent-Type: "
                    "application/x-www-form-urlencoded\r\nContent-Length: 100000\r\n\r\n");
        } else if (kind == Kind::HeaderDrip) {
            send(c, "POST /play/api/token.php HTTP/1.1\r\n");
        }
    }
    static void send(Conn& c, const std::string& bytes) { ::send(c.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    static void closeConn(Conn& c) {
        if (c.fd >= 0) ::close(c.fd);
        c.fd = -1;
    }

    void run() {
        for (std::size_t i = 0; i < conns_.size(); ++i) open(conns_[i], Kind(i % 3));
        auto nextDrip = Clock::now() + kDripEvery;
        char buf[4096];
        while (!stop_) {
            std::vector<pollfd> fds;
            for (auto& c : conns_) fds.push_back({c.fd, POLLIN, 0});
            ::poll(fds.data(), fds.size(), 20);
            for (std::size_t i = 0; i < conns_.size(); ++i) {
                auto& c = conns_[i];
                // The server answered (408) or closed: this one is spent, open another of its kind.
                if (c.fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR) && ::recv(c.fd, buf, sizeof buf, 0) <= 0)) {
                    const Kind kind = c.kind;
                    closeConn(c);
                    open(c, kind);
                    ++reopened_;
                }
            }
            if (Clock::now() < nextDrip) continue;
            nextDrip += kDripEvery;
            for (auto& c : conns_) {
                if (c.fd < 0 || c.kind == Kind::Idle) continue;
                static const std::string header = "X-Pad: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n";
                send(c, std::string(1, c.kind == Kind::HeaderDrip ? header[c.sent % header.size()] : 'a'));
                ++c.sent;
            }
        }
    }

    int port_;
    std::vector<Conn> conns_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<long> reopened_{0};
};

void print(const char* name, const kampus::bench::LoadResult& r) {
    std::printf("%-15s answered=%ld p50_ms=%.2f p99_ms=%.2f max_ms=%.2f over_1s=%ld failed=%ld\n", name, r.done,
                r.percentileMs(50), r.percentileMs(99), slowest(r), slowerThan(r, 1000), r.failed);
}

}  // namespace

int main(int argc, char** argv) {
    int slow = 40, clients = 4;
    double seconds = 6.0;  // past the keep-alive and body-rate deadlines, so the attackers reconnect
    std::size_t threads = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--slow") slow = std::max(0, std::atoi(argv[i + 1]));
        if (flag == "--clients") clients = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--seconds") seconds = std::max(0.5, std::atof(argv[i + 1]));
        if (flag == "--threads") threads = std::size_t(std::max(0, std::atoi(argv[i + 1])));
    }
    kampus::Log::setQuiet(true);

    char pattern[] = "/tmp/kampus-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string dir = pattern;

    kampus::bench::LoadResult calm, attacked, httplibAttacked;
    long reopened = 0;
    std::size_t workers = 0;
    {
        kampus::api::ApiOptions options;
        options.dataDir = dir;
        options.port = 0;
        options.threads = threads;
        options.hashCost = kampus::api::HashCost::Minimal;
        kampus::api::ApiServer api(options);
        auto& accounts = api.accounts();
        accounts.createAccount({"bench@kampus.test", "bench-password", "bench", "1", "Bench", "Murid"},
                               kampus::api::NipNis::Required);
        const std::string body = "token=" + accounts.login("bench@kampus.test", "bench-password", "127.0.0.1").token;
        api.start();
        workers = threads ? threads : std::max<std::size_t>(16, 2 * std::max(1u, std::thread::hardware_concurrency()));
        calm = honestLoad(api.port(), "/play/api/getuserinfo.php", body, "\"succes\"", clients, seconds);
        SlowAttack attack(api.port(), slow);
        attacked = honestLoad(api.port(), "/play/api/getuserinfo.php", body, "\"succes\"", clients, seconds);
        reopened = attack.reopened();
    }
    {
        // cpp-httplib on its own: a thread per connection, as many threads as the API's workers.
        httplib::Server plain;
        plain.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
        plain.set_tcp_nodelay(true);
        plain.Post("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
        const int port = plain.bind_to_any_port("127.0.0.1");
        std::thread serving([&] { plain.listen_after_bind(); });
        while (!plain.is_running()) std::this_thread::yield();
        {
            SlowAttack attack(port, slow);
            httplibAttacked = honestLoad(port, "/empty", "token=x", "", clients, seconds);
        }
        plain.stop();
        serving.join();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    std::printf("slow_connections=%d (from 127.0.0.2) honest_clients=%d seconds=%.1f workers=%zu\n", slow, clients,
                seconds, workers);
    print("calm", calm);
    print("attack", attacked);
    print("httplib+attack", httplibAttacked);
    std::printf("slow connections closed by deadlines and reopened during the attack: %ld\n", reopened);
    std::printf("ratio attack/calm: p99=%.2f answered=%.2f\n",
                calm.percentileMs(99) > 0 ? attacked.percentileMs(99) / calm.percentileMs(99) : 0.0,
                calm.done > 0 ? double(attacked.done) / double(calm.done) : 0.0);
    return 0;
}
