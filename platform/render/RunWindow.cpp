// The client's frame loop: real frame times from SDL's performance counter, the Screen's frame-rate
// cap, and the timed screenshot that lets a run be checked without anyone watching.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/log/Log.h"
#include "platform/render/Window.h"

namespace kampus {
namespace {

// A stall (a breakpoint, a dragged window) must not turn into a burst of catch-up steps.
constexpr double kLongestFrame = 0.25;
// The UI needs a couple of frames to lay out before a screenshot shows it settled.
constexpr int kFramesBeforeScreenshot = 3;

}  // namespace

int runWindow(Engine& engine, const WindowOptions& options) {
    auto window = render::Window::open(engine, options);
    if (!window) return 1;
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double elapsed = 0;
    int frames = 0;
    int exitCode = 0;
    double dt = 1.0 / 60;
    using clock = std::chrono::steady_clock;
    while (!window->closeRequested() && !engine.quitRequested()) {
        const auto frameStart = clock::now();
        window->frame(dt);
        ++frames;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double real = double(now - last) / ticksPerSecond;
        last = now;
        elapsed += real;
        dt = std::min(real, kLongestFrame);

        const bool timeUp = options.quitAfterSeconds > 0 && elapsed >= options.quitAfterSeconds;
        if (!options.screenshotPath.empty() && (timeUp || options.quitAfterSeconds <= 0) &&
            frames >= kFramesBeforeScreenshot) {
            if (render::writePng(options.screenshotPath, window->captureFrame()))
                Log::Info("screenshot written to " + options.screenshotPath);
            else
                exitCode = 1;
            break;
        }
        if (timeUp) break;

        const int cap = engine.screen().targetFrameRate;
        if (cap > 0) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / cap));
    }
    return exitCode;
}

}  // namespace kampus
