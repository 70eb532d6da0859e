/*
 * Hands jobs from calling threads to a fixed set of workers through a first-in, first-out queue.
 * run blocks its caller until a worker has finished the job, then passes on any exception. One
 * mutex guards the queue, the counter, the stop flag and each job's done flag.
 */
#include "api/auth/HashPool.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <exception>

namespace kampus::api {

// Lives on the stack of run, which does not return before `done` is set; this keeps the queued
// pointer and the `body` reference valid.
struct HashPool::Job {
    explicit Job(const std::function<void()>& b) : body(b) {}
    const std::function<void()>& body;
    std::exception_ptr failure;
    bool done = false;
    std::condition_variable finished;
};

HashPool::HashPool(std::size_t workers) {
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one.
    if (workers == 0) workers = std::max(1u, std::thread::hardware_concurrency());
    threads_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

HashPool::~HashPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void HashPool::run(const std::function<void()>& body) {
    Job job(body);
    std::unique_lock lock(mutex_);
    queue_.push_back(&job);
    wake_.notify_one();
    job.finished.wait(lock, [&] { return job.done; });
    if (job.failure) std::rethrow_exception(job.failure);
}

std::size_t HashPool::queued() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::uint64_t HashPool::completed() {
    std::lock_guard lock(mutex_);
    return completed_;
}

void HashPool::work() {
    // Linux keeps a nice value per thread: hashing yields the cores to the request threads.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and every caller has been served
        Job* job = queue_.front();
        queue_.pop_front();
        // Unlocked while the body runs, so that other workers and callers can proceed.
        lock.unlock();
        try {
            job->body();
        } catch (...) {
            job->failure = std::current_exception();
        }
        lock.lock();
        ++completed_;
        job->done = true;
        // Notified under the lock: otherwise the caller could see `done`, return and destroy the
        // job while it is still being notified.
        job->finished.notify_one();
    }
}

}  // namespace kampus::api
