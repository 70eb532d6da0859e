// A lock handed out in the order it was asked for. The one writer connection of the SQLite store
// sits behind it, so a queue of writers drains first come, first served: no request waits behind a
// stream of later ones, which keeps the slowest write close to the typical one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kampus::api {

class TurnLock {
public:
    void lock() {
        std::unique_lock guard(mutex_);
        const std::uint64_t ticket = next_++;
        turn_.wait(guard, [&] { return serving_ == ticket; });
    }

    void unlock() {
        {
            std::lock_guard guard(mutex_);
            ++serving_;
        }
        turn_.notify_all();
    }

    // Callers waiting for their turn (the holder not counted).
    std::uint64_t waiting() {
        std::lock_guard guard(mutex_);
        return next_ - serving_ - (next_ > serving_ ? 1 : 0);
    }

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    std::uint64_t next_ = 0, serving_ = 0;
};

}  // namespace kampus::api
