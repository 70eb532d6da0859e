// A small pool of database connections shared by the server's threads: a request leases one for a
// statement or a transaction and gives it back. The lock is held only to pop or push a pointer.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kampus::api {

template <class Connection>
class ConnectionPool {
public:
    using Opener = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(Opener open, std::size_t maxConnections)
        : open_(std::move(open)), max_(maxConnections == 0 ? 1 : maxConnections) {}

    // Gives the connection back on destruction; a connection marked broken is closed instead, and
    // the next lease opens a fresh one.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> c) : pool_(&pool), c_(std::move(c)) {}
        Lease(Lease&& other) noexcept = default;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (pool_ && c_) pool_->giveBack(std::move(c_), broken_);
        }
        Connection& operator*() const { return *c_; }
        Connection* operator->() const { return c_.get(); }
        void markBroken() { broken_ = true; }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> c_;
        bool broken_ = false;
    };

    // Blocks while every connection is leased and the pool is full. Opening may throw; the slot is
    // then released again.
    Lease acquire() {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return !idle_.empty() || open_count_ < max_; });
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(c));
        }
        ++open_count_;
        lock.unlock();
        try {
            return Lease(*this, open_());
        } catch (...) {
            lock.lock();
            --open_count_;
            freed_.notify_one();
            throw;
        }
    }

private:
    void giveBack(std::unique_ptr<Connection> c, bool broken) {
        {
            std::lock_guard lock(mutex_);
            if (broken) {
                --open_count_;
            } else {
                idle_.push_back(std::move(c));
            }
        }
        freed_.notify_one();
        c.reset();  // a broken connection closes outside the lock
    }

    Opener open_;
    const std::size_t max_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t open_count_ = 0;
};

}  // namespace kampus::api
