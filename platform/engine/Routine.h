// Timed routines: C++20 coroutines owned by a component and resumed by the engine's clock.
//
//   Routine Foo::ShowLater() {
//       co_await Wait(0.5);          // game seconds (scaled); WaitRealtime() for unscaled seconds
//       panel->SetActive(true);
//   }
//   StartRoutine(ShowLater());
//
// A routine never runs on another thread and never sleeps: it is parked until the engine's clock
// reaches its wake-up time.
#pragma once

#include "platform/engine/Coroutine.h"
#include <functional>
#include <utility>

namespace kampus {

class Engine;

class Routine {
public:
    enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until };

    struct promise_type {
        Engine* engine = nullptr;  // set when the routine is started
        WaitKind kind = WaitKind::None;
        double wakeAt = 0;
        long frameParked = 0;
        std::function<bool()> until;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// --- awaitables -------------------------------------------------------------------------------

struct WaitAwaiter {
    Routine::WaitKind kind;
    double seconds;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Wait this many seconds of game (scaled) time.
inline WaitAwaiter Wait(double seconds) { return {Routine::WaitKind::GameTime, seconds, {}}; }
// Wait this many seconds of unscaled time.
inline WaitAwaiter WaitRealtime(double seconds) { return {Routine::WaitKind::RealTime, seconds, {}}; }
// Resume in the next frame, after its updates.
inline WaitAwaiter NextFrame() { return {Routine::WaitKind::NextFrame, 0, {}}; }
// Resume at the end of this frame, after every late update.
inline WaitAwaiter EndOfFrame() { return {Routine::WaitKind::EndOfFrame, 0, {}}; }
// Resume in the first frame in which `condition` holds (checked once per frame).
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {Routine::WaitKind::Until, 0, std::move(condition)};
}

}  // namespace kampus
