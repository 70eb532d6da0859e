/*
 * Records in a routine's promise what it waits for when it suspends, and logs an exception that
 * escapes its body.
 */
#include "platform/engine/Routine.h"

#include <exception>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace kampus {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the program goes on.
    try {
        // Rethrows the exception in flight to sort it by type; this works because the coroutine
        // calls this function from inside its handler.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an error: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown error");
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    const Engine& e = p.engine ? *p.engine : Engine::Current();
    p.kind = kind;
    p.until = until;
    p.frameParked = e.time().frameCount;
    // The wake-up is an absolute clock value: Wait(0.5) at time 12 gives 12.5. The other kinds
    // leave wakeAt untouched.
    if (kind == Routine::WaitKind::GameTime) p.wakeAt = e.time().time + seconds;
    else if (kind == Routine::WaitKind::RealTime) p.wakeAt = e.time().unscaledTime + seconds;
}

}  // namespace kampus
