// The client's frame loop in the browser: the page's animation frames drive it, since a page that
// blocks in a loop never draws. runWindow hands the loop to the browser and does not return; main's
// locals (the engine) stay alive because the call never unwinds its caller's stack.
#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "platform/log/Log.h"
#include "platform/render/Window.h"

namespace kampus {
namespace {

// A tab in the background gets no frames; coming back must not turn into a burst of catch-up steps.
constexpr double kLongestFrame = 0.25;

struct BrowserLoop {
    Engine* engine = nullptr;
    std::unique_ptr<render::Window> window;
    double lastMs = 0;
    double dt = 1.0 / 60;
};

void frame(void* data) {
    auto& loop = *static_cast<BrowserLoop*>(data);
    if (loop.engine->quitRequested()) {
        // A page cannot close itself: the loop ends and the last frame stays on the canvas.
        emscripten_cancel_main_loop();
        return;
    }
    loop.window->frame(loop.dt);
    const double now = emscripten_get_now();
    loop.dt = std::min((now - loop.lastMs) / 1000.0, kLongestFrame);
    loop.lastMs = now;
}

}  // namespace

int runWindow(Engine& engine, const WindowOptions& options) {
    static BrowserLoop loop;
    loop.engine = &engine;
    loop.window = render::Window::open(engine, options);
    if (!loop.window) return 1;
    loop.lastMs = emscripten_get_now();
    // 0 frames a second: the browser's own animation-frame rate.
    emscripten_set_main_loop_arg(frame, &loop, 0, true);
    return 0;
}

}  // namespace kampus
