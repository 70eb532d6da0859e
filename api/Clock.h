// The time kampus-api goes by: token expiry, the login lock-out and server heartbeats all read it,
// so tests can step a ManualClock instead of waiting.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace kampus::api {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;

    // Whole seconds since the Unix epoch: the form in which times are stored.
    std::int64_t unixSeconds() const {
        return std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
    }
};

class SystemClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

// A clock that moves only when told to; safe to read from the server's threads while a test steps it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TimePoint start = TimePoint(std::chrono::seconds(1'700'000'000)))
        : micros_(std::chrono::duration_cast<std::chrono::microseconds>(start.time_since_epoch()).count()) {}

    TimePoint now() const override { return TimePoint(std::chrono::microseconds(micros_.load())); }

    template <class Rep, class Period>
    void advance(std::chrono::duration<Rep, Period> step) {
        micros_ += std::chrono::duration_cast<std::chrono::microseconds>(step).count();
    }

private:
    std::atomic<std::int64_t> micros_;
};

}  // namespace kampus::api
