/*
 * Runs request callbacks on several threads against a local HTTP server and merges what each
 * thread counted. A thread keeps its own tally while it works and hands it to a shared collector
 * once, at its end, so no lock is taken between requests. The back-to-back load is a session that
 * repeats one request until a deadline, built on the session runner; the paced load has its own
 * threads, since it needs a new connection for each request. Both take the total time after
 * joining the threads.
 */
#include "bench/api/Load.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace kampus::bench {
namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Gathers the threads' results under one lock at the end of each thread.
struct Collector {
    // Guards total while threads add to it; the runners read total without the lock, after the
    // joins.
    std::mutex mutex;
    LoadResult total;

    void add(const LoadResult& part) {
        std::lock_guard lock(mutex);
        total.done += part.done;
        total.failed += part.failed;
        total.latenciesMs.insert(total.latenciesMs.end(), part.latenciesMs.begin(), part.latenciesMs.end());
    }
};

}  // namespace

bool timeOne(LoadResult& tally, const std::function<bool()>& send) {
    const auto sent = Clock::now();
    // A failed request leaves no latency, so quick refusals or long timeouts do not shift the
    // percentiles.
    if (!send()) {
        ++tally.failed;
        return false;
    }
    ++tally.done;
    tally.latenciesMs.push_back(millisSince(sent));
    return true;
}

double LoadResult::percentileMs(double p) const {
    if (latenciesMs.empty()) return 0;
    std::vector<double> sorted = latenciesMs;
    std::sort(sorted.begin(), sorted.end());
    // The position is rounded down: for 200 samples, p99 gives 0.99 * 199 = 197.01 and takes index
    // 197. The check for an empty list has to come first, as size() - 1 would wrap around.
    const auto at = std::size_t(std::clamp(p / 100.0, 0.0, 1.0) * double(sorted.size() - 1));
    return sorted[at];
}

bool postExpecting(httplib::Client& client, const std::string& path, const std::string& body,
                   const std::string& expect) {
    auto r = client.Post(path, body, "application/x-www-form-urlencoded");
    // The result is empty when no answer came, so it is tested before the status is read.
    return r && r->status == 200 && (expect.empty() || r->body.find(expect) != std::string::npos);
}

LoadResult runSessions(int port, int clients, const Session& session) {
    Collector collector;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(clients));
    for (int i = 0; i < clients; ++i) {
        // The index is captured by value because the loop goes on changing it; the rest outlives
        // the threads, which are joined below.
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            LoadResult tally;
            while (!go.load()) std::this_thread::yield();
            session(client, i, tally);
            collector.add(tally);
        });
    }
    const auto start = Clock::now();
    // The threads spin until this is set, so creating them is not part of the measured time.
    go = true;
    for (auto& t : threads) t.join();
    collector.total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return std::move(collector.total);
}

LoadResult runLoad(int port, int clients, double seconds, const Request& request) {
    const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    return runSessions(port, clients, [&](httplib::Client& client, int i, LoadResult& tally) {
        // The deadline is checked only between requests, so one already under way finishes and
        // counts.
        const auto end = Clock::now() + length;
        for (long n = 0; Clock::now() < end; ++n) timeOne(tally, [&] { return request(client, i, n); });
    });
}

LoadResult runPaced(int port, int threadCount, double perSecond, double seconds, const Request& request) {
    Collector collector;
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    const auto gap = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(threadCount / perSecond));
    const long each = long(seconds * perSecond / threadCount);
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&, i] {
            LoadResult tally;
            for (long n = 0; n < each; ++n) {
                // Due times are reckoned from the common start, so one slow answer does not push
                // back the whole schedule. At 60 a second on 8 threads the gap is 133 ms and
                // thread 3 begins 50 ms in.
                std::this_thread::sleep_until(start + gap * n + gap * i / threadCount);
                const long serial = n * threadCount + i;
                const std::string source = "127.0." + std::to_string(serial / 250 % 250) + "." +
                                           std::to_string(2 + serial % 250);
                httplib::Client client("127.0.0.1", port);
                // The library calls this on the new socket before connecting, the moment when a
                // source address can be chosen; port 0 lets the system pick the port.
                client.set_socket_options([source](int sock) {
                    sockaddr_in from{};
                    from.sin_family = AF_INET;
                    ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
                    (void)::bind(sock, reinterpret_cast<sockaddr*>(&from), sizeof from);
                });
                timeOne(tally, [&] { return request(client, i, n); });
            }
            collector.add(tally);
        });
    }
    for (auto& t : threads) t.join();
    collector.total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return std::move(collector.total);
}

}  // namespace kampus::bench
