// The locked queue between a transport's I/O thread and the main thread: the I/O thread only
// pushes bytes and connection changes; the main thread takes them all at once in its poll.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/net/Transport.h"

namespace kampus::net {

class Inbox {
public:
    void push(TransportEvent event) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(std::move(event));
        }
        ready_.notify_one();
    }
    void takeAll(std::vector<TransportEvent>& out) {
        std::lock_guard lock(mutex_);
        for (auto& e : events_) out.push_back(std::move(e));
        events_.clear();
    }
    // Blocks up to `ms` until an event is waiting.
    void wait(int ms) {
        std::unique_lock lock(mutex_);
        ready_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !events_.empty(); });
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<TransportEvent> events_;
};

}  // namespace kampus::net
