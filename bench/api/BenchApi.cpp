// Requests per second of getuserinfo.php (token lookup: SHA-256 and one indexed query) against the
// same posts to an empty cpp-httplib handler, with N keep-alive clients for a fixed time each.
//   bench_api [--clients N] [--seconds S]
// Prints: getuserinfo_rps=... empty_rps=... ratio=...
#include <httplib.h>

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
#include "platform/log/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs `clients` threads, each posting `body` to `path` over one keep-alive connection, for
// `seconds`; returns completed requests per second. A request counts only with status 200 and, when
// `expect` is not empty, a body that contains it.
double measure(int port, const std::string& path, const std::string& body, const std::string& expect, int clients,
               double seconds, long& failures) {
    std::atomic<long> done{0}, failed{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Clock::time_point start;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            while (!go.load()) std::this_thread::yield();
            const auto end = start + length;
            long mine = 0, bad = 0;
            while (Clock::now() < end) {
                auto r = client.Post(path, body, "application/x-www-form-urlencoded");
                if (r && r->status == 200 && (expect.empty() || r->body.find(expect) != std::string::npos)) {
                    ++mine;
                } else {
                    ++bad;
                }
            }
            done += mine;
            failed += bad;
        });
    }
    start = Clock::now();
    go = true;
    for (auto& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    failures = failed.load();
    return double(done.load()) / elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    int clients = 4;
    double seconds = 3.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--clients") clients = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--seconds") seconds = std::max(0.2, std::atof(argv[i + 1]));
    }
    kampus::Log::setQuiet(true);

    char pattern[] = "/tmp/kampus-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string dir = pattern;
    const std::size_t threads = std::size_t(clients) + 4;  // a keep-alive client holds a server thread

    std::string token;
    double apiRps = 0, emptyRps = 0;
    long apiFailures = 0, emptyFailures = 0;
    {
        kampus::api::ApiOptions options;
        options.dataDir = dir;
        options.port = 0;
        options.threads = threads;
        options.hashCost = kampus::api::HashCost::Minimal;  // only the account creation hashes
        kampus::api::ApiServer api(options);
        auto& accounts = api.accounts();
        accounts.createAccount({"bench@kampus.test", "bench-password", "bench", "1", "Bench", "Murid"},
                               kampus::api::NipNis::Required);
        token = accounts.login("bench@kampus.test", "bench-password", "127.0.0.1").token;
        api.start();
        apiRps = measure(api.port(), "/play/api/getuserinfo.php", "token=" + token, "\"succes\"", clients, seconds,
                         apiFailures);
    }
    {
        httplib::Server empty;
        empty.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        empty.set_tcp_nodelay(true);
        empty.set_keep_alive_max_count(1000);
        empty.Post("/empty", [](const httplib::Request&, httplib::Response&) {});
        const int port = empty.bind_to_any_port("127.0.0.1");
        std::thread serving([&] { empty.listen_after_bind(); });
        while (!empty.is_running()) std::this_thread::yield();
        emptyRps = measure(port, "/empty", "token=" + token, "", clients, seconds, emptyFailures);
        empty.stop();
        serving.join();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    std::printf("clients=%d seconds=%.1f\n", clients, seconds);
    std::printf("getuserinfo_rps=%.0f empty_rps=%.0f ratio=%.2f\n", apiRps, emptyRps,
                emptyRps > 0 ? apiRps / emptyRps : 0.0);
    if (apiFailures || emptyFailures) {
        std::printf("failed requests: getuserinfo=%ld empty=%ld\n", apiFailures, emptyFailures);
    }
    return 0;
}
