// The threads that compute password hashes, apart from the HTTP threads: no more hashes run at once
// than there are cores (each holds its memory cost while it runs), the rest wait their turn in
// order, and the workers run at a lower CPU priority so cheap requests are answered first.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kampus::api {

class HashPool {
public:
    // 0 workers: one per core.
    explicit HashPool(std::size_t workers = 0);
    ~HashPool();
    HashPool(const HashPool&) = delete;
    HashPool& operator=(const HashPool&) = delete;

    // Runs `job` on a worker and returns when it is done (an exception it throws comes back here).
    void run(const std::function<void()>& job);

    std::size_t workers() const { return threads_.size(); }
    // Jobs given but not started yet.
    std::size_t queued();
    // Jobs finished since the pool started.
    std::uint64_t completed();

private:
    struct Job;
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job*> queue_;
    std::uint64_t completed_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace kampus::api
