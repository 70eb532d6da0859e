#include "platform/engine/HeadlessLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/engine/Engine.h"

namespace kampus {
namespace {
std::atomic<bool> g_stop{false};
void onSignal(int) { g_stop = true; }
}  // namespace

int runHeadless(Engine& engine, double framesPerSecond) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    auto last = clock::now();
    auto next = last + period;
    while (!g_stop && !engine.quitRequested()) {
        const auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (dt > 0.25) dt = 0.25;  // a stall must not turn into a burst of catch-up steps
        engine.Frame(dt);
        // Wait for the next frame on the services' sockets rather than idling blind.
        const auto left = next - clock::now();
        if (left > clock::duration::zero()) {
            engine.WaitForIo(int(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
            std::this_thread::sleep_until(next);
        }
        next += period;
        if (next < clock::now()) next = clock::now() + period;
    }
    return 0;
}

}  // namespace kampus
